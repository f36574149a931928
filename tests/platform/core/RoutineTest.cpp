/*
 * Drives coroutines through an engine stepped by hand and checks when each part of them runs.
 * StartRoutine runs a body up to its first wait and the engine's frames resume it, so the tests
 * step frames or seconds between checks. The routines report through pointers to a Trace or
 * counter owned by the test, which must stay alive for as long as frames are stepped.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

struct Host : Component {};

struct Trace {
    std::vector<std::string> steps;
    void Add(const std::string& s) { steps.push_back(s); }
};

// The wait is passed as a plain function pointer, so one body serves both game time and real time.
Routine WaitsOnce(Trace* t, Wait (*make)(float), float seconds) {
    t->Add("begin");
    co_await make(seconds);
    t->Add("end@" + std::to_string(Time::frameCount()));
}

Routine Child(Trace* t) {
    t->Add("child-begin");
    co_await WaitFrame();
    t->Add("child-end");
}

Routine InstantChild(Trace* t) {
    t->Add("instant");
    co_return;
}

Routine Parent(Trace* t) {
    t->Add("parent-begin");
    co_await InstantChild(t);
    t->Add("after-instant");
    co_await Child(t);
    t->Add("parent-end");
}

Routine Throws(Trace* t) {
    t->Add("before");
    co_await WaitFrame();
    throw std::runtime_error("routine failed");
}

Routine ParentOfThrower(Trace* t) {
    try {
        co_await Throws(t);
    } catch (const std::exception& e) {
        t->Add(std::string("caught ") + e.what());
    }
}

Routine UntilFlag(Trace* t, bool* flag) {
    // The flag is read through its pointer at each check, so a change the test makes between
    // frames is seen.
    co_await WaitUntil([flag] { return *flag; });
    t->Add("flag");
}

Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await WaitFrame();
    }
}

Routine Fixed(int* ticks) {
    for (;;) {
        // Waits before counting, so starting it adds nothing, unlike Forever, which counts one at
        // once.
        co_await WaitFixed();
        ++*ticks;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); host = engine.scene().Create("host")->AddComponent<Host>(); }
    Engine engine;
    Host* host = nullptr;
    Trace trace;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesLater) {
    host->StartRoutine(WaitsOnce(&trace, WaitSeconds, 0.1f));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    engine.StepFrames(6);  // 0.1 s at 60 fps
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "end@6"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Trace real;
    host->StartRoutine(WaitsOnce(&trace, WaitSeconds, 0.5f));
    host->StartRoutine(WaitsOnce(&real, WaitRealtime, 0.5f));
    int fixedTicks = 0;
    host->StartRoutine(Fixed(&fixedTicks));
    Time::SetTimeScale(0.f);
    // Two seconds outlast the 0.5 s wait in real time only; the game-time trace still holds just
    // "begin".
    engine.StepSeconds(2.0);
    EXPECT_EQ(trace.steps.size(), 1u);
    EXPECT_EQ(real.steps.size(), 2u);
    EXPECT_EQ(fixedTicks, 0);
    Time::SetTimeScale(1.f);
    engine.StepSeconds(0.55);
    EXPECT_EQ(trace.steps.size(), 2u);
    EXPECT_GE(fixedTicks, 25);
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndResumeTheParent) {
    host->StartRoutine(Parent(&trace));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent-begin", "instant", "after-instant", "child-begin"}));
    // One frame is enough: the child's end hands control back to the parent within the same frame.
    engine.Frame();
    EXPECT_EQ(trace.steps.back(), "parent-end");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    int ticks = 0;
    host->StartRoutine(Forever(&ticks));
    RoutineHandle failing = host->StartRoutine(Throws(&trace));
    engine.StepFrames(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    // One count at the start plus one for each of three frames: the failure beside it cost this
    // routine nothing.
    EXPECT_EQ(ticks, 4);
    // A parent may catch what a nested routine threw.
    Trace nested;
    host->StartRoutine(ParentOfThrower(&nested));
    engine.StepFrames(2);
    EXPECT_EQ(nested.steps.back(), "caught routine failed");
}

TEST_F(RoutineTest, PredicateWaitsAndStopByHandle) {
    bool flag = false;
    RoutineHandle h = host->StartRoutine(UntilFlag(&trace, &flag));
    engine.StepFrames(5);
    EXPECT_TRUE(trace.steps.empty());
    flag = true;
    engine.Frame();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"flag"}));
    EXPECT_FALSE(h.IsRunning());

    int ticks = 0;
    RoutineHandle forever = host->StartRoutine(Forever(&ticks));
    engine.StepFrames(2);
    host->StopRoutine(forever);
    engine.StepFrames(5);
    // One count at the start and two from frames; the five frames after the stop add none.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(forever.IsRunning());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Forever(&a));
    auto* other = engine.scene().Create("other")->AddComponent<Host>();
    RoutineHandle hb = other->StartRoutine(Forever(&b));
    host->gameObject()->SetActive(false);
    engine.scene().Destroy(other->gameObject());
    engine.StepFrames(3);
    EXPECT_EQ(a, 1);
    // The bound leaves room for one resume after Destroy, so the test does not fix whether
    // destruction takes effect at once.
    EXPECT_LE(b, 2);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
    host->gameObject()->SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(a, 1);  // not restarted
}

TEST_F(RoutineTest, WaitForTweenEnd) {
    float v = 0;
    TweenPtr t = Tweens::To([&v] { return v; }, [&v](const float& x) { v = x; }, 1.f, 0.25f);
    // The lambda captures nothing because its closure is gone after this statement while the
    // coroutine is still suspended; parameters are copied into the coroutine's own frame.
    host->StartRoutine([](Trace* tr, TweenPtr tw) -> Routine {
        co_await WaitTween(tw);
        tr->Add("tween-done");
    }(&trace, t));
    // 0.2 s falls short of the 0.25 s tween, and the next 0.1 s carries it past the end.
    engine.StepSeconds(0.2);
    EXPECT_TRUE(trace.steps.empty());
    engine.StepSeconds(0.1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"tween-done"}));
    EXPECT_FLOAT_EQ(v, 1.f);
}

}  // namespace
