#pragma once
// What the boosters need from other parts of the game:
//   - the rewarded video of the ad service (AdsManager::ShowRewardedAd),
//   - the leaderboard record's protected wins and win streak (the opponent's casting), behind
//     a replaceable function (tests set their own); the default reads LeaderboardDatas::Cache(),
//   - the interface click (AudioManager::PlayClick).
#include <cstdint>
#include <functional>
#include <string>

namespace BoosterServices {

// Asks the scene's AdsManager for a rewarded video; false when none can be shown (or there is
// no ad service in the scene), and the caller then grants nothing. onComplete runs on the
// main thread after the player earned the reward.
bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why);

// The leaderboard record's standing that the opponent's booster casting reads.
struct PvpStanding {
    int32_t firstThreeWinCount = 0;  // above 0: the first PvP wins are protected, no opponent boosters
    int32_t winStreak = 0;
};
extern std::function<PvpStanding()> readPvpStanding;
PvpStanding ReadPvpStanding();

// The interface click of a booster button.
void PlayClick();

}  // namespace BoosterServices
