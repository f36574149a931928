#include "boosters/BoosterServices.h"

#include "platform/core/Log.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"

namespace BoosterServices {

namespace {

// No leaderboard record yet: a player with no protected wins and no streak (said once).
PvpStanding NoLeaderboardRecord() {
    static bool told = false;
    if (!told) platform::Log::Info("Leaderboard record is not available yet: the opponent's boosters use win streak 0");
    told = true;
    return {};
}

}  // namespace

std::function<PvpStanding()> readPvpStanding = NoLeaderboardRecord;

bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why) {
    AdsManager* ads = AdsManager::I();
    if (!ads) {
        // Tools and tests that build the battle without the services.
        platform::Log::Warning("No AdsManager in the scene: no rewarded video for \"" + why + "\"");
        return false;
    }
    return ads->ShowRewardedAd(std::move(onComplete), why, {});
}

PvpStanding ReadPvpStanding() { return readPvpStanding ? readPvpStanding() : NoLeaderboardRecord(); }

void PlayClick() { AudioManager::PlayClick(); }

}  // namespace BoosterServices
