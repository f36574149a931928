#pragma once
// Records every battle as a replay while the game runs, from its set-up (InitLevel) to the
// frame it is decided in (CheckEndgame): the handlers the player's buttons and drags reach
// call Note, the set-up plants a fresh seed in the engine generator (so the battle's
// randomness depends on that seed only) and in a window a ticker keeps each frame's clock
// reading. The last battle stays available (Current) until the next set-up, for the cheat
// panel's "Save replay"; with autoSavePath set (--record-replay) each decided battle is also
// written there.
//
// While a replay plays, the same hooks run: forcedSeed makes the set-up plant the replay's
// seed, and the battle's end is read from here (lastEnd).
#include <cstdint>
#include <optional>
#include <string>

#include "battle/replay/BattleReplay.h"

struct LeaderInfo;

class ReplayRecorder {
public:
    // The set-up of a campaign level (levelIndex already set) begins a new recording.
    static void BeginBattle(int levelIndex, bool onStart);
    // The set-up of a versus match against `opponent` begins a new recording.
    static void BeginPvpBattle(int levelIndex, const LeaderInfo& opponent);
    // A player action, at the current frame; nothing outside a recorded battle.
    static void Note(const char* op, int a = 0, int b = 0, int c = 0, int d = 0);
    // The battle was decided: the end frame and the state hash are taken now.
    static void EndBattle();
    // Called once a frame, after its updates, by the ticker: the frame's clock reading (a
    // window's clock is not a fixed step) and state hash.
    static void Tick();

    // The battle being recorded (up to the current frame, with the state hash of now when it
    // is not decided yet) or the last one; none before the first set-up.
    static std::optional<BattleReplay> Current();

    static inline std::string autoSavePath;
    static inline std::string adsMode = "normal";  // the rewarded-video backend, as launched
    static inline std::optional<uint64_t> forcedSeed;
    // The last battle's end as seen here: its frame offset and state hash (ended only once decided).
    struct End {
        bool ended = false;
        int64_t frames = 0;
        std::string hash;
        std::string state;  // StateText() then
    };
    static End lastEnd();
    // Forget everything (tests).
    static void Reset();
};

// Adds the ticker that keeps the clock readings and state hashes (once; it survives reloads).
void AddReplayTicker();
