/*
 * Runs animators on small JSON controllers and checks when events fire, how states follow one
 * another and what survives a handler that interferes. A test usually builds an object through the
 * fixture, moves time with direct advances or whole engine frames, and then reads the names its
 * sink recorded. Direct advances pick exact step lengths, while engine frames also cover
 * activation, enabling and deferred destruction. Each test gets a fresh engine, but the assets
 * folder and the asset caches are global, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <array>

#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

using namespace platform;

namespace {

// Counts the events that reach it, and may react to one.
struct EventSink : Component {
    // Names in order of delivery. The list is not cleared between steps, so tests compare its size
    // before and after or check running totals.
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;
    void OnAnimationEvent(const std::string& name) override {
        // The name is stored before the handler runs, so an event counts even when its handler
        // switches state or destroys something.
        events.push_back(name);
        // Calling an empty std::function would throw, and most sinks have no handler.
        if (onEvent) onEvent(name);
    }
};

// Attack hits at 0.5 of 0.8 s, so at 0.4 s, a time many tests below rely on. Skill hands over to
// Attack, whereas Die and Combo neither loop nor name a successor. Just one transition has a
// "from"; the others apply from whichever state is current. The order of the states matters too,
// because the asset test expects Skill at index 3.
const char* kUnitController = R"({
  "defaultState": "Idle",
  "parameters": { "stage": 0 },
  "states": [
    { "name": "Idle",   "length": 1.0, "loop": true },
    { "name": "Run",    "length": 0.6, "loop": true },
    { "name": "Attack", "length": 0.8, "loop": true, "events": [ { "name": "OnAttack", "normalizedTime": 0.5 } ] },
    { "name": "Skill",  "length": 0.5, "next": "Attack", "events": [ { "name": "OnSkill", "time": 0.3 } ] },
    { "name": "Die",    "length": 1.0 },
    { "name": "Victory","length": 1.0, "loop": true },
    { "name": "Combo",  "length": 1.0, "events": [ { "name": "First", "time": 0.2 }, { "name": "Second", "time": 0.4 } ] }
  ],
  "transitions": [
    { "parameter": "stage", "equals": 1, "to": "Run" },
    { "parameter": "stage", "equals": 2, "to": "Attack", "duration": 0.2 },
    { "parameter": "stage", "equals": 5, "to": "Die" },
    { "from": "Die", "parameter": "stage", "equals": 0, "to": "Idle" }
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }

    // The scene owns the object and both components, so the returned pointer and the sink are
    // valid only until the object or the component is destroyed. The sink sits on the same object
    // because events go to the animator's own object.
    Animator* Make(const std::shared_ptr<const AnimatorController>& c, EventSink** sink = nullptr) {
        GameObject* go = engine.scene().Create("model");
        auto* a = go->AddComponent<Animator>(c);
        auto* s = go->AddComponent<EventSink>();
        if (sink) *sink = s;
        return a;
    }

    Engine engine;
    // Shared and const, so several animators in one test can run from the same controller.
    std::shared_ptr<const AnimatorController> unit = AnimatorController::FromJson(kUnitController, "unit");
};

TEST_F(AnimatorTest, EventsFireOnceAtEachCrossing) {
    struct Case {
        const char* name;
        bool loop;
        double length;
        const char* eventTime;  // JSON member of the event
        float speed;
        std::vector<float> steps;
        // Expected number of events for the step at the same index in steps; both lists must have
        // the same length.
        std::vector<int> firedPerStep;
    };
    // An event fires when the clock reaches its time, not only when it passes it. In the long-step
    // case, 2.0 s of a 0.5 s loop cross 0.25, 0.75, 1.25 and 1.75, giving four events. With an
    // event at time 0, a first step of zero length already fires it, and the wrap at 1.0 fires it
    // again. At speed 2, steps of 0.2 and 0.05 bring the clip to 0.4 and then 0.5.
    const Case cases[] = {
        {"once at its time", false, 1.0, "\"normalizedTime\": 0.5", 1, {0.4f, 0.1f, 0.5f, 1.0f}, {0, 1, 0, 0}},
        {"every cycle of a loop", true, 1.0, "\"normalizedTime\": 0.5", 1, {0.25f, 0.5f, 0.5f, 0.5f}, {0, 1, 0, 1}},
        {"several cycles in one long step", true, 0.5, "\"time\": 0.25", 1, {2.0f, 0.1f}, {4, 0}},
        {"at time 0 on entry and each wrap", true, 1.0, "\"time\": 0", 1, {0.f, 0.5f, 0.5f, 0.5f}, {1, 0, 1, 0}},
        {"at the very end of a clip", false, 1.0, "\"normalizedTime\": 1.0", 1, {0.9f, 0.2f, 1.0f}, {0, 1, 0}},
        {"state speed scales clip time", false, 1.0, "\"time\": 0.5", 2, {0.2f, 0.05f}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = std::string(R"({"states":[{"name":"S","length":)") + std::to_string(c.length) +
                           ",\"loop\":" + (c.loop ? "true" : "false") + ",\"speed\":" + std::to_string(c.speed) +
                           ",\"events\":[{\"name\":\"Hit\"," + c.eventTime + "}]}]}";
        auto controller = AnimatorController::FromJson(json, c.name);
        // A rejected controller comes back empty, not null, so a mistake in the assembled JSON
        // stops here instead of showing up as missing events.
        ASSERT_FALSE(controller->empty());
        EventSink* sink = nullptr;
        Animator* a = Make(controller, &sink);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            size_t before = sink->events.size();
            a->Advance(c.steps[i]);
            EXPECT_EQ(static_cast<int>(sink->events.size() - before), c.firedPerStep[i]) << "step " << i;
        }
    }
}

TEST_F(AnimatorTest, EngineFramesAdvanceAndDeliverToEnabledComponentsOfTheObjectOnly) {
    EventSink* sink = nullptr;
    Animator* a = Make(unit, &sink);
    // One sink is disabled on the same object and another is enabled on a different object;
    // neither may receive anything.
    auto* disabled = a->gameObject()->AddComponent<EventSink>();
    disabled->SetEnabled(false);
    auto* elsewhere = engine.scene().Create("other")->AddComponent<EventSink>();
    a->Play("Attack");
    // 0.8 s cycle, hit at 0.4 s: 24 frames of 1/60 s reach 0.4, 120 frames cross 0.4, 1.2 and 2.0.
    engine.StepFrames(23);
    EXPECT_TRUE(sink->events.empty());
    engine.StepFrames(1);
    EXPECT_EQ(sink->events, std::vector<std::string>{"OnAttack"});
    engine.StepFrames(96);
    EXPECT_EQ(sink->events.size(), 3u);
    // 120 frames make 2.0 s, and 2.0 / 0.8 = 2.5: two finished loops and half of a third. The
    // tolerance covers the rounding of the summed frame times.
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_EQ(a->loopCount(), 2);
    EXPECT_TRUE(disabled->events.empty());
    EXPECT_TRUE(elsewhere->events.empty());

    // An inactive object's animator stands still; enabling it again starts the default state.
    a->gameObject()->SetActive(false);
    // One more second would take the clock from 2.0 to 3.0 and across the hit at 2.8, so a running
    // animator would add a fourth event.
    engine.StepFrames(60);
    EXPECT_EQ(sink->events.size(), 3u);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.0);
}

// Most steps only move the clock (no event or transition due); the animator then skips its full
// advance. Beside a twin whose parameters change before every step (an unused one, so it takes the
// full advance each time), it must fire the same events and keep the same state and clock to the
// bit, through loops, ended clips, fades, transitions, plays and speed changes from handlers.
TEST_F(AnimatorTest, QuietStepsMatchFullAdvancesToTheBit) {
    EventSink* quietSink = nullptr;
    EventSink* fullSink = nullptr;
    Animator* quiet = Make(unit, &quietSink);
    Animator* full = Make(unit, &fullSink);
    for (auto [a, sink] : {std::pair{quiet, quietSink}, std::pair{full, fullSink}})
        sink->onEvent = [a = a](const std::string& name) {
            // Each twin changes its own speed from inside its own advance. Any speed other than 1
            // goes back to 1, including the 0.5 and 2 set by the walk.
            if (name == "OnAttack") a->speed = a->speed == 1.f ? 1.5f : 1.f;
        };
    // The standard fixes the output of mt19937 for a given seed, so the walk is the same on every
    // platform.
    std::mt19937 rng(7);
    const float steps[] = {0.f, 1e-4f, 1.f / 60, 0.02f, 0.1f, 0.4f, 0.8f, 2.5f};
    const char* plays[] = {"Attack", "Skill", "Combo", "Die", "Victory"};
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        // About 4 % of the steps change the stage, 3 % play a state and 2 % set the speed. The
        // rest only advance, which leaves long quiet stretches for the shortcut.
        const unsigned roll = rng() % 100;
        if (roll < 4) {
            const int stage = std::array{0, 1, 2, 5}[rng() % 4];
            quiet->SetInteger("stage", stage);
            full->SetInteger("stage", stage);
        } else if (roll < 7) {
            const char* state = plays[rng() % std::size(plays)];
            quiet->Play(state);
            full->Play(state);
        } else if (roll < 9) {
            const float speed = std::array{0.f, 0.5f, 1.f, 2.f}[rng() % 4];
            quiet->speed = full->speed = speed;
        }
        // Drawn once and given to both twins. The lengths run from zero to 2.5 s, longer than any
        // clip here, so one step can span several cycles.
        const float dt = steps[rng() % std::size(steps)];
        full->SetInteger("unused", i);
        quiet->Advance(dt);
        full->Advance(dt);
        // These comparisons are exact on purpose, as a tolerance would hide drift. Stopping at the
        // first difference leaves its step number in the trace.
        ASSERT_EQ(quietSink->events, fullSink->events);
        ASSERT_EQ(quiet->currentStateName(), full->currentStateName());
        ASSERT_EQ(quiet->stateTime(), full->stateTime());
        ASSERT_EQ(quiet->previousStateName(), full->previousStateName());
        ASSERT_EQ(quiet->blendWeight(), full->blendWeight());
    }
    EXPECT_GT(quietSink->events.size(), 100u);  // the walk went through many events
}

TEST_F(AnimatorTest, PlayRestartsTheStateAtOnce) {
    EventSink* sink = nullptr;
    Animator* a = Make(unit, &sink);
    a->Play("Attack");
    a->Advance(0.6f);  // past the hit at 0.4
    ASSERT_EQ(sink->events.size(), 1u);
    // Playing the state that is already current restarts it instead of being ignored.
    a->Play("Attack");
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
    a->Advance(0.4f);
    EXPECT_EQ(sink->events.size(), 2u);  // the restarted clip hits again

    // Played before its object first wakes (as a prefab build does): kept.
    GameObject* sleeping = engine.scene().Create("sleeping");
    sleeping->SetActive(false);
    auto* b = sleeping->AddComponent<Animator>(unit);
    // Waking normally starts the default state, Idle, which must not replace a state chosen
    // earlier.
    b->Play("Victory");
    sleeping->SetActive(true);
    EXPECT_EQ(b->currentStateName(), "Victory");

    // Unknown states are reported and change nothing.
    LogCapture log;
    a->Play("Dance");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dance"));
    EXPECT_EQ(a->currentStateName(), "Attack");
}

TEST_F(AnimatorTest, PlayFromAnEventHandlerStopsTheOldStatesRemainingEvents) {
    EventSink* sink = nullptr;
    Animator* a = Make(unit, &sink);
    sink->onEvent = [a](const std::string& name) {
        if (name == "First") a->Play("Idle");
    };
    a->Play("Combo");
    // After the handler switches to Idle, the rest of the step is dropped: Second does not fire
    // and Idle starts at exactly 0.
    a->Advance(1.0f);  // crosses both 0.2 and 0.4
    EXPECT_EQ(sink->events, std::vector<std::string>{"First"});
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.0);
}

TEST_F(AnimatorTest, IntegerParameterSelectsStatesThroughTransitions) {
    EventSink* sink = nullptr;
    Animator* a = Make(unit, &sink);
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->SetInteger("stage", 2);
    EXPECT_EQ(a->GetInteger("stage"), 2);
    EXPECT_EQ(a->currentStateName(), "Idle");  // taken on the next advance
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_EQ(a->previousStateName(), "Idle");
    // The fade lasts 0.2 s, so a step of 0.1 s leaves it half done.
    EXPECT_NEAR(a->blendWeight(), 0.5f, 1e-5f);
    // The transition does not restart its own target: the loop keeps running and hits once per cycle.
    for (int i = 0; i < 16; ++i) a->Advance(0.1f);  // clip time 1.7: hits at 0.4 and 1.2
    EXPECT_EQ(sink->events.size(), 2u);
    EXPECT_FLOAT_EQ(a->blendWeight(), 1.f);

    a->SetInteger("stage", 5);
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Die");
    // "from" restricts a transition to one state: stage 0 leaves Die for Idle, but not Run.
    a->SetInteger("stage", 1);
    // The transition to Run has no "from", so it can leave Die as well.
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Run");
    a->SetInteger("stage", 0);
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_EQ(a->GetInteger("unknown"), 0);
}

TEST_F(AnimatorTest, NonLoopingStateGoesOnToNextWithTheRestOfTheStep) {
    EventSink* sink = nullptr;
    Animator* a = Make(unit, &sink);
    a->Play("Skill");
    a->Advance(1.0f);  // Skill ends at 0.5; 0.5 s of Attack follow, crossing its hit at 0.4
    EXPECT_EQ(sink->events, (std::vector<std::string>{"OnSkill", "OnAttack"}));
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_NEAR(a->stateTime(), 0.5, 1e-6);

    a->Play("Combo");
    // Far beyond the end, the normalized time stays at 1 instead of growing to 5.
    a->Advance(5.f);
    EXPECT_EQ(a->currentStateName(), "Combo");  // no "next": holds the last pose
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.f);
}

TEST_F(AnimatorTest, HandlerMayDestroyTheAnimatorOrItsObject) {
    Scene* scene = &engine.scene();
    // The animator itself, freed at once inside the first event of a step that crosses two.
    EventSink* sink = nullptr;
    Animator* a = Make(unit, &sink);
    // The cast selects the destruction of the component alone, so the object and its sink live on
    // and can still be read. The pointer a must not be used after this step.
    sink->onEvent = [scene, a](const std::string&) { scene->Destroy(static_cast<Component*>(a)); };
    a->Play("Combo");
    a->Advance(1.f);
    EXPECT_EQ(sink->events, std::vector<std::string>{"First"});
    EXPECT_EQ(engine.animators().count(), 0u);
    engine.StepFrames(60);
    EXPECT_EQ(sink->events.size(), 1u);

    // The whole object, destroyed at the end of the frame of the first event.
    Animator* b = Make(unit, &sink);
    // The sink goes away together with the object, so the result is read through this reference,
    // which turns false once the object is gone.
    Ref<GameObject> object(b->gameObject());
    sink->onEvent = [scene, object](const std::string&) { scene->Destroy(object.get()); };
    b->Play("Combo");
    engine.StepFrames(60);
    EXPECT_FALSE(object);
    EXPECT_EQ(engine.animators().count(), 0u);
}

TEST_F(AnimatorTest, InvalidControllersAreReportedAndEmpty) {
    struct Case {
        const char* json;
        // Text that must appear somewhere in the logged error, next to the source name given to
        // FromJson.
        const char* message;
    };
    const Case cases[] = {
        {"{ not json", "invalid"},
        {"[]", "object"},
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A", "length": 0}]})", "length"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "A"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "twice"},
        {R"({"states": [{"name": "A", "events": [{"name": "E", "time": 2}]}]})", "outside"},
        {R"({"states": [{"name": "A"}], "transitions": [{"parameter": "p", "equals": 1, "to": "B"}]})", "unknown state 'B'"},
        {R"({"states": [{"name": "A", "next": "Z"}]})", "'Z'"},
        {R"({"states": [{"name": "A"}], "parameters": {"p": 1.5}})", "integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        auto controller = AnimatorController::FromJson(c.json, "bad.json");
        EXPECT_TRUE(controller->empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    // An animator on an empty controller is inert.
    Animator* a = Make(AnimatorController::FromJson("{", "bad.json"));
    a->Advance(1.f);
    a->Play("Idle");
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
}

TEST_F(AnimatorTest, AssetsLoadOnceByPathAndMissingOnesReadAsEmptyOrNone) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("anim-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Animators");
    std::string oldAssets = Files::AssetsDir();
    Files::SetAssetsDir(dir.string());
    ASSERT_TRUE(Files::WriteAtomic((dir / "Animators/unit.json").string(), kUnitController));
    // Both caches must forget earlier entries, otherwise a path loaded before could hide the file
    // just written.
    AnimatorController::ClearCache();
    Resources::Clear();

    auto first = AnimatorController::LoadFromAsset("Animators/unit.json");
    EXPECT_EQ(first->FindState("Skill"), 3);
    // Compares pointers: a second load must return the same controller, not an equal copy.
    EXPECT_EQ(AnimatorController::LoadFromAsset("Animators/unit.json"), first);
    EXPECT_EQ(Resources::Get<const AnimatorController>("Animators/unit.json"), first);
    {
        LogCapture log;
        // A missing file is silent and null through Resources, but LoadFromAsset logs an error and
        // returns an empty controller.
        EXPECT_EQ(Resources::Get<const AnimatorController>("Animators/none.json"), nullptr);
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_TRUE(AnimatorController::LoadFromAsset("Animators/none.json")->empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Animators/none.json"));
    }
    Files::SetAssetsDir(oldAssets);
    // Drops what was loaded from the temporary folder, so that later tests do not find it under
    // the same paths.
    AnimatorController::ClearCache();
    Resources::Clear();
    fs::remove_all(dir);
}

}  // namespace
