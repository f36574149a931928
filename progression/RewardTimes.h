#pragma once
// The claim stamps of the idle and daily rewards (UTC ticks in the player record), read and
// repaired against the device clock.
//
// A stamp later than now (the clock was set back, or the stored value is damaged) counts as
// a claim made now: nothing is paid for the gap, and the reward waits one cycle from now at
// most instead of until the stored date comes round. A negative stamp or one beyond the
// calendar is damaged and repaired the same way.
#include <cstdint>

#include "foundation/DateTime.h"

class UserData;

class RewardTimes {
public:
    // Time from a stamp to now, never negative: a damaged stamp (negative, in the future) gives zero.
    static Tessera::TimeSpan Since(int64_t stamp);
    // Whether a stamp cannot be a past claim time: negative, beyond the calendar or after now.
    static bool IsDamaged(int64_t stamp);
    // Moves damaged stamps of the record to now, with one log line each; 0 stays 0 (idle:
    // still locked, daily: never claimed). A negative daily index becomes 0. True when
    // anything changed (the caller saves).
    static bool Repair(UserData& userData);
};
