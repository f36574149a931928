// A component whose object never became active is destroyed with its object without
// being woken, and the scene forgets it (the sanitizer build catches a stale pointer).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

struct Counter : platform::Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(PendingAwakeTest, NeverActiveComponentIsForgottenWhenItsObjectIsDestroyed) {
    platform::Engine engine;
    platform::Scene& scene = engine.scene();
    Counter::awakes = 0;
    platform::GameObject* parent = scene.Create("Parent");
    platform::GameObject* child;
    {
        platform::Scene::BuildScope build(scene);
        child = scene.Create("Child", &parent->transform());
        child->AddComponent<Counter>();
        child->SetActive(false);
    }
    engine.Frame();
    EXPECT_EQ(Counter::awakes, 0);
    scene.Destroy(parent, 0.5f);
    engine.StepSeconds(1.0);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // Later wakes and compactions run over the list again.
    platform::GameObject* other = scene.Create("Other");
    other->SetActive(false);
    other->AddComponent<Counter>();
    scene.Destroy(other);
    engine.StepFrames(2);
    EXPECT_EQ(Counter::awakes, 0);
}

}  // namespace
