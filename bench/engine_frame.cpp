// One engine frame with 1,000 updating objects, 1,000 running routines and 500 running tweens.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"

using namespace platform;

namespace {

// Turns at 90 degrees per second, so each frame also pays for a transform write per object.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90.f * Time::deltaTime();
        transform().SetLocalEulerAngles({0, angle, 0});
    }
};

Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_await WaitFrame();
    }
}

// Mostly asleep, so it shows the cost of a waiting routine beside Ticker, which resumes every
// frame.
Routine Sleeper(float seconds) {
    for (;;) co_await WaitSeconds(seconds);
}

// Bytes in use in glibc's ordinary heap blocks; large blocks that malloc maps separately are not
// counted.
double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void BM_EngineFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    double before = HeapMiB();
    Engine engine;
    int ticks = 0;
    // Sized once and never grown: the tweens below keep raw pointers to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(500, 0.f);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = engine.scene().Create("unit" + std::to_string(i));
        auto* s = go->AddComponent<Spinner>();
        // Even objects tick and odd ones sleep, 500 of each. The sleeps run from 0.5 to 1.1 s (i =
        // 3 gives 0.8 s), so they do not all wake on the same frame.
        if (i % 2 == 0) s->StartRoutine(Ticker(&ticks));
        else s->StartRoutine(Sleeper(0.5f + static_cast<float>(i % 7) * 0.1f));
        if (i < 500) {
            float* v = &values[static_cast<size_t>(i)];
            Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 2.f)
                ->SetLoops(-1, LoopType::Yoyo)
                ->SetTarget(go);
        }
    }
    // Runs first-frame work before the timing starts.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["routines"] = static_cast<double>(engine.routines().RunningCount());
    state.counters["tweens"] = static_cast<double>(engine.tweens().ActiveCount());
    state.counters["objects"] = static_cast<double>(engine.scene().ObjectCount());
    // The baseline was taken before the engine existed, so this covers the engine, its objects,
    // routines and tweens.
    state.counters["heap_MiB"] = HeapMiB() - before;
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Camera::main() in a scene of 1,000 objects with a component each, the camera made last
// (billboards and screen-space code ask for it every frame).
void BM_CameraMain(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.scene().Create("unit" + std::to_string(i))->AddComponent<Spinner>();
    GameObject* cam = engine.scene().Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // The camera gets one frame in the scene before lookups are timed.
    engine.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(Camera::main());
}
BENCHMARK(BM_CameraMain)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
