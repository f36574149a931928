// The autoplay bot in a versus match: it waits out the match-making screen, fights through the
// versus bar's button, leaves through "Back To Home" and plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/AutoplayBot.h"
#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "tests/support/GameTestFolders.h"
#include "ui/PvpMatchStart.h"

namespace {

TEST(AutoplayPvpTest, PlaysAMatchThroughItsButtonsAndPlaysOn) {
    platform::Log::SetQuiet(true);
    const std::filesystem::path dir = testsupport::PrepareGameTestFolders("autoplay_pvp_test");
    Tessera::LocalData::ResetSession();
    platform::EngineOptions options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = dir.string();
    auto engine = std::make_unique<platform::Engine>(options);
    {
        auto user = UserData::Load();
        user->level = 10;
        for (int x : {-1, 0, 1}) user->units.push_back(MonsterIngameData(MonsterType::Melee, 3, MyVector2Int(x, 2)));
        user->Save();
    }
    GameManager::IsInitTeam = false;
    engine->SetSceneBuilder(BuildPlayableGameScene);
    engine->BuildScene();
    engine->Frame();
    StartPvpMatch();  // what the developer switch --pvp does at start-up

    AutoplayOptions o;
    o.battles = 2;
    o.visitSettings = false;
    std::vector<std::string> lines;
    o.print = [&lines](const std::string& l) { lines.push_back(l); };
    AutoplayReport r = AutoplayBot(*engine, o).Run();
    ASSERT_EQ(r.battles.size(), 2u) << r.stopReason;
    const AutoplayBattle& match = r.battles[0];
    EXPECT_TRUE(match.pvp);
    EXPECT_TRUE(match.decided);
    EXPECT_FALSE(match.opponent.empty());
    EXPECT_EQ(match.trophies, match.won ? LeaderboardDatas::WIN_TROPHY : 0);
    // The match's line names the opponent (the daily gift, due at this start, is told before it).
    const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("PvP vs ", 0) == 0; });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->rfind("PvP vs " + match.opponent, 0), 0u) << *line;
    EXPECT_TRUE(r.battles[1].decided) << "after Back To Home the game goes on";

    engine.reset();
    GameManager::loadRecord = nullptr;
    GameManager::saveRecord = nullptr;
    Tessera::LocalData::ResetSession();
    testsupport::RemoveTestFolder(dir);
    platform::Log::SetQuiet(false);
}

}  // namespace
