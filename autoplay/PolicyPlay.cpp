// The bot's side of the player policies (autoplay/Policy.h): the policy decides, the bot acts
// through the buttons a person would press (the rewards through ClaimRewards, the HUD's coin
// video, the end screen's claim).
#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/media/ui/Selectable.h"
#include "progression/UserData.h"

using namespace platform;

namespace {
constexpr int REFRESH_FRAMES = 60 * 6;  // the HUD looks at the rewards every 5 s
}

bool AutoplayBot::PolicyBuys(MonsterType type) const {
    if (!options_.policy) return true;
    std::shared_ptr<UserData> user = UserData::Cache();
    return options_.policy->Buys(type, user->CalCost(type), user->Coin(), user->units);
}

bool AutoplayBot::PolicyClaims() const { return !options_.policy || options_.policy->multiplierVideo; }

void AutoplayBot::PolicyBeforePrepare(AutoplayReport& report) {
    const PlayerPolicy* policy = options_.policy;
    if (!policy) return;
    if (policy->returnEveryBattles > 0 && ++battlesSinceBreak_ >= policy->returnEveryBattles) {
        battlesSinceBreak_ = 0;
        MovePlayClock(policy->awayHours);
        Frames(REFRESH_FRAMES);  // the notice dots and the idle amount catch up with the clock
        ClaimRewards(report);
    }
    if (policy->coinVideo && options_.watchVideos) {
        UIManager* ui = UIManager::I();
        GameObject* group = ui ? ui->videoCoinButton.get() : nullptr;
        Button* button = group && group->activeInHierarchy() ? group->GetComponentInChildren<Button>() : nullptr;
        if (button && Tap(button) && WatchVideo()) ++report.videosWatched;
    }
}
