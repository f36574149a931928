// Offscreen frames of the sandbox with 30 lit models, 200 particles and 60 UI
// elements at 1080 x 1920 on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Presenter.h"
#include "platform/media/gl/Renderer.h"
#include "platform/media/sandbox/Sandbox.h"

using namespace platform;

static void BM_RenderSandbox(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    Engine engine;
    PresenterOptions o = PresenterOptions::OffscreenPictures(1080, 1920);
    o.msaa = static_cast<int>(state.range(0));
    std::string error;
    auto presenter = MediaPresenter::Create(o, error);
    if (!presenter) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.SetPresenter(presenter.get());
    engine.SetSceneBuilder([](Scene& s) { BuildSandboxScene(s, SandboxOptions{30, 200, 60}); });
    engine.BuildScene();
    engine.StepFrames(90);  // the fountain fills up
    presenter->ReadPixels();  // and the queued frames finish before timing starts
    for (auto _ : state) {
        engine.Frame();
        presenter->ReadPixels();  // wait for the frame to finish
    }
    const RenderStats& rs = presenter->renderer().stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = rs.drawCalls;
    state.counters["meshes"] = rs.meshRenderers;
    state.counters["particles"] = rs.particles;
    state.counters["ui_elements"] = rs.uiQuads;
    state.counters["uploads"] = rs.textureUploads;
    engine.SetPresenter(nullptr);
}
BENCHMARK(BM_RenderSandbox)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
