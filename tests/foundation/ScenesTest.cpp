#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ExtensionMethods.h"
#include "foundation/Singleton.h"
#include "foundation/SwapImageToggleBase.h"
#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace Tessera;
using namespace Tessera::ExtensionMethods;
using platform::LogLevel;

namespace {

class TestManager : public Singleton<TestManager> {
public:
    static inline int setUps = 0;
    void Awake() override {
        Singleton::Awake();
        if (!IsDuplicate()) ++setUps;
    }
};

// A manager that skips the registration: reached only through the scene lookup.
class LazyManager : public Singleton<LazyManager> {
public:
    void Awake() override {}
};

class Service : public PersistentSingleton<Service>, public ICanInit {
public:
    static inline int inits = 0;
    void Init() override { ++inits; }
};

class Owner : public platform::Component {};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetQuiet(true); }
    template <class T> T* Make(const std::string& name, platform::Transform* parent = nullptr) {
        return engine.scene().Create(name, parent)->AddComponent<T>();
    }
    double Now() const { return std::round(platform::Time::timeAsDouble() * 100.0) / 100.0; }
    platform::Engine engine;
};

TEST_F(SceneFixture, SecondSingletonRemovesItselfAndNamesTheType) {
    EXPECT_EQ(TestManager::I(), nullptr);
    TestManager::setUps = 0;
    TestManager* first = Make<TestManager>("first");
    EXPECT_EQ(TestManager::I(), first);
    platform::LogCapture log;
    TestManager* second = Make<TestManager>("second");
    platform::Ref<platform::GameObject> secondObject(second->gameObject());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "2 instances of TestManager destroy 1"));
    engine.Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(TestManager::I(), first);
    EXPECT_EQ(TestManager::setUps, 1);
    // Once the registered one is gone, nothing is left to find.
    engine.scene().Destroy(first->gameObject());
    engine.Frame();
    EXPECT_EQ(TestManager::I(), nullptr);
}

TEST_F(SceneFixture, SingletonLookupFindsTheFirstActiveObject) {
    platform::GameObject* hidden = engine.scene().Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<LazyManager>();
    EXPECT_EQ(LazyManager::I(), nullptr);
    LazyManager* shown = Make<LazyManager>("shown");
    EXPECT_EQ(LazyManager::I(), shown);
    hidden->SetActive(true);
    EXPECT_EQ(LazyManager::I(), shown);  // stays registered
}

// A lookup that found nothing is kept, but only until the scene could answer otherwise.
TEST_F(SceneFixture, SingletonMissIsForgottenWhenTheManagerAppears) {
    platform::GameObject* parent = engine.scene().Create("parent");
    parent->SetActive(false);
    platform::GameObject* child = engine.scene().Create("child", &parent->transform());
    EXPECT_EQ(LazyManager::I(), nullptr);
    LazyManager* manager = child->AddComponent<LazyManager>();
    EXPECT_EQ(LazyManager::I(), nullptr);  // attached, but under an inactive parent
    EXPECT_EQ(LazyManager::I(), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(LazyManager::I(), manager);
}

TEST_F(SceneFixture, PersistentSingletonInitialisesOnceAndDetaches) {
    Service::inits = 0;
    platform::GameObject* holder = engine.scene().Create("holder");
    Service* s = Make<Service>("service", &holder->transform());
    EXPECT_EQ(s->transform().parent(), nullptr);
    EXPECT_EQ(Service::inits, 1);
    EXPECT_EQ(Service::I(), s);
    EXPECT_EQ(Service::IRaw(), s);
    platform::LogCapture log;
    Make<Service>("duplicate");
    engine.Frame();
    EXPECT_TRUE(log.Lines().empty());  // removed silently
    Service::I();
    EXPECT_EQ(Service::inits, 1);      // the duplicate's removal did not reset the registered one
    engine.scene().Destroy(s->gameObject());
    engine.Frame();
    EXPECT_EQ(Service::IRaw(), nullptr);
    Make<Service>("again");
    EXPECT_EQ(Service::inits, 2);
}

TEST_F(SceneFixture, DelayRunsOnceAfterTheTimeOrNeverWhenDisposedOrInactive) {
    Owner* owner = Make<Owner>("owner");
    int runs = 0;
    auto count = [&runs] { ++runs; };

    EXPECT_FALSE(Delay(owner, 0.f, count));
    EXPECT_EQ(runs, 1);  // at once
    EXPECT_FALSE(Delay(owner, -1.f, count));
    EXPECT_FALSE(Delay(owner, 1.f, nullptr));
    EXPECT_EQ(runs, 1);

    double ranAt = -1;
    auto h = Delay(owner, 0.5f, [&] { ranAt = Now(); });
    EXPECT_TRUE(h);
    engine.StepSeconds(1.0);
    EXPECT_DOUBLE_EQ(ranAt, 0.5);

    auto disposed = Delay(owner, 0.5f, count);
    engine.StepSeconds(0.25);
    disposed.Dispose();
    engine.StepSeconds(1.0);
    EXPECT_EQ(runs, 1);

    platform::GameObject* parent = engine.scene().Create("parent");
    Owner* inner = Make<Owner>("inner", &parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(Delay(inner, 0.5f, count));
    parent->SetActive(true);
    engine.StepSeconds(1.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneFixture, DelayHonoursTheTimeScaleUnlessIgnored) {
    Owner* owner = Make<Owner>("owner");
    int game = 0, real = 0;
    Delay(owner, 0.5f, [&] { ++game; });
    Delay(owner, 0.5f, [&] { ++real; }, true);
    platform::Time::SetTimeScale(0.f);
    engine.StepSeconds(1.0);
    platform::Time::SetTimeScale(1.f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine.StepSeconds(1.0);
    EXPECT_EQ(game, 1);
}

TEST_F(SceneFixture, DoActionEveryTimeCases) {
    Owner* owner = Make<Owner>("owner");
    struct Case {
        const char* name;
        float interval;
        int count;
        bool doOnStart;
        bool startsRoutine;
        std::vector<std::string> immediately;  // before any frame
        std::vector<std::string> after3s;      // everything by then, with times
    };
    std::vector<Case> cases = {
        {"three with start", 1.f, 3, true, true, {"a@0"}, {"a@0", "a@1", "a@2", "done@2"}},
        {"one with start", 1.f, 1, true, true, {"a@0", "done@0"}, {"a@0", "done@0"}},
        {"two without start", 1.f, 2, false, true, {}, {"a@1", "a@2", "done@2"}},
        {"zero count", 1.f, 0, false, true, {"done@0"}, {"done@0"}},
        {"zero interval", 0.f, 3, true, false, {"a@0", "a@0", "a@0", "done@0"}, {"a@0", "a@0", "a@0", "done@0"}},
        {"zero interval endless", 0.f, -1, false, false, {}, {}},
        {"negative interval", -1.f, 2, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> events;
        double start = Now();
        auto stamp = [&](const char* what) {
            events.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(std::lround(Now() - start))));
        };
        auto h = DoActionEveryTime(owner, c.interval, c.count, [&] { stamp("a"); }, [&] { stamp("done"); }, c.doOnStart);
        EXPECT_EQ(static_cast<bool>(h), c.startsRoutine) << c.name;
        EXPECT_EQ(events, c.immediately) << c.name;
        engine.StepSeconds(3.2);
        EXPECT_EQ(events, c.after3s) << c.name;
        h.Dispose();
    }
}

TEST_F(SceneFixture, EndlessRepeatStopsOnDisposeOrWithItsOwner) {
    Owner* owner = Make<Owner>("owner");
    int ticks = 0, done = 0;
    auto endless = DoActionEveryTime(owner, 1.f, [&] { ++ticks; });
    auto withDone = DoActionEveryTime(owner, 1.f, [&] { ++ticks; }, [&] { ++done; }, true);
    auto counted = DoActionEveryTime(owner, 1.f, 2, [&] { ++ticks; });
    EXPECT_EQ(ticks, 1);
    engine.StepSeconds(3.5);
    EXPECT_EQ(ticks, 1 + 3 + 3 + 2);
    EXPECT_FALSE(counted.IsRunning());
    endless.Dispose();
    engine.StepSeconds(2.0);
    EXPECT_EQ(ticks, 9 + 2);
    engine.scene().Destroy(owner->gameObject());
    engine.StepSeconds(2.0);
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(done, 0);
    withDone.Dispose();  // its owner is gone: nothing to stop, no crash
}

platform::Routine WaitThenMark(float seconds, double* at) {
    co_await platform::WaitSeconds(seconds);
    *at = platform::Time::timeAsDouble();
}

platform::Routine WaitAllThenMark(platform::Component* owner, double* a, double* b, double* all) {
    std::vector<platform::Routine> routines;
    routines.push_back(WaitThenMark(1.f, a));
    routines.push_back(WaitThenMark(0.5f, b));
    co_await Utils::WaitAll(owner, std::move(routines));
    *all = platform::Time::timeAsDouble();
}

TEST_F(SceneFixture, WaitAllEndsWhenEveryRoutineHasEnded) {
    Owner* owner = Make<Owner>("owner");
    double a = -1, b = -1, all = -1;
    owner->StartRoutine(WaitAllThenMark(owner, &a, &b, &all));
    engine.StepSeconds(0.75);
    EXPECT_GT(b, 0);
    EXPECT_LT(all, 0);
    engine.StepSeconds(1.0);
    ASSERT_GT(a, 0);
    EXPECT_GE(all, a);
    EXPECT_LT(all - a, 0.05);
}

class FakeToggle : public BasicSwapImageToggle<std::string> {
public:
    std::string shown;
    std::function<void()> click;
    bool hasButton = true;

protected:
    bool FindButton() override { return hasButton; }
    void ListenToButton(std::function<void()> onClick) override { click = std::move(onClick); }
    void ShowSprite(const std::string& s) override { shown = s; }
};

TEST_F(SceneFixture, SwapImageToggleFlipsImageAndReports) {
    platform::GameObject* go = engine.scene().Create("toggle");
    FakeToggle* t;
    {
        platform::Scene::BuildScope build(engine.scene());  // fields are wired before Awake
        t = go->AddComponent<FakeToggle>();
        t->onImage = "on";
        t->offImage = "off";
    }
    EXPECT_EQ(t->shown, "on");
    std::vector<bool> reported;
    t->onValueChanged = [&](bool v) { reported.push_back(v); };
    ASSERT_TRUE(t->click);
    t->click();
    EXPECT_EQ(t->shown, "off");
    t->OnClick();
    EXPECT_EQ(t->shown, "on");
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    t->onValueChanged = nullptr;
    t->OnClick();  // an empty callback is fine
    EXPECT_FALSE(t->isOn);
}

}  // namespace
