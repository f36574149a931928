/*
 * Pins down when component hooks run, how objects are created, destroyed and re-parented, and what
 * a scene reload keeps. Each test gets its own Engine from the fixture; Recorder components write
 * their hook calls through g_calls into the fixture's list, which is compared with the expected
 * sequence. Tests clear that list between phases, so each comparison covers the calls since the
 * last clear. Time moves only when a test calls Frame, StepFrames or StepSeconds, which is also
 * when deferred destruction takes effect.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Points at the running test's list between SetUp and TearDown and is null otherwise. It is a
// global because components are made by the scene and have no link to the fixture.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string tag;
    // The null check matters at the end of a test: the engine is destroyed after TearDown, when a
    // hook may still run and there is no list to write to.
    void Note(const std::string& what) { if (g_calls) g_calls->push_back(tag + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Fails in each Update, to show that one broken component costs neither the frame nor the
// components after it.
struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// A kind the scene lists, as the renderer's kinds are.
struct ListedThing : Component {
    // The returned type is the key under which Scene::Listed finds the component. Counter does not
    // override this and so stays out of the list.
    const std::type_info* SceneList() const override { return &typeid(ListedThing); }
};

// Copies the scene's list into a vector in its own order, so a test can compare both content and
// order with ==.
std::vector<ListedThing*> ListOf(const Scene& scene) {
    std::vector<ListedThing*> out;
    for (ListedThing* t : scene.Listed<ListedThing>()) out.push_back(t);
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        g_calls = &calls;
    }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // Declared after calls and therefore destroyed before it.
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestroy) {
    GameObject* go = engine.scene().Create("a");
    // The object is active, so Awake and OnEnable run inside AddComponent and are noted with an
    // empty tag, as ":Awake" and ":OnEnable".
    go->AddComponent<Recorder>()->tag = "a";
    // Awake and OnEnable ran at creation (before the tag was set), Start waits for the frame.
    ASSERT_EQ(calls.size(), 2u);
    calls.clear();
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
    calls.clear();
    go->SetActive(false);
    // A frame while inactive must add nothing. Coming back gives OnEnable alone, since Awake and
    // Start are not repeated.
    engine.Frame();
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    calls.clear();
    Ref<GameObject> ref(go);
    // Destruction is put off: the object still gets this frame's Update, and OnDisable and
    // OnDestroy follow at the end of it.
    engine.scene().Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    engine.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

// A component joins the per-frame passes when it starts: one made earlier that starts later
// must still come first (creation order), and in the frame it starts.
TEST_F(LifecycleTest, UpdatesKeepCreationOrderWhenAnEarlierComponentStartsLater) {
    GameObject* a = engine.scene().Create("a");
    // Switched off before the component is added, so the component misses the first frame and
    // starts after b and c although it was made before them.
    a->SetActive(false);
    a->AddComponent<Recorder>()->tag = "a";
    engine.scene().Create("b")->AddComponent<Recorder>()->tag = "b";
    engine.scene().Create("c")->AddComponent<Recorder>()->tag = "c";
    engine.Frame();
    // Awake and OnEnable run right here. The clear that follows drops them, leaving the frame's
    // own calls to compare.
    a->SetActive(true);
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Update", "b:Update", "c:Update"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreWired) {
    {
        // The inner braces set when the scope ends. Its destructor runs the held-back Awake and
        // OnEnable, by which time the tag is set, so the notes carry "b".
        Scene::BuildScope scope(engine.scene());
        auto* r = engine.scene().Create("b")->AddComponent<Recorder>();
        r->tag = "b";
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = engine.scene().Create("parent");
    // The child is never switched off itself. It counts as inactive through its parent, and
    // switching the parent on is enough to wake it.
    parent->SetActive(false);
    GameObject* child = engine.scene().Create("child", &parent->transform());
    child->AddComponent<Recorder>()->tag = "c";
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ChildrenGoWithTheirParentAndDelayedDestroyUsesGameTime) {
    GameObject* parent = engine.scene().Create("p");
    GameObject* child = engine.scene().Create("c", &parent->transform());
    Ref<GameObject> childRef(child);
    // Due after 0.5 seconds of game time: the first step reaches 0.45, where the child must still
    // exist, and the second reaches 0.55.
    engine.scene().Destroy(parent, 0.5f);
    engine.StepSeconds(0.45);
    EXPECT_TRUE(childRef);
    engine.StepSeconds(0.1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // Made before the Counter, so in each frame the exception comes first and the Counter's update
    // shows that the pass went on. Three frames give three updates and three logged exceptions.
    engine.scene().Create("t")->AddComponent<Thrower>();
    auto* counter = engine.scene().Create("n")->AddComponent<Counter>();
    engine.StepFrames(3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(log.Count(LogLevel::Exception), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndReloadRebuilds) {
    int builds = 0;
    engine.SetSceneBuilder([&](Scene& s) {
        ++builds;
        // The inactive object is made first on purpose: a search that did not skip it would return
        // this one instead of "shown".
        s.Create("hidden")->AddComponent<Counter>()->gameObject()->SetActive(false);
        s.Create("shown")->AddComponent<Counter>();
    });
    engine.BuildScene();
    Counter* found = engine.scene().FindObjectOfType<Counter>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name, "shown");
    Ref<Counter> before(found);
    // The old Counter must be gone and the builder must have run a second time. A count of two
    // rather than four shows that the old objects were replaced and not added to.
    engine.ReloadScene();
    engine.Frame();
    EXPECT_FALSE(before);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.scene().ObjectCount(), 2u);
}

TEST_F(LifecycleTest, PrefabInstantiatesUnderParent) {
    // A prefab here is a name and a function that builds the objects under the given parent and
    // returns the root. The function reaches the scene through Scene::Current, so the engine's
    // scene has to be the current one when it runs.
    Prefab prefab{"unit", [](Transform* parent) {
                      GameObject* root = Scene::Current()->Create("unit", parent);
                      Scene::Current()->Create("body", &root->transform());
                      root->AddComponent<Counter>();
                      return root;
                  }};
    GameObject* holder = engine.scene().Create("holder");
    holder->transform().SetPosition({1, 0, 0});
    // Gives back the Counter on the new root. The root sits at its parent's origin, so its world x
    // is the holder's 1, and its single child is "body".
    auto* c = engine.scene().Instantiate<Counter>(prefab, &holder->transform());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform().parent(), &holder->transform());
    EXPECT_EQ(c->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(c->transform().position().x, 1.f);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, SetParentKeepsOrResetsTheWorldPose) {
    GameObject* parent = engine.scene().Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* a = engine.scene().Create("a");
    a->transform().SetPosition({10, 0, 5});
    // With true the world pose is kept, so the local values have to change: under a parent scaled
    // by 2 the local scale becomes 0.5 for the world scale to stay 1.
    a->transform().SetParent(&parent->transform(), true);
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(10, 0, 5)), 0.f, 1e-4f);
    EXPECT_NEAR(a->transform().lossyScale().x, 1.f, 1e-5f);
    GameObject* b = engine.scene().Create("b");
    b->transform().SetLocalPosition({0, 0, 1});
    // With false the local values are kept and the world pose follows from the parent.
    b->transform().SetParent(&parent->transform(), false);
    // Local (0,0,1) under a parent turned 90 degrees and scaled 2: two units along +x.
    EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(12, 0, 0)), 0.f, 1e-4f);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    // LookAt takes a world point. From (12,0,0) to (12,0,10) is straight along +z, and the
    // parent's quarter turn must not bend that.
    b->transform().LookAt(glm::vec3(12, 0, 10));
    EXPECT_NEAR(glm::distance(b->transform().forward(), glm::vec3(0, 0, 1)), 0.f, 1e-4f);
    // Back to the root list.
    b->transform().SetParent(nullptr);
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_GE(engine.scene().RootIndexOf(b), 0);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ObjectsMarkedToSurviveAReloadStay) {
    engine.SetSceneBuilder([](Scene& s) { s.Create("level")->AddComponent<Counter>(); });
    engine.BuildScene();
    // Made by the test and not by the builder, so a rebuild could not bring these two back;
    // finding them afterwards means they survived.
    GameObject* keeper = engine.scene().Create("keeper");
    GameObject* child = engine.scene().Create("child", &keeper->transform());
    DontDestroyOnLoad(child);  // marks its root
    Ref<GameObject> keeperRef(keeper), childRef(child);
    engine.ReloadScene();
    engine.Frame();
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(engine.scene().ObjectCount(), 3u);  // keeper, child and the rebuilt level
}

}  // namespace

TEST_F(LifecycleTest, ListedKindsFollowCreationAndDestruction) {
    Scene& scene = engine.scene();
    EXPECT_TRUE(ListOf(scene).empty());
    ListedThing* a = scene.Create("A")->AddComponent<ListedThing>();
    GameObject* parent = scene.Create("Parent");
    ListedThing* b = scene.Create("B", &parent->transform())->AddComponent<ListedThing>();
    scene.Create("C")->AddComponent<Counter>();  // not a listed kind
    ListedThing* d = scene.Create("D")->AddComponent<ListedThing>();
    // Creation order, inactive ones included (the caller decides what counts).
    parent->SetActive(false);
    EXPECT_EQ(ListOf(scene), (std::vector<ListedThing*>{a, b, d}));
    // A destroyed object leaves at the end of the frame, its children with it; a destroyed
    // component at once.
    Destroy(parent);
    EXPECT_EQ(ListOf(scene).size(), 3u);
    engine.Frame();
    EXPECT_EQ(ListOf(scene), (std::vector<ListedThing*>{a, d}));
    Destroy(a);
    EXPECT_EQ(ListOf(scene), (std::vector<ListedThing*>{d}));
    // The list matches what a scan finds.
    ListedThing* e = scene.Create("E")->AddComponent<ListedThing>();
    // After the removals d and e are left, both active, so the two results agree even if the scan
    // leaves out inactive objects.
    EXPECT_EQ(ListOf(scene), scene.FindObjectsOfType<ListedThing>());
    scene.Clear();
    EXPECT_TRUE(ListOf(scene).empty());
    (void)e;
}
