#pragma once
// The coin gift of the new-unit popup, offered when a merge makes a unit level the squad
// did not have yet: five battle rewards of the current level, free the first time, for a
// rewarded video afterwards. A melee unit's first level-up (level 1, the first level's
// tutorial merge) is not celebrated.
#include <cstdint>
#include <functional>

#include "battle/GameTypes.h"

class UserData;

class NewUnitReward {
public:
    static constexpr int64_t REWARD_RATIO = 5;
    static constexpr const char* VIDEO_PLACEMENT = "NewUnitPopup";
    static constexpr const char* COIN_REASON = "NewUnitReward";

    // False only for a melee unit of level 1.
    static bool IsCelebrated(MonsterType type, int level);
    // The free first claim has not been used yet.
    static bool IsFree(const UserData& userData);
    // GetReward(true) x 5, saturating at the 64-bit maximum.
    static int64_t Amount(const UserData& userData);

    // The claim button. Free: marks the free claim used and pays, in one save. Otherwise asks
    // for a video and pays when it has been watched. onPaid (may be empty) runs after a payment;
    // false, with "REWARD VIDEO NOT AVAILABLE", when no video is ready.
    static bool Claim(std::function<void()> onPaid = {});
    // Pays the amount into the reloaded record (marking the free claim used when asked),
    // saves, and rolls the HUD's coin counter up to the new balance.
    static void Pay(bool useFreeClaim);
};
