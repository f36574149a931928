#pragma once
// Game time (scaled), unscaled time, real time, fixed step and frame count.
// The engine owns the clock and updates these values once per frame; headless
// runs and tests step a fixed delta, so every kind of time is deterministic.
#include <cstdint>

namespace platform {

struct TimeState {
    double delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    double fixedDelta = 0.02, fixedTime = 0, fixedAccumulator = 0;
    float timeScale = 1.f;
    int64_t frame = 0, fixedSteps = 0;
    bool inFixed = false;
    int targetFrameRate = -1;
};

class Time {
public:
    static float deltaTime() { return static_cast<float>(s_.delta); }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDelta); }
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static double realtimeAsDouble() { return s_.realtime; }
    static float fixedDeltaTime() { return static_cast<float>(s_.fixedDelta); }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.f ? 0.f : scale; }
    static int64_t frameCount() { return s_.frame; }
    static int64_t fixedStepCount() { return s_.fixedSteps; }
    static bool inFixedStep() { return s_.inFixed; }
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

    using State = TimeState;
    // For the engine only.
    static State& Mutable() { return s_; }
    static void Reset() { s_ = State{}; }

private:
    static inline State s_{};
};

// Where the engine reads real time from; headless runs use a stepped clock.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the clock started.
    virtual double Now() = 0;
};

class SteppedClock : public IClock {
public:
    explicit SteppedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void Advance() { now_ += step_; }
    void Advance(double seconds) { now_ += seconds; }
    double step() const { return step_; }
    void SetStep(double s) { step_ = s; }

private:
    double step_;
    double now_ = 0;
};

class SystemClock : public IClock {
public:
    SystemClock();
    double Now() override;

private:
    int64_t start_;
};

}  // namespace platform
