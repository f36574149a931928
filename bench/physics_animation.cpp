// A battle-sized load: trigger contacts of 30 units and 30 flying projectiles per fixed step,
// and 60 animators with looping, event-raising clips per frame. heap_growth_KiB tells whether
// steady steps allocate.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"

using namespace platform;

namespace {

// Reads the bytes malloc currently has handed out, so blocks already freed drop out and the
// difference of two readings is net growth.
double HeapKiB() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// One receiver serves both benchmarks. Its callbacks only raise a counter, which keeps the
// handler's own work out of the timings as far as possible.
struct Hits : Component {
    int count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnAnimationEvent(const std::string&) override { ++count; }
};

void BM_TriggerStep(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    std::vector<Transform*> bullets;
    for (int i = 0; i < 30; ++i) {
        GameObject* unit = engine.scene().Create("unit");
        // Integer division makes a grid of 5 columns and 6 rows: unit 7 stands at x = 7 % 5 - 2 =
        // 0, z = 7 / 5 = 1.
        unit->transform().SetPosition({static_cast<float>(i % 5) - 2.f, 0, static_cast<float>(i / 5)});
        unit->AddComponent<CapsuleCollider>(0.3f, 1.2f);
        unit->AddComponent<Hits>();
        GameObject* bullet = engine.scene().Create("bullet");
        bullet->AddComponent<SphereCollider>(0.15f, true);
        bullet->AddComponent<Hits>();
        bullets.push_back(&bullet->transform());
    }
    float t = 0;
    // Each bullet sweeps x from -2.5 to 2.5 and z from 0 to 5, the area the units stand on, and
    // the 0.37 phase offset spreads the bullets along the path.
    auto move = [&] {
        t += 0.02f;
        for (size_t i = 0; i < bullets.size(); ++i) {
            float phase = t + static_cast<float>(i) * 0.37f;
            bullets[i]->SetPosition({2.5f * std::sin(phase), 0.5f, 2.5f + 2.5f * std::cos(phase * 0.7f)});
        }
    };
    // t runs on from here, so the timed loop continues along the same paths (200 x 0.02 = 4)
    // without a jump.
    for (int i = 0; i < 200; ++i) move(), engine.physics().Step();  // warm the scratch buffers
    double before = HeapKiB();
    for (auto _ : state) {
        move();
        engine.physics().Step();
    }
    // Growth over all timed iterations together, not per step.
    state.counters["heap_growth_KiB"] = HeapKiB() - before;
    state.counters["colliders"] = static_cast<double>(engine.physics().colliders().size());
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

void BM_AnimatorUpdate(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    auto controller = AnimatorController::FromJson(R"({
      "parameters": {"stage": 0},
      "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "Attack", "length": 0.5, "loop": true, "events": [{"name": "OnAttack", "normalizedTime": 0.5}]},
        {"name": "Skill", "length": 0.7, "next": "Attack", "events": [{"name": "OnSkill", "time": 0.3}]}
      ],
      "transitions": [{"parameter": "stage", "equals": 2, "to": "Attack"}, {"parameter": "stage", "equals": 3, "to": "Skill"}]
    })", "bench");
    for (int i = 0; i < 60; ++i) {
        GameObject* go = engine.scene().Create("model");
        auto* a = go->AddComponent<Animator>(controller);
        go->AddComponent<Hits>();
        // Odd animators get stage 2 and even ones stage 3, so 30 match the Attack transition and
        // 30 the Skill one.
        a->SetInteger("stage", i % 2 ? 2 : 3);
    }
    // 200 updates cover about 3.3 s, more than three times the longest clip (1 s), before the heap
    // is first read.
    for (int i = 0; i < 200; ++i) engine.animators().Update(1.f / 60.f);
    double before = HeapKiB();
    for (auto _ : state) engine.animators().Update(1.f / 60.f);
    state.counters["heap_growth_KiB"] = HeapKiB() - before;
}
BENCHMARK(BM_AnimatorUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
