#include "boosters/BoosterServices.h"

#include "platform/core/Log.h"
#include "pvp/LeaderboardDatas.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"

namespace BoosterServices {

namespace {

// The leaderboard record's protected wins and streak, as cached.
PvpStanding LeaderboardStanding() {
    std::shared_ptr<LeaderboardDatas> board = LeaderboardDatas::Cache();
    return {board->firstThreeWinCount, board->winStreak};
}

}  // namespace

std::function<PvpStanding()> readPvpStanding = LeaderboardStanding;

bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why) {
    AdsManager* ads = AdsManager::I();
    if (!ads) {
        // Tools and tests that build the battle without the services.
        platform::Log::Warning("No AdsManager in the scene: no rewarded video for \"" + why + "\"");
        return false;
    }
    return ads->ShowRewardedAd(std::move(onComplete), why, {});
}

PvpStanding ReadPvpStanding() { return readPvpStanding ? readPvpStanding() : LeaderboardStanding(); }

void PlayClick() { AudioManager::PlayClick(); }

}  // namespace BoosterServices
