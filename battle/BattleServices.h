#pragma once
// The phone services the battle and its screens call: rewarded videos and analytics events.
// One place forwards them, so the game code calls the same names whichever backend answers.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BattleServices {

using IntParameters = std::vector<std::pair<std::string, int64_t>>;

// Asks for a rewarded video; false when none can be shown (nothing is called then).
// onComplete runs once the video has been watched to the end.
bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why, const IntParameters& logData = {});
// Reports an analytics event with integer parameters.
void LogEvent(const std::string& name, const IntParameters& parameters = {});

}  // namespace BattleServices
