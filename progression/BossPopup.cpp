/*
 * Halves the cached record's battle reward and drops the fraction: 75 gives 37.
 */
#include "progression/BossPopup.h"

#include "progression/UserData.h"

int64_t BossPopup::GetBossReward() {
    const float v = static_cast<float>(UserData::Cache()->GetReward(true)) * REWARD_RATIO;
    return static_cast<int64_t>(v);
}
