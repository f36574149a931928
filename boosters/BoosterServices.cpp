#include "boosters/BoosterServices.h"

#include "platform/core/Log.h"
#include "pvp/LeaderboardDatas.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"

namespace BoosterServices {

namespace {

// The standing in the leaderboard record in memory (loaded at scene start).
PvpStanding FromLeaderboardRecord() {
    std::shared_ptr<LeaderboardDatas> record = LeaderboardDatas::Cache();
    return {record->firstThreeWinCount, record->winStreak};
}

}  // namespace

std::function<PvpStanding()> readPvpStanding = FromLeaderboardRecord;

bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why) {
    AdsManager* ads = AdsManager::I();
    if (!ads) {
        // Tools and tests that build the battle without the services.
        platform::Log::Warning("No AdsManager in the scene: no rewarded video for \"" + why + "\"");
        return false;
    }
    return ads->ShowRewardedAd(std::move(onComplete), why, {});
}

PvpStanding ReadPvpStanding() { return readPvpStanding ? readPvpStanding() : FromLeaderboardRecord(); }

void PlayClick() { AudioManager::PlayClick(); }

}  // namespace BoosterServices
