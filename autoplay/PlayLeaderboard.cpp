// The bot's visit to the leaderboard screen: once the HUD's rank button is on screen (from
// level 11), tap it, wait until the rows are made, scroll the list with the wheel, and close
// the screen with its own button.
#include "autoplay/AutoplayBot.h"

#include <algorithm>

#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Selectable.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/LeaderboardPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

namespace {

constexpr int OPEN_FRAMES = 60;        // the pop-in and every row are done well within this
constexpr int CLOSE_FRAMES = 60;
constexpr float WHEEL_STEPS = -10.f;   // towards the bottom of the list

Button* RankButton() {
    UIManager* ui = UIManager::I();
    GameObject* group = ui ? ui->rankButton.get() : nullptr;
    if (!group || !group->activeInHierarchy()) return nullptr;
    return group->GetComponentInChildren<Button>();
}

}  // namespace

bool AutoplayBot::LeaderboardButtonShown() const { return RankButton() != nullptr; }

bool AutoplayBot::VisitLeaderboard() {
    if (!Tap(RankButton())) return false;
    const size_t rows = std::min<size_t>(LeaderboardDatas::LEADERBOARD_NUMBER, LeaderboardDatas::Cache()->allLeaderDatas.size());
    auto ready = [rows] {
        LeaderboardPopup* p = LeaderboardPopup::I();
        return p && p->popup && p->popup->activeInHierarchy() && !p->IsHiding() &&
               p->leaderboardItemsInited.size() >= rows;
    };
    if (!engine_.RunUntil(ready, OPEN_FRAMES)) return false;
    LeaderboardPopup* popup = LeaderboardPopup::I();
    if (ScrollRect* list = popup->scroll.get()) {
        Input::InjectPointerMove(list->GetComponent<RectTransform>()->ScreenRect().center());
        Input::InjectWheel(WHEEL_STEPS);
        Frames(2);
    }
    if (!Tap(popup->closeButton.get())) return false;
    auto closed = [] {
        LeaderboardPopup* p = LeaderboardPopup::I();
        UIMainMenuManager* host = UIMainMenuManager::I();
        return p && !p->popup->activeSelf() && host && !host->HasPopActive();
    };
    return engine_.RunUntil(closed, CLOSE_FRAMES);
}
