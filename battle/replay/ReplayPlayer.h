#pragma once
// Plays a battle replay headless: a fresh data folder holding the replay's player record, the
// game scene as the player meets it, the engine's clock and time state as recorded, the set-up
// with the replay's seed and the recorded actions at their frames, until the battle is
// decided or the recorded frames have run. The end is the state hash of that moment.
#include <cstdint>
#include <string>

#include "battle/replay/BattleReplay.h"

struct ReplayResult {
    bool ran = false;      // the replay could be played (else `error` says why)
    std::string error;
    bool ended = false;    // the battle was decided
    int64_t frames = 0;    // frames after the set-up until the decision (or all that ran)
    std::string hash;      // StateHash() at that moment
    std::string state;     // StateText() at that moment
    // The replay ran to its end and met the recording's end: same frame, same hash.
    bool same = false;
    // The first frame after the set-up whose state differs from the recording's (0: none seen,
    // or the recording kept no hashes).
    int64_t firstDifference = 0;
};

ReplayResult PlayReplay(const BattleReplay& replay);

// "campaign level 5: decided at frame 1834, hash 1f0c... (the recording's end: same)"
std::string ReplayResultLine(const BattleReplay& replay, const ReplayResult& result);
