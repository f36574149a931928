#pragma once
// What the boosters need from parts of the game that are built elsewhere, each behind one
// replaceable function with a default that says in one log line what it stands in for:
//   - the rewarded video of the ad service (AdsManager.ShowRewardedAd),
//   - the leaderboard record's protected wins and win streak (the opponent's casting),
//   - the interface sounds.
#include <cstdint>
#include <functional>
#include <string>

namespace BoosterServices {

// Asks for a rewarded video; false when none can be shown (the caller then grants nothing).
// onComplete runs on the main thread after the player earned the reward.
using ShowRewardedAdFn = std::function<bool(std::function<void()> onComplete, const std::string& why)>;
extern ShowRewardedAdFn showRewardedAd;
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
