/*
 * Builds the per-frame systems and drives them one frame at a time. Frame moves input, the shared
 * Time state, the scene, routines, tweens and animators on in turn, and the Step and RunUntil
 * methods just call it in a loop. Systems exchange data through Time::Mutable(), so the time step
 * must run before anything that reads a delta. A scene reload is only flagged when asked for and
 * carried out at the end of a frame, when no update is walking the objects.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;  // keeps a slow frame from spiralling

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options, std::unique_ptr<IClock> clock) : options_(std::move(options)) {
    // A clock passed in takes precedence over the headless option, and stepped_ then stays null,
    // so AdvanceTime only reads that clock and never advances it.
    if (!clock) {
        if (options_.headless) {
            auto s = std::make_unique<SteppedClock>(options_.frameStep);
            // Non-owning: clock_ takes the ownership below, so the pointer lives as long as the
            // engine.
            stepped_ = s.get();
            clock = std::move(s);
        } else {
            clock = std::make_unique<SystemClock>();
        }
    }
    clock_ = std::move(clock);
    // The first frame's delta is measured from here, not from the clock's zero.
    lastNow_ = clock_->Now();
    Time::Reset();
    Input::Reset();
    if (options_.seed) Random::SetSeed(*options_.seed);
    if (!options_.dataDir.empty()) {
        Files::SetDataDir(options_.dataDir);
        // Must follow SetDataDir, so that the preferences are loaded again after the folder has
        // changed.
        Prefs::Reload();
    }
    routines_ = std::make_unique<RoutineRunner>();
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    animators_ = std::make_unique<AnimatorSystem>();
    scene_ = std::make_unique<Scene>();
    g_engine = this;
}

Engine::~Engine() {
    // Runs while the systems and g_engine are still in place, so teardown code can reach them
    // through Current().
    scene_->Clear();
    tweens_->KillAll(false);
    routines_->StopAll();
    scene_.reset();
    // A newer engine may have taken the pointer over; it must not be cleared then.
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

// An exception derived from std::exception is logged and ends the build early; objects made before
// the throw are not removed here.
void Engine::BuildScene() {
    if (!builder_) return;
    Scene::BuildScope scope(*scene_);
    try {
        builder_(*scene_);
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()) + " while building the scene");
    }
}

void Engine::AdvanceTime() {
    if (stepped_) stepped_->Advance();
    double now = clock_->Now();
    // A clock that runs backwards gives 0, and a long stall gives maxDelta: with the default of
    // 1/3, a 2 s stall counts as 0.333 s. lastNow_ still takes the raw time, so the rest is
    // dropped, not made up later.
    double unscaled = std::clamp(now - lastNow_, 0.0, options_.maxDelta);
    lastNow_ = now;
    Time::State& t = Time::Mutable();
    t.unscaledDelta = unscaled;
    t.delta = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.delta;
    t.realtime = now;
}

void Engine::RunFixedSteps() {
    Time::State& t = Time::Mutable();
    t.fixedAccumulator += t.delta;
    double frameDelta = t.delta;
    int steps = 0;
    // Whole steps are taken from the accumulator and the remainder is kept: with a fixedDelta of
    // 0.02, a delta of 0.05 runs two steps and leaves 0.01. The 1e-9 lets a step run when rounding
    // leaves the sum a hair short.
    while (t.fixedAccumulator >= t.fixedDelta - 1e-9 && steps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDelta;
        t.fixedTime += t.fixedDelta;
        ++t.fixedSteps;
        ++steps;
        t.inFixed = true;
        t.delta = t.fixedDelta;  // deltaTime reads the fixed step inside FixedUpdate
        scene_->RunFixedUpdates();
        routines_->TickFixed();
        physics_->Step();
        t.inFixed = false;
        // Restored after each step, since the later phases of the frame need the frame's own
        // delta.
        t.delta = frameDelta;
    }
    // At the cap the backlog is dropped; otherwise the next frame would start with it and hit the
    // cap again.
    if (steps == kMaxFixedStepsPerFrame) t.fixedAccumulator = 0;
    stats_.fixedSteps = steps;
}

// The only place that orders the frame.
void Engine::Frame() {
    auto& ms = stats_.phaseMs;
    const bool measure = options_.measurePhases || presenter_;
    double start = measure ? NowMs() : 0.0, mark = start;
    // Charges the time since the previous call to the given phase, so each call must come right
    // after its phase's work.
    auto phase = [&](FramePhase p) {
        if (!measure) return;
        double now = NowMs();
        ms[static_cast<size_t>(p)] = now - mark;
        mark = now;
    };

    // 1. Input.
    if (presenter_) {
        presenter_->PollEvents();
        // The current frame still runs to its end; the stepping loops check quit_ before the next
        // one.
        if (presenter_->QuitRequested()) quit_ = true;
    }
    Input::BeginFrame();
    phase(FramePhase::Input);
    // 2. Time (the frame is counted here, so work done before the first frame is frame 0).
    ++Time::Mutable().frame;
    AdvanceTime();
    phase(FramePhase::Time);
    // 3. Fixed steps: FixedUpdate, fixed-step routines, trigger contacts.
    RunFixedSteps();
    phase(FramePhase::Fixed);
    // 4. Answers that service threads handed back, then Start for new components, then Update.
    MainThread::Pump();
    scene_->RunStartsAndUpdates();
    phase(FramePhase::Update);
    // 5. Routines waiting for a frame, a time or a condition.
    routines_->TickFrame();
    phase(FramePhase::Routines);
    // 6. Tweens.
    tweens_->Update(Time::Mutable().delta, Time::Mutable().unscaledDelta);
    phase(FramePhase::Tweens);
    // 7. Animators and their events.
    animators_->Update(Time::deltaTime());
    phase(FramePhase::Animators);
    // 8. LateUpdate.
    scene_->RunLateUpdates();
    phase(FramePhase::LateUpdate);
    // 9. Render.
    if (presenter_) presenter_->Render(*scene_);
    phase(FramePhase::Render);
    // 10. End of frame: destroy what was marked, rebuild on reload.
    scene_->ProcessDestroys();
    if (reloadRequested_) {
        // Cleared before the rebuild, so a ReloadScene call made by the builder is kept for the
        // end of the next frame.
        reloadRequested_ = false;
        tweens_->KillAll(false);
        scene_->ClearForReload();
        BuildScene();
    }
    phase(FramePhase::EndOfFrame);
    // Taken before Pace, so the sleep is not counted as work.
    if (measure) stats_.totalMs = NowMs() - start;
    if (presenter_) presenter_->Pace(Time::targetFrameRate());
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Frame();
}

void Engine::StepSeconds(double seconds) {
    double step = stepped_ ? stepped_->step() : options_.frameStep;
    // Rounds up to whole frames: at 1/60 s a step, 0.11 s is 6.6 and gives 7 frames. The 1e-9
    // keeps 0.1 s at 6 when the division lands just above it.
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
    StepFrames(frames);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames && !quit_; ++i) {
        Frame();
        if (predicate()) return true;
    }
    // Gives an answer even when no frame ran, as with maxFrames 0 or after a quit.
    return predicate();
}

}  // namespace platform
