// The scene's per-frame passes call only the components that are due (awake, active, enabled,
// not suspended), yet in the order and in the frames a walk over every component would: a
// component that comes back (activated, enabled, resumed) mid-pass is called in that pass exactly
// when its place in creation order has not been passed yet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

std::vector<std::string>* g_calls = nullptr;

struct Probe : Component {
    std::string tag;
    std::function<void()> onUpdate, onStart;
    void Note(const std::string& what) { g_calls->push_back(tag + ":" + what); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("Late"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Suspend() { SuspendUpdates(); }
    void Resume() { ResumeUpdates(); }
};

class FramePassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        g_calls = &calls;
    }
    void TearDown() override { g_calls = nullptr; }
    Probe* Make(const std::string& tag) {
        auto* p = engine.scene().Create(tag)->AddComponent<Probe>();
        p->tag = tag;
        return p;
    }
    // The Update calls of one frame (the other hooks left out).
    std::vector<std::string> UpdatesOfAFrame() {
        calls.clear();
        engine.Frame();
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.size() > 7 && c.compare(c.size() - 7, 7, ":Update") == 0) out.push_back(c);
        return out;
    }
    // The calls noted so far but the fixed steps (how many fall in a frame depends on the clock).
    std::vector<std::string> FrameHooks() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.find(":Fixed") == std::string::npos) out.push_back(c);
        return out;
    }
    std::vector<std::string> calls;
    Engine engine;
};

using Updates = std::vector<std::string>;

// a, b, c in creation order; b leaves (deactivated, disabled or suspended) and, in a later frame,
// is brought back from inside the Update of a (before b's place) or of c (after it).
TEST_F(FramePassesTest, AComponentBroughtBackMidPassIsCalledThereOnlyWhenItsPlaceIsAhead) {
    struct Case {
        const char* how;
        std::function<void(Probe*)> leave, back;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](Probe* b) { b->gameObject()->SetActive(false); },
         [](Probe* b) { b->gameObject()->SetActive(true); }},
        {"disabled", [](Probe* b) { b->SetEnabled(false); }, [](Probe* b) { b->SetEnabled(true); }},
        {"suspended", [](Probe* b) { b->Suspend(); }, [](Probe* b) { b->Resume(); }},
    };
    for (const Case& k : cases) {
        for (bool fromA : {true, false}) {
            SCOPED_TRACE(std::string(k.how) + (fromA ? ", back from a" : ", back from c"));
            engine.scene().Clear();
            Probe* a = Make("a");
            Probe* b = Make("b");
            Probe* c = Make("c");
            EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "b:Update", "c:Update"}));
            k.leave(b);
            EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "c:Update"}));
            EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "c:Update"}));  // left its lists
            bool brought = false;
            (fromA ? a : c)->onUpdate = [&] {
                if (!brought) k.back(b);
                brought = true;
            };
            if (fromA) EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "b:Update", "c:Update"}));
            else EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "c:Update"}));
            // From then on at its place.
            EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "b:Update", "c:Update"}));
        }
    }
}

// Leaving and coming back within one frame (before the lists are tidied) neither loses the
// component nor lists it twice.
TEST_F(FramePassesTest, LeavingAndComingBackInOneFrameCallsOnceAtItsPlace) {
    Probe* a = Make("a");
    Probe* b = Make("b");
    Make("c");
    engine.Frame();
    a->onUpdate = [&] {
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        b->Suspend();
        b->Resume();
        b->SetEnabled(false);
        b->SetEnabled(true);
    };
    EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "b:Update", "c:Update"}));
    a->onUpdate = nullptr;
    EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "b:Update", "c:Update"}));
}

// Suspended components miss Update, LateUpdate and FixedUpdate alike, and Start still comes
// when one is suspended before it started; resumed, all three come back.
TEST_F(FramePassesTest, SuspendedComponentsMissEveryPerFrameHookButStart) {
    Probe* p = Make("p");
    p->Suspend();
    calls.clear();
    engine.StepSeconds(0.1);  // several fixed steps too
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Start"}));
    p->Resume();
    calls.clear();
    engine.StepSeconds(0.05);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p:Update"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p:Late"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p:Fixed"), calls.end());
}

// A component woken by another's Start starts in the same pass when it comes later in creation
// order, in the next frame when it comes earlier (as the walk over every component gave).
TEST_F(FramePassesTest, AComponentActivatedByAStartStartsAtItsPlace) {
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "woken one made earlier" : "woken one made later");
        engine.scene().Clear();
        Probe* first = Make("x");
        Probe* second = Make("y");
        Probe* woken = earlier ? first : second;
        Probe* waker = earlier ? second : first;
        woken->gameObject()->SetActive(false);
        waker->onStart = [&] { woken->gameObject()->SetActive(true); };
        calls.clear();
        engine.Frame();
        const std::string w = woken->tag, k = waker->tag;
        if (earlier) {
            EXPECT_EQ(FrameHooks(), (std::vector<std::string>{k + ":Start", k + ":Update", k + ":Late"}));
        } else {
            EXPECT_EQ(FrameHooks(), (std::vector<std::string>{k + ":Start", w + ":Start", k + ":Update", w + ":Update",
                                                              k + ":Late", w + ":Late"}));
        }
        calls.clear();
        engine.Frame();
        if (earlier) {
            EXPECT_EQ(FrameHooks(), (std::vector<std::string>{w + ":Start", w + ":Update", k + ":Update", w + ":Late",
                                                              k + ":Late"}));
        }
    }
}

// A hook that throws is logged with the component and the pass goes on with the next one,
// also when the thrower brought another component back ahead of itself first.
TEST_F(FramePassesTest, AThrowingHookLeavesTheRestOfThePassInOrder) {
    LogCapture log;
    Probe* a = Make("a");
    Probe* b = Make("b");
    Probe* c = Make("c");
    engine.Frame();
    c->Suspend();
    engine.Frame();
    a->onUpdate = [&] {
        c->Resume();
        throw std::runtime_error("kaput");
    };
    EXPECT_EQ(UpdatesOfAFrame(), (Updates{"a:Update", "b:Update", "c:Update"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "kaput in a ("));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, ".Update"));
    (void)b;
}

}  // namespace
