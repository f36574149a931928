/*
 * Measures reward waits against the device clock and mends stamps that clock contradicts. Since
 * only reads and hides a bad stamp behind a zero span, while Repair rewrites the record's fields
 * in memory and leaves saving to its caller.
 */
#include "progression/RewardTimes.h"

#include <string>

#include "platform/core/Log.h"
#include "progression/UserData.h"

namespace {

bool RepairStamp(int64_t& stamp, const char* field) {
    if (stamp == 0 || !RewardTimes::IsDamaged(stamp)) return false;
    const int64_t now = Tessera::DateTime::UtcNow().Ticks();
    platform::Log::Warning(std::string("UserData.") + field + " " + std::to_string(stamp) +
                           " lies after the clock's time or outside the calendar; set to now");
    stamp = now;
    return true;
}

}  // namespace

Tessera::TimeSpan RewardTimes::Since(int64_t stamp) {
    const int64_t now = Tessera::DateTime::UtcNow().Ticks();
    // A negative stamp is damaged: it pays nothing until repaired, like one in the future.
    if (stamp < 0 || stamp > now) return Tessera::TimeSpan::Zero();
    // Cannot overflow, as 0 <= stamp <= now here. A stamp of 0 gives the whole span since tick 0,
    // so callers must handle "never claimed" themselves.
    return Tessera::TimeSpan(now - stamp);
}

bool RewardTimes::IsDamaged(int64_t stamp) {
    return stamp < Tessera::DateTime::MinTicks || stamp > Tessera::DateTime::MaxTicks ||
           stamp > Tessera::DateTime::UtcNow().Ticks();
}

bool RewardTimes::Repair(UserData& userData) {
    bool changed = RepairStamp(userData.claimIdleRewardTime, "claimIdleRewardTime");
    // The |= always runs the second repair; a short-circuiting || would skip it once the first had
    // changed something.
    changed |= RepairStamp(userData.claimDailyRewardTime, "claimDailyRewardTime");
    if (userData.dailyRewardIndex < 0) {
        platform::Log::Warning("UserData.dailyRewardIndex " + std::to_string(userData.dailyRewardIndex) +
                               " is negative; the daily cycle restarts at day 1");
        userData.dailyRewardIndex = 0;
        changed = true;
    }
    return changed;
}
