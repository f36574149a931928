/*
 * Plays tweens through an engine that advances by fixed frames and compares the animated values
 * with figures worked out from duration, ease and elapsed frames. The tests attach tweens to local
 * floats or scene transforms, step the engine, then read the values and the counters raised by
 * callbacks. The engine in the fixture is the shared state: it is built anew for each test, and
 * tweens made through the static Tweens calls move only when it is stepped or when they are killed
 * with completion.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    // Both lambdas keep the raw pointer, so the float must outlive the last update of the tween.
    TweenPtr FloatTo(float* v, float end, float dur) {
        return Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, end, dur);
    }
    // At 0.05 s a frame, twenty frames make a second; the frame counts below rest on this.
    Engine engine{EngineOptions{.frameStep = 0.05}};
};

TEST_F(TweenTest, EndpointsAreExactAndCompleteFiresOnce) {
    float v = 2.f;
    int completes = 0;
    FloatTo(&v, 10.f, 0.5f)->SetEase(Ease::InExpo)->OnComplete([&] { ++completes; });
    engine.Frame();
    EXPECT_GT(v, 2.f - 1e-6f);
    // One second is twice the duration: the surplus must neither overshoot 10 nor complete the
    // tween again.
    engine.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(v, 10.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0.f;
    FloatTo(&v, 1.f, 1.f);
    engine.StepFrames(10);  // half way
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayThenStartValueIsTakenAtStart) {
    float v = 0.f;
    FloatTo(&v, 1.f, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    engine.StepFrames(5);
    v = 0.5f;  // changed during the delay: the tween starts from here
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(v, 0.5f);
    engine.StepFrames(5);
    // Half of the 0.5 s run has passed since the delay ended: 0.5 + (1 - 0.5) * 0.5 = 0.75. A
    // start value taken at creation would give 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheParityPutsThem) {
    struct Case { int loops; float end; };
    for (Case c : {Case{2, 0.f}, Case{3, 1.f}}) {
        float v = 0.f;
        FloatTo(&v, 1.f, 0.2f)->SetLoops(c.loops, LoopType::Yoyo)->SetEase(Ease::Linear);
        engine.StepFrames(2);
        EXPECT_NEAR(v, 0.5f, 1e-4f);
        // A loop lasts four frames, so frame six is half way through the second one.
        engine.StepFrames(4);  // inside the second loop, going back
        EXPECT_NEAR(v, 0.5f, 1e-4f) << c.loops;
        engine.StepSeconds(1.0);
        EXPECT_FLOAT_EQ(v, c.end) << c.loops;
    }
}

TEST_F(TweenTest, SpeedBasedDurationComesFromDistance) {
    GameObject* go = engine.scene().Create("mover");
    TweenPtr t = Tweens::Move(&go->transform(), {10, 0, 0}, 20.f)->SetSpeedBased()->SetEase(Ease::Linear);
    engine.Frame();
    // The third argument is read as units per second: 10 units at 20 per second take 0.5 s, which
    // is ten frames.
    EXPECT_FLOAT_EQ(t->Duration(), 0.5f);
    engine.StepFrames(9);
    EXPECT_NEAR(go->transform().position().x, 10.f, 1e-4f);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    float a = 0.f, b = 0.f;
    int aDone = 0, bDone = 0;
    TweenPtr ta = FloatTo(&a, 1.f, 1.f)->OnComplete([&] { ++aDone; });
    TweenPtr tb = FloatTo(&b, 1.f, 1.f)->OnComplete([&] { ++bDone; });
    engine.StepFrames(2);
    ta->Kill(false);
    tb->Kill(true);
    float aAtKill = a;
    // Twenty frames cover the whole duration, so a tween that survived its kill would show up as a
    // changed value or a second completion.
    engine.StepFrames(20);
    EXPECT_FLOAT_EQ(a, aAtKill);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, UnscaledTweensRunUnderTimeScaleZero) {
    float scaled = 0.f, unscaled = 0.f;
    FloatTo(&scaled, 1.f, 0.5f);
    FloatTo(&unscaled, 1.f, 0.5f)->SetUpdate(true);
    Time::SetTimeScale(0.f);
    engine.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
}

TEST_F(TweenTest, SequenceTimingWithJoinIntervalAndCallback) {
    float a = 0.f, b = 0.f;
    std::vector<std::pair<std::string, int64_t>> events;
    SequencePtr s = Tweens::NewSequence();
    s->Append(FloatTo(&a, 1.f, 0.2f)->SetEase(Ease::Linear));
    s->Join(FloatTo(&b, 1.f, 0.4f)->SetEase(Ease::Linear));
    // The interval follows the longer of the joined tweens: b ends at 0.4 s, so the callback falls
    // at 0.5 s.
    s->AppendInterval(0.1f);
    s->AppendCallback([&] { events.push_back({"cb", Time::frameCount()}); });
    s->OnComplete([&] { events.push_back({"done", Time::frameCount()}); });
    engine.StepFrames(2);  // t = 0.1
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.25f, 1e-4f);
    engine.StepFrames(6);  // t = 0.4
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_TRUE(events.empty());
    engine.StepFrames(2);  // t = 0.5: the callback and the end
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "cb");
    EXPECT_EQ(events[1].first, "done");
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndKillByTarget) {
    GameObject* go = engine.scene().Create("t");
    int completes = 0;
    Tweens::Scale(&go->transform(), 2.f, 1.f)->OnComplete([&] { ++completes; });
    GameObject* other = engine.scene().Create("o");
    Tweens::Move(&other->transform(), {5, 0, 0}, 1.f);
    engine.Frame();
    engine.scene().Destroy(go);
    // The return value counts the tweens killed, and completing puts the transform at its end
    // value at once.
    EXPECT_EQ(Tweens::Kill(&other->transform(), true), 1);
    EXPECT_FLOAT_EQ(other->transform().position().x, 5.f);
    engine.StepSeconds(2.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllFromACallbackInsideTheUpdate) {
    float a = 0.f, b = 0.f;
    int killed = 0;
    // OnUpdate runs after the value is written, so a has moved by the time everything is killed,
    // including the tween whose callback is running.
    FloatTo(&a, 1.f, 1.f)->OnUpdate([] { Tweens::KillAll(false); })->OnKill([&] { ++killed; });
    FloatTo(&b, 1.f, 1.f)->OnKill([&] { ++killed; });
    engine.Frame();
    EXPECT_GT(a, 0.f);          // the first one moved once, then killed every tween
    EXPECT_EQ(b, 0.f);          // the second was killed before its turn came
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
    float c = 0.f;
    FloatTo(&c, 1.f, 0.1f)->SetEase(Ease::Linear);
    engine.StepSeconds(0.2);
    EXPECT_EQ(c, 1.f);  // the manager runs on as before
}

}  // namespace
