// Offscreen frames of the game scene at 540 x 960 (the default window) on the machine's
// renderer: the board with the set-up squad and the HUD, then a running fight. Each
// iteration is one engine frame plus the read-back that waits for it to finish.
// Arg: multisampling samples, -1 = the presenter's choice for this renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/Presenter.h"
#include "platform/media/gl/Renderer.h"

using namespace platform;

namespace {

void BM_RenderGameFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    EngineOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = (std::filesystem::temp_directory_path() / "bench_render_game").string();
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    Engine engine(options);
    PresenterOptions o = PresenterOptions::OffscreenPictures(540, 960);
    if (state.range(0) >= 0) o.msaa = static_cast<int>(state.range(0));
    std::string error;
    auto presenter = MediaPresenter::Create(o, error);
    if (!presenter) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.SetPresenter(presenter.get());
    BattleDev::openLevelAtStart = true;
    engine.SetSceneBuilder([](Scene& s) {
        BuildGameScene(s);
        AddSquadPieces(s);
    });
    engine.BuildScene();
    GameManager* gm = GameManager::I();
    engine.RunUntil([gm] { return gm && !gm->IsSettingUp(); }, 600);
    if (state.range(1)) {
        BattleDev::StartFightNow(*gm);
        engine.StepSeconds(1.0);
    } else {
        engine.StepFrames(10);
    }
    presenter->ReadPixels();
    for (auto _ : state) {
        engine.Frame();
        presenter->ReadPixels();
    }
    const RenderStats& rs = presenter->renderer().stats();
    state.counters["draw_calls"] = rs.drawCalls;
    state.counters["meshes"] = rs.meshRenderers;
    state.counters["uploads"] = rs.textureUploads;
    engine.SetPresenter(nullptr);
}
// Args: {msaa, fight}.
BENCHMARK(BM_RenderGameFrame)
    ->Args({-1, 0})
    ->Args({-1, 1})
    ->Args({4, 0})
    ->Args({2, 0})
    ->Args({0, 0})
    ->ArgNames({"msaa", "fight"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
