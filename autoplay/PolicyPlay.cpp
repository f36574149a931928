// The bot's side of the player policies (autoplay/Policy.h): the policy decides, the bot acts
// through the buttons a person would press (the rewards through ClaimRewards, the HUD's coin
// video, the end screen's claim).
#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"
#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/media/ui/Selectable.h"
#include "progression/CampaignMapManager.h"
#include "progression/UserData.h"

using namespace platform;

namespace {
constexpr int REFRESH_FRAMES = 60 * 6;  // the HUD looks at the rewards every 5 s
constexpr int MAP_FRAMES = 60 * 5;      // the map slides in within this
constexpr int SETUP_FRAMES = 3600;      // a versus set-up (match-making screen aside) ends within this
constexpr int SETTLE_FRAMES = 30;       // the opponent's squad has grown in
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

bool AutoplayBot::PolicyHasPvpRule() const { return options_.policy && options_.policy->pvpEveryBattles > 0; }

bool AutoplayBot::PolicyPvpDue() const {
    return PolicyHasPvpRule() && battlesSincePvp_ >= options_.policy->pvpEveryBattles &&
           UserData::Cache()->level >= CampaignMapManager::LEVEL_UNLOCK_PVP;
}

bool AutoplayBot::PolicyPvpFromHud() {
    GameManager* gm = GameManager::I();
    CampaignMapManager* map = CampaignMapManager::I();
    if (!gm || !map || GameManager::GameMode != GameMode::Campaign || !PolicyPvpDue()) return true;
    UIManager* ui = UIManager::I();
    Button* toMap = ui && ui->mapBtnGO && ui->mapBtnGO->activeInHierarchy() ? ui->mapBtnGO->GetComponentInChildren<Button>() : nullptr;
    if (!toMap || !Tap(toMap)) return true;  // no map button on screen: the campaign goes on
    if (!engine_.RunUntil([map] { return map->IsShown(); }, MAP_FRAMES)) return false;
    if (!PressOnMap(map->pvpBtn.get())) return false;
    ++mapPvpPresses_;
    if (options_.print) options_.print("map: versus button pressed at level " + std::to_string(UserData::Cache()->level + 1));
    if (!engine_.RunUntil([] { return GameManager::GameMode == GameMode::Pvp; }, MAP_FRAMES)) return false;
    if (!engine_.RunUntil([gm] { return !gm->IsSettingUp(); }, SETUP_FRAMES) || !WaitForPvpPrepare()) return false;
    Frames(SETTLE_FRAMES);
    return gm->Stage == GameStage::Prepare;
}
