#pragma once
// The player's record: coins, gems, the campaign level, reward timers, booster stock,
// tutorial flags and the squad on the player's half. It also holds the economy formulas
// the rest of the game asks for (unit prices, the battle reward, squad hit points).
//
//   int64_t price = UserData::Cache()->CalCost(MonsterType::Melee);   // read
//   auto user = UserData::Load();                                    // change and save
//   user->AddCoin(-price, "BuyMelee");
//   user->Save();
//
// Amounts that leave the 64-bit range (absurd levels in a damaged record, an absurd remote
// ratio) never crash: the conversion is range-checked, logs an error and saturates.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GameTypes.h"
#include "battle/MonsterIngameData.h"
#include "foundation/BaseData.h"
#include "foundation/DateTime.h"

class UserData : public Tessera::BaseData<UserData> {
public:
    static constexpr int64_t COST_BASE = 200;
    static constexpr int64_t COST_PER_INC = 200;
    static constexpr int64_t REWARD_BASE = 1000;
    static constexpr float REWARD_PER_INC = 1.1f;  // used as a double: 1.100000023841858
    static constexpr int64_t MAX_OFFLINE_REWARD_RATIO = 10;
    // From this level index on the battle reward is capped at level^3 * 10.
    static constexpr int32_t REWARD_CAP_FROM_LEVEL = 91;

private:
    int64_t coin = 0;
    int64_t gem = 0;

public:
    int32_t level = 0;                        // campaign level index (shown as level + 1)
    int32_t adsCount = 0;                     // rewarded videos watched to the end
    int64_t claimIdleRewardTime = 0;          // UTC ticks; 0: idle reward still locked
    int32_t dailyRewardIndex = 0;             // daily rewards claimed so far
    int64_t claimDailyRewardTime = 0;         // UTC ticks; 0: never claimed
    std::string playerName = "Unnamed";
    std::vector<int32_t> boosterRemaining;    // uses left per BoosterType; empty: not set up yet
    bool isFirstWinClaim = false;             // the free end-of-battle bonus has been used
    bool isFirstNewHero = false;              // the free new-unit bonus has been used
    bool isFirstBatty = false;                // the free flying-bat reward has been used
    bool isTutoBooster = false;               // the booster tutorial has been shown
    bool isTutoPvp = false;                   // the versus tutorial has been shown
    std::vector<MonsterIngameData> units;     // the squad: kind, level, cell of each unit

    TESSERA_FIELDS(coin, gem, level, adsCount, claimIdleRewardTime, dailyRewardIndex, claimDailyRewardTime,
                   playerName, boosterRemaining, isFirstWinClaim, isFirstNewHero, isFirstBatty, isTutoBooster,
                   isTutoPvp, units)

    UserData() = default;

    int64_t Coin() const { return coin; }
    int64_t Gem() const { return gem; }
    // Adds number (negative to spend); no bound check and no save: the caller tests and saves.
    // `why` names the source or sink; it is neither stored nor reported.
    void AddCoin(int64_t number, const std::string& why);
    void AddGem(int64_t number, const std::string& why);

    // Coin price of the next unit of a kind: 200 + 200 * (sum of 2^level over owned units of it).
    int64_t CalCost(MonsterType type) const;
    // Price of a unit of a kind bought directly at a level: the total of buying 2^level
    // level-0 units one after another.
    int64_t CalCost(MonsterType type, int32_t unitLevel) const;
    // Coin reward of a battle at the current level (the same for a win and a loss).
    int64_t GetReward(bool isWin) const;
    // The remote value "reward_ratio" (default 1), read anew on every call.
    static double REWARD_RATIO();

    // Highest level among owned units of a kind; 0 when there is none.
    int32_t GetMaxLevel(MonsterType type) const;
    // Sum of the sheet hit points of every owned unit. A level the sheets lack throws
    // Ledgerline::KeyNotFoundError, as the sheet lookup does.
    int64_t PlayerHP() const;
    // The booster stock, completed on demand (and then saved): a fresh record gets
    // [1, 0, 0], a short list is padded with zeros; a longer list is left as it is.
    const std::vector<int32_t>& BoosterRemainingTime();
    // The booster tutorial belongs to level index 2.
    bool IsNotTutoBooster() const { return level == 2 && !isTutoBooster; }
    // Time since the last idle / daily claim (since year 1 when never claimed).
    Tessera::TimeSpan IdleOffsetTime() const;
    Tessera::TimeSpan DailyOffsetTime() const;

    // Half-to-even rounding of a double into the 64-bit range; a value outside it (or NaN)
    // logs an error naming `what` and saturates (NaN gives 0).
    static int64_t ToInt64Checked(double value, const char* what);
};

TESSERA_REGISTER_RECORD(UserData, 0)
