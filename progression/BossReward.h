#pragma once
// The boss offer's numbers: the extra coins of a won boss level and which boss is offered.
#include <cstdint>

class UserData;

class BossReward {
public:
    static constexpr int NUMBER_LEVEL_PER_BOSS = 5;  // every fifth campaign level is a boss level
    static constexpr float REWARD_RATIO = 0.5f;

    // The battle reward of the record's current level times 0.5, in single precision,
    // truncated toward zero.
    static int64_t Amount(const UserData& userData);
    // The boss of the next boss level from this level number on (the current one when it is
    // a boss level), as the level set-up numbers bosses: level number / 5.
    static int NextBossId(int levelNumber);
};
