// The player policies' rules and the balance rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "autoplay/BattleCsv.h"
#include "autoplay/Policy.h"

namespace {

// Checks how the player policies decide on a purchase, how they are looked up by name and how a
// battle becomes a CSV row. All of it runs on plain values, without an engine or a scene. Squads
// are built by hand, with every unit in row 2.
MonsterIngameData U(MonsterType t, int level, int x) { return MonsterIngameData(t, level, MyVector2Int(x, 2)); }

TEST(PolicyTest, ThriftyKeepsAReserveWhereTheSpenderBuys) {
    const PlayerPolicy* spender = FindPolicy("spender");
    const PlayerPolicy* thrifty = FindPolicy("thrifty");
    ASSERT_TRUE(spender && thrifty);
    using T = MonsterType;
    const std::vector<MonsterIngameData> small = {U(T::Melee, 1, 0)};
    // No two units share both type and level. A bought level-0 unit would find a partner only
    // among the ranged ones, since the only level-0 unit here is ranged.
    const std::vector<MonsterIngameData> big = {U(T::Melee, 2, -2), U(T::Melee, 1, -1), U(T::Ranged, 2, 0),
                                                U(T::Ranged, 0, 1)};
    struct Case {
        const char* what;
        T type;
        int64_t price, coins;
        const std::vector<MonsterIngameData>* squad;
        bool spenderBuys, thriftyBuys;
    };
    // At price 400 the thrifty policy wants three prices in hand: 1000 coins fall short and 1200
    // suffice. A small squad or an immediate merge lifts that demand, so exactly 400 is enough
    // there.
    const Case cases[] = {
        {"cannot pay", T::Melee, 400, 399, &small, false, false},
        {"small squad", T::Melee, 400, 400, &small, true, true},
        {"no pair, no reserve", T::Melee, 400, 1000, &big, true, false},
        {"no pair, three prices", T::Melee, 400, 1200, &big, true, true},
        {"merges at once", T::Ranged, 400, 400, &big, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(spender->Buys(c.type, c.price, c.coins, *c.squad), c.spenderBuys);
        EXPECT_EQ(thrifty->Buys(c.type, c.price, c.coins, *c.squad), c.thriftyBuys);
    }
}

TEST(PolicyTest, EveryPolicyIsFoundByItsNameAndDiffersFromTheOthers) {
    EXPECT_EQ(FindPolicy("gambler"), nullptr);
    std::vector<std::string> seen;
    for (const PlayerPolicy& p : AllPolicies()) {
        // Compares addresses, so the lookup has to return the listed policy itself and not an
        // equal copy.
        EXPECT_EQ(FindPolicy(p.name), &p);
        EXPECT_NE(PolicyNames().find(p.name), std::string::npos);
        EXPECT_FALSE(p.summary.empty());
        // Only these four fields form the key. Two policies that differ just in pvpEveryBattles
        // would count as the same.
        seen.push_back(std::to_string(p.thrifty) + std::to_string(p.multiplierVideo) + std::to_string(p.coinVideo) +
                       std::to_string(p.returnEveryBattles));
    }
    // adjacent_find sees only neighbours, so equal keys must first be sorted together.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "two policies with the same rules";
}

TEST(PolicyTest, ABattleRowHasOneFieldPerHeaderColumn) {
    AutoplayBattle b;
    b.level = 7;
    b.decided = b.won = true;
    b.coinsBefore = 100;
    b.coins = 2500;
    b.videos = 2;
    const std::string row = BattleCsvRow("video", 3, b, 61.5);
    auto fields = [](const std::string& s) { return std::count(s.begin(), s.end(), ',') + 1; };
    EXPECT_EQ(fields(row), fields(BattleCsvHeader()));
    EXPECT_EQ(row.rfind("video,3,7,campaign,win,", 0), 0u) << row;
    EXPECT_NE(row.find(",100,2500,"), std::string::npos) << row;
}

}  // namespace
