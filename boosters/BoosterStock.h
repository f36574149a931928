#pragma once
// The player's booster counts (UserData::BoosterRemainingTime, indexed by BoosterType).
// The record completes a missing, empty or short list itself; a negative count (a damaged
// or hand-edited record) is repaired here to 0, saved, and logged once, so a use never
// spends and a video never grants against a count below zero.
#include <cstdint>

#include "boosters/BoosterType.h"

namespace BoosterStock {
// The count of a booster in the cached record (0 or more).
int32_t Count(BoosterType type);
// Adds delta (a use: -1, a purchase: +1) to a count in the reloaded record and saves it;
// a count never falls below 0. Returns the new count.
int32_t Add(BoosterType type, int32_t delta);
}  // namespace BoosterStock
