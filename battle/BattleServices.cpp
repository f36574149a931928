#include "battle/BattleServices.h"

#include "platform/core/Log.h"

using platform::Log;

namespace BattleServices {

namespace {
std::string Describe(const IntParameters& p) {
    std::string out;
    for (const auto& [k, v] : p) out += " " + k + "=" + std::to_string(v);
    return out;
}
}  // namespace

// The services front (AdsManager, ServicesManager) is not in this build yet: each call is
// made here and logged, and no video is ever available.
bool ShowRewardedAd(std::function<void()>, const std::string& why, const IntParameters& logData) {
    Log::Info("ShowRewardedAd " + why + Describe(logData) + ": no rewarded video service");
    return false;
}

void LogEvent(const std::string& name, const IntParameters& parameters) {
    Log::Info("LogEvent " + name + Describe(parameters));
}

}  // namespace BattleServices
