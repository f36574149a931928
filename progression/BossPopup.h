#pragma once
// The boss offer's reward. The boss popup itself (its screen, the video that calls the
// boss) joins this class with the shops and unlock popups; the battle end and the
// end-of-battle screen already need the amount.
#include <cstdint>

class BossPopup {
public:
    static constexpr float REWARD_RATIO = 0.5f;
    // Extra coins of a won boss level: the battle reward of the current level times 0.5,
    // in single precision, truncated toward zero.
    static int64_t GetBossReward();
};
