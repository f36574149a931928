// The leaderboard screen on the game scene (headless): its first opening (the popup built, 20
// rows in the first frame, then 5 a frame until all 100 are made) against a later opening
// (the 100 rows and the pinned row rewritten from the board), and, for scale, the same 17
// frames of the scene with no screen opened.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/BattleDev.h"
#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/LeaderboardPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kFramesToAllRows = 17;  // the opening frame and 16 more of 5 rows each

// The game scene with a board refreshed just now, so no opening refreshes it.
struct BoardScene {
    BoardScene() {
        Log::SetQuiet(true);
        Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
        dir = fs::temp_directory_path() / ("leaderboard_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Tessera::LocalData::ResetSession();
        Tessera::DateTime::SetClock([] { return Tessera::DateTime(2026, 6, 1, 12, 0, 0); });
        EngineOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        engine = std::make_unique<Engine>(options);
        BattleDev::openLevelAtStart = false;
        engine->SetSceneBuilder([](Scene& s) {
            BuildGameScene(s);
            AddSquadPieces(s);
        });
        engine->BuildScene();
        engine->StepFrames(5);
        auto board = LeaderboardDatas::Cache();
        board->lastTimeUpdateTrophy = Tessera::DateTime::UtcNow().Ticks();
        board->Save();
    }
    ~BoardScene() {
        engine.reset();
        Tessera::DateTime::SetClock(nullptr);
        Tessera::LocalData::ResetSession();
        fs::remove_all(dir);
    }
    void Close() {
        LeaderboardPopup::I()->HidePopup();
        engine->StepFrames(20);
    }
    fs::path dir;
    std::unique_ptr<Engine> engine;
};

void BM_LeaderboardOpenFirstTime(benchmark::State& state) {
    BoardScene scene;
    UIMainMenuManager* host = UIMainMenuManager::I();
    for (auto _ : state) {
        host->ShowPopupLeaderboard();
        scene.engine->StepFrames(kFramesToAllRows - 1);
        state.PauseTiming();
        if (LeaderboardPopup::I()->leaderboardItemsInited.size() != 100u) state.SkipWithError("rows not all made");
        scene.Close();
        host->DestroyPopup(host->leaderboardPopup);
        scene.engine->Frame();  // the destroy takes effect at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaderboardOpenFirstTime)->Unit(benchmark::kMillisecond);

void BM_LeaderboardOpenAgain(benchmark::State& state) {
    BoardScene scene;
    UIMainMenuManager* host = UIMainMenuManager::I();
    host->ShowPopupLeaderboard();
    scene.engine->StepFrames(kFramesToAllRows);
    scene.Close();
    for (auto _ : state) {
        host->ShowPopupLeaderboard();
        scene.engine->StepFrames(kFramesToAllRows - 1);
        state.PauseTiming();
        scene.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaderboardOpenAgain)->Unit(benchmark::kMillisecond);

void BM_SceneFramesWithoutTheScreen(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) scene.engine->StepFrames(kFramesToAllRows - 1);
}
BENCHMARK(BM_SceneFramesWithoutTheScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
