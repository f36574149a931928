/*
 * Fills the leaderboard screen and keeps it current while open. Each opening runs LoadTime, which
 * refreshes a board that is due, fills the rows and starts the UpdateTime loop. InitView makes the
 * rows over several frames; RefreshView rewrites those already made. Both rely on a row's index in
 * leaderboardItemsInited being its index in the cached board.
 */
#include "ui/LeaderboardPopup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Selectable.h"
#include "pvp/LeaderboardDatas.h"
#include "pvp/LeaderboardRefresh.h"
#include "ui/AudioManager.h"
#include "ui/LeaderboardItem.h"

using namespace platform;
using Tessera::DateTime;

void LeaderboardPopup::Start() {
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

void LeaderboardPopup::ShowPopup(Transform* bgParent, bool isPauseTime) {
    // The base show comes first: LoadTime starts the countdown only if the popup is already active
    // in the hierarchy.
    PopupSingleton<LeaderboardPopup>::ShowPopup(bgParent, isPauseTime);
    LoadTime();
}

void LeaderboardPopup::LoadTime() {
    const DateTime now = DateTime::UtcNow();
    if (LeaderboardRefresh::IsDue(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, now)) RefreshTrophy();
    // Read after the refresh above, so the remaining time counts from the newly stored moment.
    timeRefreshTrophy = now.Add(LeaderboardRefresh::Remaining(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, now));
    SetView();
    // Ends the loop of an earlier opening, so two never run side by side.
    StopRoutine(updateTimeRefresh);
    updateTimeRefresh = {};
    if (popup && popup->activeInHierarchy()) updateTimeRefresh = StartRoutine(UpdateTime());
}

void LeaderboardPopup::SetView() {
    // A running InitView counts as started; a second one would append duplicate rows.
    if (!leaderboardItemsInited.empty() || initView_.IsRunning()) RefreshView();
    else initView_ = StartRoutine(InitView());
    SetPlayerRow();
}

Routine LeaderboardPopup::InitView() {
    const int count = std::min<int>(LeaderboardDatas::LEADERBOARD_NUMBER,
                                    static_cast<int>(LeaderboardDatas::Cache()->allLeaderDatas.size()));
    RectTransform* content = scroll ? scroll->content : nullptr;
    if (!content || !leaderboardItemTemplate) {
        Log::Error("LeaderboardPopup: no row template or scroll content; the list stays empty");
        co_return;
    }
    // Sized for the whole list before any row exists: 100 entries give 20 + 130 * 100 = 13020.
    content->sizeDelta.y = LIST_PADDING * 2.f + ROW_STEP * static_cast<float>(count);
    for (int i = static_cast<int>(leaderboardItemsInited.size()); i < count; ++i) {
        // Rows 0 to 19 come at once, then there is a pause before rows 20, 25, 30 and so on.
        if (i >= ROWS_FIRST_FRAME && i % ROWS_PER_FRAME == 0) co_await WaitFrame();
        // The board is read again after each pause: a refresh may have re-ranked it meanwhile.
        const auto& board = LeaderboardDatas::Cache()->allLeaderDatas;
        if (i >= static_cast<int>(board.size())) break;
        auto* item = Instantiate(leaderboardItemTemplate, &content->transform())->GetComponent<LeaderboardItem>();
        item->GetComponent<RectTransform>()->anchoredPosition = {0.f, -(LIST_PADDING + ROW_STEP * static_cast<float>(i))};
        item->SetView(*board[static_cast<size_t>(i)], false);
        leaderboardItemsInited.emplace_back(item);
    }
}

void LeaderboardPopup::RefreshView() {
    const auto& board = LeaderboardDatas::Cache()->allLeaderDatas;
    // While InitView is still at work there are fewer rows than entries, so the shorter length
    // bounds the loop.
    const size_t n = std::min(board.size(), leaderboardItemsInited.size());
    for (size_t i = 0; i < n; ++i)
        if (leaderboardItemsInited[i] && board[i]) leaderboardItemsInited[i]->SetView(*board[i], false);
}

void LeaderboardPopup::SetPlayerRow() {
    if (playerItem) playerItem->SetView(*LeaderboardDatas::Cache()->PlayerInfo(), true);
}

void LeaderboardPopup::RefreshTrophy() { LeaderboardRefresh::Refresh(*LeaderboardDatas::Cache(), DateTime::UtcNow()); }

Routine LeaderboardPopup::UpdateTime() {
    // Hiding the popup ends the loop by itself; the next opening starts a new one.
    while (popup && popup->activeInHierarchy() && !IsHiding()) {
        const DateTime now = DateTime::UtcNow();
        if (LeaderboardRefresh::IsDue(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, now)) {
            RefreshTrophy();
            RefreshView();
            SetPlayerRow();
            timeRefreshTrophy = now.Add(LeaderboardDatas::RefreshTrophyTime);
        }
        co_await WaitRealtime(COUNTDOWN_STEP);
    }
}
