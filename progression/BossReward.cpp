/*
 * Computes a boss offer's coins and boss number.
 */
#include "progression/BossReward.h"

#include "progression/UserData.h"

int64_t BossReward::Amount(const UserData& userData) {
    const float v = static_cast<float>(userData.GetReward(true)) * REWARD_RATIO;
    return static_cast<int64_t>(v);
}

int BossReward::NextBossId(int levelNumber) {
    const int64_t n = levelNumber < 1 ? 1 : levelNumber;
    // Rounds up: levels 1 to 5 give 1, level 6 gives 2.
    return static_cast<int>((n + NUMBER_LEVEL_PER_BOSS - 1) / NUMBER_LEVEL_PER_BOSS);
}
