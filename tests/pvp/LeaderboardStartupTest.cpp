#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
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

}  // namespace
