// The autoplay bot on the game scene: it plays campaign levels through taps and drags only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/support/GameTestFolders.h"
#include "progression/UserData.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"
#include "battle/hud/BattleHud.h"

namespace {

bool ByCell(const MonsterIngameData& a, const MonsterIngameData& b) {
    return std::make_pair(a.xzPos.x, a.xzPos.y) < std::make_pair(b.xzPos.x, b.xzPos.y);
}

// Each level-0 unit bought is worth 1, a level-k unit 2^k: merging keeps the sum.
int64_t Worth(const std::vector<MonsterIngameData>& squad) {
    int64_t w = 0;
    for (const MonsterIngameData& u : squad) w += int64_t{1} << u.level;
    return w;
}

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dir_ = testsupport::PrepareGameTestFolders("autoplay_test");
    }
    void TearDown() override {
        Stop();
        testsupport::RemoveTestFolder(dir_);
        platform::Log::SetQuiet(false);
    }

    // A new run of the game on a fresh data folder, optionally with a record a previous run left.
    void Start(unsigned long long seed, const BattleRecord* stored = nullptr) {
        Stop();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Tessera::LocalData::ResetSession();
        platform::EngineOptions options;
        options.headless = true;
        options.seed = seed;
        options.dataDir = dir_.string();
        engine = std::make_unique<platform::Engine>(options);
        if (stored) {
            auto user = UserData::Load();
            user->level = stored->level;
            user->AddCoin(stored->coin - user->Coin(), "Test");
            user->units = stored->units;
            user->Save();
        }
        GameManager::IsInitTeam = false;
        engine->SetSceneBuilder(BuildPlayableGameScene);
        engine->BuildScene();
    }
    void Stop() {
        engine.reset();
        GameManager::loadRecord = nullptr;
        GameManager::saveRecord = nullptr;
        Tessera::LocalData::ResetSession();
    }
    AutoplayReport Play(int battles, std::vector<std::string>* lines = nullptr) {
        AutoplayOptions o;
        o.battles = battles;
        if (lines) o.print = [lines](const std::string& l) { lines->push_back(l); };
        return AutoplayBot(*engine, o).Run();
    }

    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dir_;
};

TEST_F(AutoplayTest, NewPlayerBuysMergesAndWinsTheFirstLevelsWithTheRecordKept) {
    platform::LogCapture log;
    Start(11);
    std::vector<std::string> lines;
    AutoplayReport r = Play(3, &lines);
    ASSERT_FALSE(r.setupFailed) << r.stopReason;
    ASSERT_EQ(r.battles.size(), 3u) << r.stopReason;
    EXPECT_GT(r.battles[0].purchases, 0);
    EXPECT_GE(r.merges, 1);
    int64_t bought = 0;
    int wins = 0;
    for (const AutoplayBattle& b : r.battles) {
        EXPECT_TRUE(b.decided) << "level " << b.level;
        wins += b.won ? 1 : 0;
        // The starter unit plus every purchase so far went into the squad; merges kept their worth.
        bought += b.purchases;
        EXPECT_EQ(Worth(b.squad), 1 + bought) << "level " << b.level;
    }
    EXPECT_TRUE(r.settingsVisited) << "the settings open and close through their buttons";
    EXPECT_EQ(lines.at(0), "settings: opened and closed");
    EXPECT_FALSE(r.leaderboardVisited) << "the rank button shows from level 11 only";
    EXPECT_EQ(r.battles[0].level, 1);
    EXPECT_EQ(r.battles[0].squad.size(), static_cast<size_t>(1 + r.battles[0].purchases - r.battles[0].merges));

    // The run ends set up: the live squad is the saved one, and the saved level counts the wins.
    std::vector<MonsterIngameData> live;
    for (Monster* m : Monster::All)
        if (!m->IsEnemy) live.push_back(MonsterIngameData::FromMonster(*m));
    Tessera::LocalData::ResetSession();
    std::vector<MonsterIngameData> saved = UserData::Cache()->units;
    std::sort(live.begin(), live.end(), ByCell);
    std::sort(saved.begin(), saved.end(), ByCell);
    EXPECT_EQ(live, saved);
    EXPECT_EQ(UserData::Cache()->level, wins);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 0);

    // The same seed plays the same game.
    Start(11);
    std::vector<std::string> again;
    Play(3, &again);
    EXPECT_EQ(again, lines);
}

TEST_F(AutoplayTest, ALostBattlePaysItsRewardAndTheNextAttemptSpendsIt) {
    // A lone starter unit without coins in front of the first boss.
    BattleRecord stored;
    stored.level = 4;
    stored.coin = 0;
    stored.units = {MonsterIngameData(MonsterType::Melee, 0, MyVector2Int(0, 2))};
    Start(5, &stored);
    const int64_t reward = UserData::Cache()->GetReward(false);
    AutoplayReport r = Play(2);
    ASSERT_EQ(r.battles.size(), 2u) << r.stopReason;
    const AutoplayBattle& first = r.battles[0];
    EXPECT_EQ(first.level, 5);
    EXPECT_TRUE(first.decided && !first.won);
    EXPECT_EQ(first.purchases, 0);
    EXPECT_EQ(first.gems, 0);  // a campaign loss pays no gem
    // The loss paid the level's reward, and the first claim (free, even after a loss) multiplied it.
    EXPECT_TRUE(first.claimed);
    EXPECT_GE(first.coins, 5 * reward);
    EXPECT_EQ(r.battles[1].level, 5);  // a loss keeps the level ...
    EXPECT_GT(r.battles[1].purchases, 0);  // ... and the next attempt spends the reward
}

TEST_F(AutoplayTest, AFullBoardWithoutPairsIsUpgradedThroughTheBuyButtons) {
    // Fifteen units, no two alike: nothing to buy into and nothing to merge, only upgrades.
    BattleRecord stored;
    stored.level = 19;
    stored.coin = 2'000'000;
    int i = 0;
    for (int y = 0; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x, ++i)
            stored.units.push_back(MonsterIngameData(i < 8 ? MonsterType::Melee : MonsterType::Ranged, i < 8 ? i : i - 8,
                                                     MyVector2Int(x, y)));
    Start(2, &stored);
    AutoplayReport r = Play(1);
    ASSERT_EQ(r.battles.size(), 1u) << r.stopReason;
    EXPECT_GT(r.battles[0].purchases, 0);
    const std::vector<MonsterIngameData>& squad = r.battles[0].squad;
    EXPECT_GT(Worth(squad), Worth(stored.units));  // upgrades (and the merges they made possible) lifted it
}

TEST_F(AutoplayTest, AtLevelThreeTheBotPressesTheTutorialBoosterAndTheFightGoesOn) {
    BattleRecord stored;
    stored.level = 2;
    stored.coin = 3000;
    stored.units = {MonsterIngameData(MonsterType::Melee, 1, MyVector2Int(0, 2)),
                    MonsterIngameData(MonsterType::Ranged, 1, MyVector2Int(0, 0))};
    Start(3, &stored);
    AutoplayReport r = Play(1);
    ASSERT_EQ(r.battles.size(), 1u) << r.stopReason;
    EXPECT_TRUE(r.battles[0].decided);  // not frozen until the time-out
    EXPECT_GE(r.battles[0].boosters, 1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    Tessera::LocalData::ResetSession();
    EXPECT_TRUE(UserData::Cache()->isTutoBooster);
    EXPECT_EQ(UserData::Cache()->BoosterRemainingTime()[0], 0);  // the new player's one Thunder, spent
}

TEST_F(AutoplayTest, WinningLevelTenLeadsThroughTheMapToTheVersusButtonOnce) {
    // A strong squad one win before the versus matches open.
    BattleRecord stored;
    stored.level = 9;
    stored.coin = 5000;
    stored.units = {MonsterIngameData(MonsterType::Melee, 5, MyVector2Int(0, 2)),
                    MonsterIngameData(MonsterType::Ranged, 5, MyVector2Int(0, 0))};
    Start(7, &stored);
    std::vector<std::string> lines;
    AutoplayReport r = Play(2, &lines);
    ASSERT_EQ(r.battles.size(), 2u) << r.stopReason;
    EXPECT_EQ(r.battles[0].level, 10);
    EXPECT_TRUE(r.battles[0].won);
    // The win completed a group: the map came back and its versus button was pressed, once.
    EXPECT_EQ(r.pvpPresses, 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "map: versus button pressed at level 11"), lines.end());
    Tessera::LocalData::ResetSession();
    EXPECT_TRUE(UserData::Cache()->isTutoPvp);
}

TEST_F(AutoplayTest, FromLevelElevenTheBotVisitsTheLeaderboardOnceThroughItsButtons) {
    BattleRecord stored;
    stored.level = 10;
    stored.coin = 5000;
    stored.units = {MonsterIngameData(MonsterType::Melee, 4, MyVector2Int(0, 2)),
                    MonsterIngameData(MonsterType::Ranged, 4, MyVector2Int(0, 0))};
    Start(4, &stored);
    std::vector<std::string> lines;
    AutoplayReport r = Play(2, &lines);
    ASSERT_GE(r.battles.size(), 1u) << r.stopReason;
    EXPECT_TRUE(r.leaderboardVisited);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "leaderboard: opened and closed"), 1);
    EXPECT_FALSE(r.stuck) << r.stopReason;
}

TEST_F(AutoplayTest, APolicyPlaysAVersusMatchAfterEveryThirdCampaignBattleThroughTheHudsMapButton) {
    // Level 12: inside a level group, so the map does not offer a match by itself.
    BattleRecord stored;
    stored.level = 11;
    stored.coin = 5000;
    stored.units = {MonsterIngameData(MonsterType::Melee, 6, MyVector2Int(0, 2)),
                    MonsterIngameData(MonsterType::Ranged, 6, MyVector2Int(0, 0))};
    Start(5, &stored);
    const PlayerPolicy* spender = FindPolicy("spender");
    ASSERT_TRUE(spender);
    ASSERT_EQ(spender->pvpEveryBattles, 3);
    AutoplayOptions o;
    o.battles = 5;
    o.policy = spender;
    o.watchVideos = false;
    AutoplayReport r = AutoplayBot(*engine, o).Run();
    ASSERT_EQ(r.battles.size(), 5u) << r.stopReason;
    std::vector<bool> pvp;
    for (const AutoplayBattle& b : r.battles) pvp.push_back(b.pvp);
    // Three campaign battles (12, 13, 14), the match, then level 15: the group it completes
    // leads to the campaign, not to a second match.
    EXPECT_EQ(pvp, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(r.pvpPresses, 1);
    EXPECT_EQ(r.battles[4].level, 15);
    const AutoplayBattle& match = r.battles[3];
    EXPECT_FALSE(match.opponent.empty());
    EXPECT_GT(match.rank, 0);
    EXPECT_EQ(match.won, match.trophies > 0);
}

}  // namespace
