/*
 * Reads and changes the booster counts in the player record; both paths go through Repaired, which
 * returns a reference into the record's own list, so a write through it changes the record itself.
 */
#include "boosters/BoosterStock.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "progression/UserData.h"

namespace {

// Completes the list and repairs negative counts of the given record; saves when it changed.
std::vector<int32_t>& Repaired(UserData& user) {
    user.BoosterRemainingTime();  // missing, empty or short: completed and saved by the record
    bool repaired = false;
    for (size_t i = 0; i < user.boosterRemaining.size(); ++i) {
        if (user.boosterRemaining[i] >= 0) continue;
        platform::Log::Warning("Booster stock: a negative count " + std::to_string(user.boosterRemaining[i]) +
                               " of booster " + std::to_string(i) + " in the player record is repaired to 0");
        user.boosterRemaining[i] = 0;
        repaired = true;
    }
    if (repaired) user.Save();
    return user.boosterRemaining;
}

size_t Index(BoosterType type) { return static_cast<size_t>(type); }

}  // namespace

namespace BoosterStock {

int32_t Count(BoosterType type) {
    std::vector<int32_t>& counts = Repaired(*UserData::Cache());
    return Index(type) < counts.size() ? counts[Index(type)] : 0;
}

int32_t Add(BoosterType type, int32_t delta) {
    auto user = UserData::Load();
    // Repaired before delta is applied: a stored -5 plus 1 gives 1, not -4.
    std::vector<int32_t>& counts = Repaired(*user);
    if (Index(type) >= counts.size()) return 0;
    int32_t& c = counts[Index(type)];
    // The sum is taken in 64 bits and then clamped: 0 - 1 stays 0, and 2147483647 + 1 stays
    // 2147483647 instead of overflowing.
    const int64_t next = static_cast<int64_t>(c) + delta;
    c = static_cast<int32_t>(std::clamp<int64_t>(next, 0, INT32_MAX));
    user->Save();
    return c;
}

}  // namespace BoosterStock
