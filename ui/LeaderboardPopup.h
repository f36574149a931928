#pragma once
// The leaderboard screen: the 100 entries of the simulated board in a scroll view (rows made
// 20 in the first frame, then 5 a frame, and reused by every later opening) and the player's
// own entry pinned below the list. Opening the screen, and keeping it open, drives the
// board's periodic refresh (LeaderboardRefresh: UTC throughout, due once three hours have
// passed since the last one).
#include <vector>

#include "foundation/DateTime.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class ScrollRect;
}  // namespace platform
class LeaderboardItem;

class LeaderboardPopup : public PopupSingleton<LeaderboardPopup> {
public:
    static constexpr int ROWS_FIRST_FRAME = 20;
    static constexpr int ROWS_PER_FRAME = 5;
    static constexpr float ROW_STEP = 130.f;    // reference pixels from one row's top to the next
    static constexpr float LIST_PADDING = 10.f;
    static constexpr float COUNTDOWN_STEP = 1.f;  // real seconds between refresh checks while open

    platform::Prefab leaderboardItemTemplate;                           // one row
    platform::Ref<LeaderboardItem> playerItem;                          // the pinned row
    std::vector<platform::Ref<LeaderboardItem>> leaderboardItemsInited;  // rows made so far, board order
    platform::Ref<platform::ScrollRect> scroll;                         // rows live under its content
    platform::Ref<platform::Button> closeButton;
    Tessera::DateTime timeRefreshTrophy;  // when the next refresh is due, taken as the screen opens
    platform::RoutineHandle updateTimeRefresh;

    // The framework's show, then LoadTime: the screen runs it every time it opens.
    void ShowPopup(platform::Transform* bgParent = nullptr, bool isPauseTime = true) override;

    // Refreshes the board when due, fills the view and restarts the countdown.
    void LoadTime();
    // Rewrites the rows (or starts making them) and the pinned row.
    void SetView();
    platform::Routine InitView();
    void RefreshView();
    // Drift, re-rank, store the UTC moment, save.
    void RefreshTrophy();
    // Once a second while open: refreshes board and view whenever a refresh falls due.
    platform::Routine UpdateTime();

    void Start() override;
    static PopupTemplate<LeaderboardPopup> Template();

protected:
    void LoadData() override {}

private:
    void SetPlayerRow();
    platform::RoutineHandle initView_;
};
