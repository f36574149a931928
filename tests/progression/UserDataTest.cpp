/*
 * Pins down the player's record: its defaults, its JSON form, the arithmetic of prices and
 * rewards, and its survival over a restart. Tests of arithmetic build a UserData directly and set
 * its fields. Tests of storage go through Load, Save and Cache, and call ResetSession to drop the
 * copy in memory so that the next read comes from the disk. The clock, the remote values and the
 * data sheets are shared by the whole process, so they have to be put back after a test sets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "data/DataSheets.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progression/RemoteValueSource.h"
#include "progression/UserData.h"

namespace fs = std::filesystem;
using Ledgerline::MeleeDataSheet;
using Ledgerline::RangedDataSheet;

namespace {

// Each test gets an empty data folder and a fresh process-like state (no record in memory).
class UserDataTest : public ::testing::Test {
protected:
    // The counter separates the folders of tests within one process, the process id those of
    // parallel runs. The data folder is switched before the reload and the reset, so that whatever
    // is read next comes from the new folder.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("userdata-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
        platform::Files::SetDataDir(dir.string());
        platform::Prefs::Reload();
        Tessera::LocalData::ResetSession();
        RemoteValueSource::Set(nullptr);
    }
    void TearDown() override {
        // A test may install a lambda that refers to its own local variable, so no remote value
        // may be read between the end of that test and this line.
        RemoteValueSource::Set(nullptr);
        Tessera::DateTime::SetClock(nullptr);
        Tessera::LocalData::ResetSession();
        fs::remove_all(dir);
    }
    static MonsterIngameData U(MonsterType t, int level, int x = 0, int y = 0) { return {t, level, {x, y}}; }

    fs::path dir;
    static inline int counter = 0;
};

TEST_F(UserDataTest, NewPlayerHasDefaultsAndFirstUnitsCost200) {
    auto user = UserData::Cache();
    EXPECT_EQ(user->Coin(), 0);
    EXPECT_EQ(user->Gem(), 0);
    EXPECT_EQ(user->level, 0);
    EXPECT_EQ(user->playerName, "Unnamed");
    EXPECT_TRUE(user->units.empty());
    EXPECT_EQ(user->CalCost(MonsterType::Melee), 200);
    EXPECT_EQ(user->CalCost(MonsterType::Ranged), 200);
    // Reading a missing record and asking for prices must not create the file.
    EXPECT_FALSE(fs::exists(Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<UserData>())));
}

TEST_F(UserDataTest, JsonKeysFollowDeclarationOrder) {
    UserData user;
    user.units.push_back(U(MonsterType::Melee, 0, 0, 2));
    // The whole text is compared, so renaming, moving or adding a stored field fails here. The
    // unit type is written as its number, and an empty booster list stays empty instead of being
    // repaired on the way out.
    EXPECT_EQ(Tessera::JsonWrapper::ToJson(user),
              "{\"coin\":0,\"gem\":0,\"level\":0,\"adsCount\":0,\"claimIdleRewardTime\":0,\"dailyRewardIndex\":0,"
              "\"claimDailyRewardTime\":0,\"playerName\":\"Unnamed\",\"boosterRemaining\":[],\"isFirstWinClaim\":false,"
              "\"isFirstNewHero\":false,\"isFirstBatty\":false,\"isTutoBooster\":false,\"isTutoPvp\":false,"
              "\"units\":[{\"type\":0,\"level\":0,\"xzPos\":{\"x\":0,\"y\":2}}]}");
}

// A unit of level n counts as 2^n level-0 units, and the next unit costs 200 x (1 + the count for
// its type). Levels 0 and 2 count 1 + 4, so the next costs 1200. A direct purchase of level n is
// the sum of 2^n such steps: level 1 with one unit owned is 400 + 600 = 1000.
TEST_F(UserDataTest, UnitPricesBothForms) {
    struct Case {
        const char* name;
        std::vector<MonsterIngameData> units;
        MonsterType type;
        int level;  // -1: the next-unit form
        int64_t price;
    };
    const std::vector<Case> cases = {
        {"empty squad, next melee", {}, MonsterType::Melee, -1, 200},
        {"one level-0 melee", {U(MonsterType::Melee, 0)}, MonsterType::Melee, -1, 400},
        {"one level-0 melee, ranged ignores it", {U(MonsterType::Melee, 0)}, MonsterType::Ranged, -1, 200},
        {"level 0 and level 2 melee", {U(MonsterType::Melee, 0), U(MonsterType::Melee, 2)}, MonsterType::Melee, -1, 1200},
        {"mixed squad, ranged", {U(MonsterType::Melee, 3), U(MonsterType::Ranged, 1), U(MonsterType::Ranged, 1)},
         MonsterType::Ranged, -1, 1000},
        {"direct level 0 is the next-unit price", {U(MonsterType::Melee, 2)}, MonsterType::Melee, 0, 1000},
        {"direct level 1, empty squad", {}, MonsterType::Melee, 1, 600},
        {"direct level 3, empty squad", {}, MonsterType::Ranged, 3, 7200},
        {"direct level 1 with one level-0 melee", {U(MonsterType::Melee, 0)}, MonsterType::Melee, 1, 1000},
        {"direct level 6, empty squad", {}, MonsterType::Melee, 6, 64 * 200 + 200 * (64 * 63 / 2)},
    };
    for (const Case& c : cases) {
        UserData user;
        user.units = c.units;
        const int64_t price = c.level < 0 ? user.CalCost(c.type) : user.CalCost(c.type, c.level);
        EXPECT_EQ(price, c.price) << c.name;
    }
}

// Checks the direct price against a plain loop of purchases. The squad starts with a melee count
// of 2, so level 1 must cost 600 + 800 = 1400, and the ranged unit must not matter.
TEST_F(UserDataTest, DirectPriceEqualsBuyingLevelZeroUnitsOneAfterAnother) {
    UserData user;
    user.units = {U(MonsterType::Melee, 1), U(MonsterType::Ranged, 4)};
    for (int level = 1; level <= 8; ++level) {
        // The purchases go into a copy, because the direct price below has to be asked for the
        // squad as it was before them.
        UserData copy = user;
        int64_t total = 0;
        for (int i = 0; i < (1 << level); ++i) {
            total += copy.CalCost(MonsterType::Melee);
            copy.units.push_back(U(MonsterType::Melee, 0));
        }
        EXPECT_EQ(user.CalCost(MonsterType::Melee, level), total) << "level " << level;
    }
}

TEST_F(UserDataTest, PricesOutsideTheRangeAreUnaffordableNotACrash) {
    UserData user;
    platform::LogCapture log;
    // Level 70 would stand for 2^70 units, more than 64 bits can hold. The largest integer serves
    // as a price nobody can pay.
    EXPECT_EQ(user.CalCost(MonsterType::Melee, 70), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(user.CalCost(MonsterType::Melee, -1), std::numeric_limits<int64_t>::max());
    user.units = {U(MonsterType::Melee, 200)};  // a damaged record
    EXPECT_EQ(user.CalCost(MonsterType::Melee), std::numeric_limits<int64_t>::max());
    // The damaged unit spoils the direct price as well, even for a low level, because that price
    // builds on the count of units owned.
    EXPECT_EQ(user.CalCost(MonsterType::Melee, 3), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(log.Contains("CalCost"));
}

TEST_F(UserDataTest, BattleRewardTable) {
    struct Case {
        int level;
        double ratio;
        int64_t reward;
    };
    // Up to level 90 the rows follow 1000 x 1.1^level x (level / 5 + 1) with whole division: level
    // 5 gives 1610.51 x 2, rounded to 3221. From level 91 on they are 10 x level cubed, which at
    // 91 is less than at 90.
    const std::vector<Case> cases = {
        {0, 1.0, 1000},       {1, 1.0, 1100},          {4, 1.0, 1464},          {5, 1.0, 3221},
        {9, 1.0, 4716},       {10, 1.0, 7781},         {90, 1.0, 100947627},    {91, 1.0, 91 * 91 * 91 * 10},
        {92, 1.0, 92 * 92 * 92 * 10}, {100, 1.0, 10000000}, {342, 1.0, 400016880}, {400, 1.0, 640000000},
        // A ratio of 2 doubles the amount before rounding.
        {0, 2.0, 2000},       {4, 2.0, 2928},          {5, 2.0, 6442},          {90, 2.0, 201895253},
        // Halves round to even: 62.5 -> 62, 187.5 -> 188.
        {0, 0.0625, 62},      {0, 0.1875, 188},
    };
    for (const Case& c : cases) {
        // Only the ratio's key is answered with the test value, and any other key gets its own
        // default back.
        RemoteValueSource::Set([ratio = c.ratio](const std::string& key, double def) {
            return key == "reward_ratio" ? ratio : def;
        });
        UserData user;
        user.level = c.level;
        // Both values of the argument must give the same amount.
        EXPECT_EQ(user.GetReward(true), c.reward) << "level " << c.level << " ratio " << c.ratio;
        EXPECT_EQ(user.GetReward(false), c.reward) << "level " << c.level << " ratio " << c.ratio;
    }
}

TEST_F(UserDataTest, RewardRatioDefaultsToOneAndIsReadOnEveryCall) {
    EXPECT_EQ(UserData::REWARD_RATIO(), 1.0);
    double ratio = 3.0;
    // The source holds the variable by reference, so changing it below without another Set shows
    // that the ratio is not cached.
    RemoteValueSource::Set([&ratio](const std::string&, double) { return ratio; });
    EXPECT_EQ(UserData::REWARD_RATIO(), 3.0);
    ratio = 0.5;
    EXPECT_EQ(UserData::REWARD_RATIO(), 0.5);
}

TEST_F(UserDataTest, RewardBeyondTheRangeSaturatesWithALogLine) {
    platform::LogCapture log;
    UserData user;
    // 10 x 3,000,000 cubed is 2.7e20, while the largest 64-bit integer is about 9.2e18.
    user.level = 3'000'000;  // even the cap leaves the 64-bit range
    EXPECT_EQ(user.GetReward(true), std::numeric_limits<int64_t>::max());
    user.level = 50;
    RemoteValueSource::Set([](const std::string&, double) { return 1e300; });
    EXPECT_EQ(user.GetReward(true), std::numeric_limits<int64_t>::max());
    // Not-a-number compares false with every limit, so a range check alone can let it through to
    // the integer conversion. It has to pay 0, not the maximum.
    RemoteValueSource::Set([](const std::string&, double) { return std::nan(""); });
    EXPECT_EQ(user.GetReward(true), 0);
    EXPECT_TRUE(log.Contains("GetReward"));
}

TEST_F(UserDataTest, BoosterStockIsRepairedAndSaved) {
    struct Case {
        std::vector<int32_t> stored;
        std::vector<int32_t> expected;
    };
    // Only an empty list receives the starting stock of 1, 0, 0. A short list keeps its values and
    // is filled up with zeros, so a leading 0 stays 0, and a longer list is left alone.
    const std::vector<Case> cases = {
        {{}, {1, 0, 0}},
        {{4}, {4, 0, 0}},
        {{0, 2}, {0, 2, 0}},
        {{2, 3, 4, 5}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        Tessera::LocalData::ResetSession();
        auto user = UserData::Load();
        user->boosterRemaining = c.stored;
        user->Save();
        Tessera::LocalData::ResetSession();
        EXPECT_EQ(UserData::Cache()->BoosterRemainingTime(), c.expected);
        // The repaired list is what the store now holds.
        Tessera::LocalData::ResetSession();
        // The field is read directly, because BoosterRemainingTime would repair the list again and
        // hide a repair that was never saved.
        EXPECT_EQ(UserData::Cache()->boosterRemaining, c.expected);
    }
}

TEST_F(UserDataTest, MaxLevelAndPlayerHp) {
    Ledgerline::MeleeDataSheet::Dictionary melee;
    // The second number of each row is the one PlayerHP adds up, here 100 + 250 + 60 for the three
    // units below.
    melee.Add(0, {0, 100, 10});
    melee.Add(1, {1, 250, 20});
    Ledgerline::RangedDataSheet::Dictionary ranged;
    ranged.Add(0, {0, 60, 12});
    MeleeDataSheet::SetDictionary(std::move(melee));
    RangedDataSheet::SetDictionary(std::move(ranged));

    UserData user;
    // An empty squad gives 0, the same as a squad of level-0 units, so the result does not tell
    // whether a unit exists.
    EXPECT_EQ(user.GetMaxLevel(MonsterType::Melee), 0);
    EXPECT_EQ(user.PlayerHP(), 0);
    user.units = {U(MonsterType::Melee, 0), U(MonsterType::Melee, 1), U(MonsterType::Ranged, 0)};
    EXPECT_EQ(user.GetMaxLevel(MonsterType::Melee), 1);
    EXPECT_EQ(user.GetMaxLevel(MonsterType::Ranged), 0);
    EXPECT_EQ(user.PlayerHP(), 100 + 250 + 60);
    user.units.push_back(U(MonsterType::Ranged, 7));  // a level the sheet lacks
    EXPECT_THROW(user.PlayerHP(), Ledgerline::KeyNotFoundError);
    // TearDown does not clear the sheets, so the test that fills them has to.
    Ledgerline::ClearAllSheets();
}

TEST_F(UserDataTest, TutorialFlagAndClaimSpans) {
    UserData user;
    for (int level : {0, 1, 2, 3}) {
        user.level = level;
        user.isTutoBooster = false;
        // True only at level 2 and only while the flag is unset.
        EXPECT_EQ(user.IsNotTutoBooster(), level == 2);
        user.isTutoBooster = true;
        EXPECT_FALSE(user.IsNotTutoBooster());
    }
    const Tessera::DateTime now(2026, 12, 29, 12, 0, 0);
    Tessera::DateTime::SetClock([now] { return now; });
    user.claimIdleRewardTime = (now - Tessera::TimeSpan(2, 30, 0)).Ticks();
    user.claimDailyRewardTime = 0;
    EXPECT_EQ(user.IdleOffsetTime(), Tessera::TimeSpan(2, 30, 0));
    // A stamp of 0 means the span runs from tick 0, so it equals the current time in ticks.
    EXPECT_EQ(user.DailyOffsetTime().Ticks(), now.Ticks());
    // Subtracting the smallest integer would pass the 64-bit limit and wrap to a negative span.
    // The result has to stay positive.
    user.claimDailyRewardTime = std::numeric_limits<int64_t>::min();  // damaged: no overflow
    EXPECT_GT(user.DailyOffsetTime().TotalDays(), 0);
}

TEST_F(UserDataTest, CoinsAndGemsAddWithoutBoundsButNeverWrap) {
    UserData user;
    user.AddCoin(500, "Test");
    user.AddCoin(-700, "Test");
    // A balance may go below zero: 500 - 700 is kept as -200. Only the ends of the 64-bit range
    // stop it, as the gems below show.
    EXPECT_EQ(user.Coin(), -200);
    user.AddGem(std::numeric_limits<int64_t>::max(), "Test");
    user.AddGem(10, "Test");
    EXPECT_EQ(user.Gem(), std::numeric_limits<int64_t>::max());
}

TEST_F(UserDataTest, RecordSurvivesAnEngineRestartOnTheSameDataFolder) {
    {
        // The inner block destroys the first engine before the second one opens the same folder.
        platform::EngineOptions options;
        options.dataDir = dir.string();
        platform::Engine engine(options);
        auto user = UserData::Load();
        user->AddCoin(1234, "Test");
        user->AddGem(56, "Test");
        user->level = 7;
        // The letter outside ASCII checks that the name passes through the JSON file unchanged.
        user->playerName = "Zoë";
        user->isTutoPvp = true;
        user->units = {U(MonsterType::Melee, 2, -1, 2), U(MonsterType::Ranged, 0, 2, 0)};
        user->Save();
        engine.StepFrames(2);
    }
    Tessera::LocalData::ResetSession();  // a new run of the app: nothing in memory
    platform::EngineOptions options;
    options.dataDir = dir.string();
    platform::Engine engine(options);
    auto user = UserData::Cache();
    EXPECT_EQ(user->Coin(), 1234);
    EXPECT_EQ(user->Gem(), 56);
    EXPECT_EQ(user->level, 7);
    EXPECT_EQ(user->playerName, "Zoë");
    EXPECT_TRUE(user->isTutoPvp);
    // The comparison covers the order of the units and a negative coordinate too.
    EXPECT_EQ(user->units, (std::vector<MonsterIngameData>{U(MonsterType::Melee, 2, -1, 2), U(MonsterType::Ranged, 0, 2, 0)}));
}

}  // namespace
