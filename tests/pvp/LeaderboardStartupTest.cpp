#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "foundation/DataChecker.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "pvp/LeaderboardDatas.h"
#include "tests/support/GameTestFolders.h"

namespace {

// The game's start-up (GameManager as the scene starts) loads, initialises and saves the
// leaderboard record; a second start reads the same board back.
TEST(LeaderboardStartupTest, SceneStartMakesAndKeepsTheBoard) {
    platform::Log::SetQuiet(true);
    const auto dir = testsupport::PrepareGameTestFolders("leaderboard_startup");
    platform::EngineOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    BattleDev::openLevelAtStart = false;
    std::string leader;
    for (int start = 0; start < 2; ++start) {
        auto engine = std::make_unique<platform::Engine>(options);
        Tessera::LocalData::ResetSession();
        auto* manager = engine->scene().Create("GameManager")->AddComponent<GameManager>();
        ASSERT_TRUE(manager->startupError().empty()) << manager->startupError();
        ASSERT_TRUE(std::filesystem::exists(Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<LeaderboardDatas>())));
        auto board = LeaderboardDatas::Cache();
        ASSERT_EQ(board->allLeaderDatas.size(), 100u);
        EXPECT_EQ(board->otherInfo.size(), 100u);
        if (start == 0) leader = board->allLeaderDatas[0]->name;
        else EXPECT_EQ(board->allLeaderDatas[0]->name, leader);
    }
    Tessera::LocalData::ResetSession();
    testsupport::RemoveTestFolder(dir);
    platform::Log::SetQuiet(false);
}

// Saves of the leaderboard record so far (its sequence number).
int64_t BoardSaves() {
    const std::string key = Tessera::LocalData::GetKey<LeaderboardDatas>();
    for (const auto& [k, n] : Tessera::DataChecker::seqDic())
        if (k == key) return n;
    return 0;
}

// A start that finds the board as it was saved writes it once the first frame is drawn, not
// before; a start whose Init changes the board (a new one, a re-ranked one) writes it at once.
TEST(LeaderboardStartupTest, TheStartUpSaveWaitsForTheFirstFrameWhenInitChangedNothing) {
    platform::Log::SetQuiet(true);
    const auto dir = testsupport::PrepareGameTestFolders("leaderboard_startup_save");
    platform::EngineOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    BattleDev::openLevelAtStart = false;
    auto start = [&options] {
        auto engine = std::make_unique<platform::Engine>(options);
        Tessera::LocalData::ResetSession();
        auto* manager = engine->scene().Create("GameManager")->AddComponent<GameManager>();
        EXPECT_TRUE(manager->startupError().empty()) << manager->startupError();
        return engine;
    };
    {
        auto engine = start();  // a new board is saved as it is made
        EXPECT_GT(BoardSaves(), 0);
    }
    int64_t saves = BoardSaves();
    {
        auto engine = start();
        EXPECT_EQ(BoardSaves(), saves);
        engine->Frame();
        EXPECT_EQ(BoardSaves(), saves);  // the first frame goes out first
        engine->Frame();
        EXPECT_EQ(BoardSaves(), saves + 1);
        engine->StepFrames(10);
        EXPECT_EQ(BoardSaves(), saves + 1);  // once
        // The player's trophies change behind the board's ranks: the next Init re-ranks it.
        auto board = LeaderboardDatas::Cache();
        board->PlayerInfo()->trophy = 1000000;
        board->Save();
    }
    saves = BoardSaves();
    {
        auto engine = start();
        EXPECT_EQ(BoardSaves(), saves + 1);
        EXPECT_EQ(LeaderboardDatas::Cache()->allLeaderDatas[0]->name, "YOU");
        engine->StepFrames(3);
        EXPECT_EQ(BoardSaves(), saves + 1);
    }
    Tessera::LocalData::ResetSession();
    testsupport::RemoveTestFolder(dir);
    platform::Log::SetQuiet(false);
}

}  // namespace
