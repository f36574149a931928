// The unit views: building one model, and a frame of 30 units (15 a side) with their
// animators, headless (no posing: what a battle without a window pays) and posed (what a
// rendered frame pays before drawing).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "battle/view/UnitPose.h"
#include "battle/view/UnitView.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"

using namespace platform;

namespace {

double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Fills the scene with two sides of 15 and runs it for 30 frames, so the caller's readings and
// timing start after the first frames' work.
void Squads(Engine& engine) {
    GameObject* cam = engine.scene().Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    for (int i = 0; i < 30; ++i) {
        GameObject* u = engine.scene().Create("Unit");
        const bool enemy = i >= 15;
        // Players take rows z = 0 to 2. The extra 1 moves enemies to rows 4 to 6 and leaves row 3
        // empty: unit 17 stands at x = 0, z = 17 / 5 + 1 = 4.
        u->transform().SetPosition({static_cast<float>(i % 5 - 2), 0.f, static_cast<float>(i / 5 + (enemy ? 1 : 0))});
        u->transform().SetLocalScale(glm::vec3(0.6f + 0.05f * (i % 9)));
        BuildUnitView(u, {i % 2, i % 12, enemy ? UnitSide::Enemy : UnitSide::Player, false, 0});
        // Every third unit, starting with 0, runs and the others attack: 10 against 20.
        u->GetComponent<Animator>()->Play(i % 3 ? "Attack" : "Run");
    }
    engine.StepFrames(30);
}

void BM_BuildUnitView(benchmark::State& state) {
    Log::SetQuiet(true);
    Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    Engine engine;
    int i = 0;
    for (auto _ : state) {
        GameObject* u = engine.scene().Create("Unit");
        BuildUnitView(u, {i % 2, i % 12, UnitSide::Player, false, 0});
        // Destroying the unit inside the loop keeps the scene from growing with the iteration
        // count; its cost is part of the measured time.
        engine.scene().DestroyImmediate(u);
        ++i;
    }
}
BENCHMARK(BM_BuildUnitView);

void BM_Frame30Units(benchmark::State& state) {
    Log::SetQuiet(true);
    Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    // This flag is static and outlives the run, so it is put back to false below once the engine
    // is gone.
    unitview::UnitPoser::poseWithoutRenderer = state.range(0) != 0;
    // Read before the engine exists, so heap_MiB covers the engine as well as the units.
    const double before = HeapMiB();
    {
        Engine engine;
        Squads(engine);
        state.counters["heap_MiB"] = HeapMiB() - before;
        state.counters["objects"] = static_cast<double>(engine.scene().ObjectCount());
        for (auto _ : state) engine.Frame();
    }
    unitview::UnitPoser::poseWithoutRenderer = false;
}
BENCHMARK(BM_Frame30Units)->Arg(0)->Arg(1)->ArgName("posed");

}  // namespace

BENCHMARK_MAIN();
