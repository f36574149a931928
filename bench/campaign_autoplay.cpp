// A whole simulated campaign of one player policy, headless, in process: a fresh record, the
// autoplay bot playing N battles through the screens (retries count as battles), at 10, 20, 40
// and 60 battles so the growth with the campaign's length shows. "cpu_s_per_battle" is the CPU
// time per battle (the steadier figure on a shared machine; the wall time is beside it); later
// levels bring bigger squads and longer fights. The record lives on a memory-backed folder
// where there is one, so the figure is the game's work, not the disk's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"
#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

fs::path DataDir() {
    const fs::path shm = "/dev/shm";
    return (fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "bench_campaign_autoplay";
}

// One campaign from a new player's first start; returns the battles played.
size_t PlayCampaign(int battles, const PlayerPolicy& policy) {
    const fs::path dir = DataDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    Tessera::LocalData::ResetSession();
    platform::EngineOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.string();
    size_t played = 0;
    {
        platform::Engine engine(options);
        InstallPlayClock();
        GameManager::IsInitTeam = false;
        engine.SetSceneBuilder(BuildPlayableGameScene);
        engine.BuildScene();
        AutoplayOptions o;
        o.battles = battles;
        o.policy = &policy;
        o.watchVideos = policy.multiplierVideo;
        played = AutoplayBot(engine, o).Run().battles.size();
    }
    GameManager::loadRecord = nullptr;
    GameManager::saveRecord = nullptr;
    Tessera::LocalData::ResetSession();
    fs::remove_all(dir);
    return played;
}

void BM_CampaignNoVideo(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    const PlayerPolicy* policy = FindPolicy("novideo");
    const int battles = static_cast<int>(state.range(0));
    size_t played = 0;
    for (auto _ : state) played = PlayCampaign(battles, *policy);
    if (played != static_cast<size_t>(battles)) state.SkipWithError("the run stopped before its last battle");
    state.counters["cpu_s_per_battle"] =
        benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CampaignNoVideo)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
