#include "boosters/BoosterServices.h"

#include "platform/core/Log.h"
#include "platform/media/Audio.h"
#include "progression/SettingData.h"

namespace BoosterServices {

namespace {

// No ad service in the game yet: every request is answered "no video ready".
bool NoRewardedVideo(std::function<void()>, const std::string& why) {
    platform::Log::Info("AdsManager.ShowRewardedAd is not available yet: no rewarded video for \"" + why + "\"");
    return false;
}

// No leaderboard record yet: a player with no protected wins and no streak.
PvpStanding NoLeaderboardRecord() {
    platform::Log::Info("Leaderboard record is not available yet: the opponent's boosters use win streak 0");
    return {};
}

}  // namespace

ShowRewardedAdFn showRewardedAd = NoRewardedVideo;
std::function<PvpStanding()> readPvpStanding = NoLeaderboardRecord;

bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why) {
    return showRewardedAd ? showRewardedAd(std::move(onComplete), why) : NoRewardedVideo(std::move(onComplete), why);
}

PvpStanding ReadPvpStanding() { return readPvpStanding ? readPvpStanding() : NoLeaderboardRecord(); }

// The engine's sound manager until the game's AudioManager exists.
void PlayClick() {
    if (SettingData::SoundEnable())
        platform::SoundManager::PlayOneShot("click", 1.f, platform::SoundChannel::Interface);
}

}  // namespace BoosterServices
