/*
 * Checks collider overlap, trigger contacts and ray casts on an engine made fresh for each test.
 * Place builds an object with a collider, Ears adds a Toucher that records contacts, and
 * PhysicsWorld::Step compares the current overlaps with those of the step before and calls
 * OnTriggerEnter for the new ones. Most tests call Step directly, so they decide exactly which
 * poses each step sees; others let the engine run its fixed steps. A contact counts as new again
 * only if a step in between saw the two apart, disabled or inactive. Tests that loop over cases
 * destroy their objects before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"

using namespace platform;

namespace {

// Records the objects whose colliders touched it, and may react.
struct Toucher : Component {
    // One entry for each call, in call order and with repeats kept, so its size is the number of
    // contacts reported to this component.
    std::vector<std::string> touched;
    // Runs after the name has been stored and as the last thing in the hook, since it may destroy
    // the other object or the one this component sits on.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        touched.push_back(other.gameObject()->name);
        if (onEnter) onEnter(other);
    }
};

// Moves along x every fixed step.
struct Mover : Component {
    float speed = 0;
    // Scaled by the step's time, so the distance follows game time: speed 5 for 0.2 seconds moves
    // one unit.
    void FixedUpdate() override { transform().Translate({speed * Time::deltaTime(), 0, 0}, true); }
};

// The members are public because the shape builders below call Place through a plain PhysicsTest
// reference. Inside a TEST_F body, which belongs to a derived class, C++ would refuse that for
// protected members.
class PhysicsTest : public ::testing::Test {
public:
    void SetUp() override { Log::SetQuiet(true); }

    // Sets the position before adding the collider, so the collider is woken in its place. The
    // remaining arguments go to the collider's constructor unchanged.
    template <class C, class... Args>
    C* Place(const std::string& name, glm::vec3 at, Args&&... args) {
        GameObject* go = engine.scene().Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<C>(std::forward<Args>(args)...);
    }
    static Toucher* Ears(Collider* c) { return c->gameObject()->AddComponent<Toucher>(); }

    Engine engine;
};

TEST_F(PhysicsTest, ShapesOverlapInWorldSpace) {
    using Build = std::function<Collider*(PhysicsTest&)>;
    // Holds builders instead of colliders, so a case's two shapes come into being when the case
    // runs and do not mix with those of other cases.
    struct Case {
        const char* name;
        Build a, b;
        bool overlap;
    };
    // Captures by value, since the builder is called long after the helper's parameters are gone.
    auto sphere = [](glm::vec3 at, float r) {
        return Build([=](PhysicsTest& t) { return t.Place<SphereCollider>("s", at, r); });
    };
    // The size is the full edge length: a box of size 1 reaches 0.5 from its centre along each
    // axis. Turned 45 degrees its corner reaches about 0.707.
    auto box = [](glm::vec3 at, glm::vec3 size, float yaw) {
        return Build([=](PhysicsTest& t) {
            auto* c = t.Place<BoxCollider>("b", at, size);
            c->transform().SetEulerAngles({0, yaw, 0});
            return c;
        });
    };
    // The height includes both caps, so radius 0.5 and height 2 span y from -1 to 1. Unturned it
    // stands along y; 90 degrees about z lays it along x, and 90 about x lays it along z.
    auto capsule = [](glm::vec3 at, float r, float h, glm::vec3 euler) {
        return Build([=](PhysicsTest& t) {
            auto* c = t.Place<CapsuleCollider>("c", at, r, h);
            c->transform().SetEulerAngles(euler);
            return c;
        });
    };
    // Distances lie close to the limit on either side. A box face at 1.15 - 0.5 = 0.65 is inside
    // the turned corner's 0.707, and at 1.25 - 0.5 = 0.75 it is outside. Two boxes turned alike,
    // offset by (0.9, 0.9), are 1.27 apart along their common axis, where their halves add up to
    // 1, although their axis-aligned bounds overlap. A capsule at 0.75 is 0.354 from the box edge,
    // beyond its radius 0.3; at 0.7 it is 0.283 away.
    const Case cases[] = {
        {"spheres just touching", sphere({0, 0, 0}, 0.5f), sphere({0.99f, 0, 0}, 0.5f), true},
        {"spheres apart", sphere({0, 0, 0}, 0.5f), sphere({1.01f, 0, 0}, 0.5f), false},
        {"sphere beside a box face", sphere({0.9f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}, 0), true},
        {"sphere off a box corner", sphere({0.9f, 0.9f, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}, 0), false},
        {"sphere reaches a turned box's corner", sphere({1.1f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}, 45), true},
        {"turned boxes, corner into face", box({1.15f, 0, 0}, {1, 1, 1}, 0), box({0, 0, 0}, {1, 1, 1}, 45), true},
        {"turned boxes apart", box({1.25f, 0, 0}, {1, 1, 1}, 0), box({0, 0, 0}, {1, 1, 1}, 45), false},
        {"turned boxes on a diagonal, bounds overlap", box({0.9f, 0, 0.9f}, {1, 1, 1}, 45), box({0, 0, 0}, {1, 1, 1}, 45), false},
        {"turned boxes on a diagonal, close", box({0.6f, 0, 0.6f}, {1, 1, 1}, 45), box({0, 0, 0}, {1, 1, 1}, 45), true},
        {"sphere above a standing capsule's cap", sphere({0, 1.45f, 0}, 0.5f), capsule({0, 0, 0}, 0.5f, 2, {0, 0, 0}), true},
        {"sphere beyond the cap", sphere({0, 2.05f, 0}, 0.5f), capsule({0, 0, 0}, 0.5f, 2, {0, 0, 0}), false},
        {"lying capsule reaches sideways", sphere({1.4f, 0, 0}, 0.5f), capsule({0, 0, 0}, 0.5f, 2, {0, 0, 90}), true},
        {"crossing capsules", capsule({0, 0.9f, 0}, 0.5f, 4, {0, 0, 90}), capsule({0, 0, 0}, 0.5f, 4, {90, 0, 0}), true},
        {"parallel capsules apart", capsule({1.1f, 0, 0}, 0.5f, 4, {0, 0, 0}), capsule({0, 0, 0}, 0.5f, 4, {0, 0, 0}), false},
        {"capsule end in a box", capsule({0, 1.4f, 0}, 0.3f, 2, {0, 0, 0}), box({0, 0, 0}, {1, 1, 1}, 0), true},
        {"capsule passing a box's edge", capsule({0.75f, 0, 0.75f}, 0.3f, 4, {0, 0, 0}), box({0, 0, 0}, {1, 1, 1}, 0), false},
        {"capsule grazing a box's edge", capsule({0.7f, 0, 0.7f}, 0.3f, 4, {0, 0, 0}), box({0, 0, 0}, {1, 1, 1}, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* a = c.a(*this);
        Collider* b = c.b(*this);
        EXPECT_EQ(PhysicsWorld::Overlap(*a, *b), c.overlap);
        // Asked both ways round because the answer must not depend on which shape comes first,
        // even where the two are of different kinds.
        EXPECT_EQ(PhysicsWorld::Overlap(*b, *a), c.overlap);
        engine.scene().DestroyImmediate(a->gameObject());
        engine.scene().DestroyImmediate(b->gameObject());
    }
}

TEST_F(PhysicsTest, SizesFollowTheLossyScaleAndCentre) {
    GameObject* parent = engine.scene().Create("parent");
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = engine.scene().Create("child", &parent->transform());
    auto* scaled = child->AddComponent<SphereCollider>(0.5f);  // world radius 1
    auto* probe = Place<SphereCollider>("probe", {1.4f, 0, 0}, 0.5f);
    // The probe's near side is at 1.4 - 0.5 = 0.9. The scaled radius 1 reaches it, the unscaled
    // 0.5 would not.
    EXPECT_TRUE(PhysicsWorld::Overlap(*scaled, *probe));
    // The centre is a local offset and is scaled too. It is a plain field set without any notice
    // to the world, so the next overlap test and the bounds must read it afresh: the sphere now
    // spans x from -2 to 0.
    scaled->center = {-0.5f, 0, 0};  // world centre at x = -1
    EXPECT_FALSE(PhysicsWorld::Overlap(*scaled, *probe));
    glm::vec3 lo, hi;
    scaled->WorldBounds(lo, hi);
    EXPECT_NEAR(lo.x, -2.f, 1e-5f);
    EXPECT_NEAR(hi.x, 0.f, 1e-5f);
}

TEST_F(PhysicsTest, TriggerEnterOncePerOverlapAndAgainAfterReentry) {
    // The radii add up to 0.55, so the two touch at distance 0.5, and again later at 0.4.
    auto* bullet = Place<SphereCollider>("bullet", {0, 0, 0}, 0.25f, true);
    auto* unit = Place<CapsuleCollider>("unit", {0.5f, 0, 0}, 0.3f, 2.f);
    Toucher* bulletEars = Ears(bullet);
    Toucher* unitEars = Ears(unit);
    PhysicsWorld& world = engine.physics();
    world.Step();
    world.Step();  // still overlapping: nothing new
    EXPECT_EQ(bulletEars->touched, std::vector<std::string>{"unit"});
    EXPECT_EQ(unitEars->touched, std::vector<std::string>{"bullet"});

    bullet->transform().SetPosition({3, 0, 0});
    // This step is needed for the world to see them apart. Moving away and back without it would
    // count as one lasting contact and report nothing.
    world.Step();
    bullet->transform().SetPosition({0.4f, 0, 0});
    world.Step();
    EXPECT_EQ(bulletEars->touched.size(), 2u);
    EXPECT_EQ(unitEars->touched.size(), 2u);

    // Disabled while overlapping, then enabled again: a new contact.
    bullet->SetEnabled(false);
    // The step while disabled ends the contact without reporting anything; enabling and stepping
    // again then gives the third.
    world.Step();
    EXPECT_EQ(bulletEars->touched.size(), 2u);
    bullet->SetEnabled(true);
    world.Step();
    EXPECT_EQ(bulletEars->touched.size(), 3u);

    // Inactive objects take no part.
    unit->gameObject()->SetActive(false);
    // The same leave-and-return that counted before, now with the unit inactive, so the count has
    // to stay at 3.
    bullet->transform().SetPosition({3, 0, 0});
    world.Step();
    bullet->transform().SetPosition({0.4f, 0, 0});
    world.Step();
    EXPECT_EQ(bulletEars->touched.size(), 3u);
}

TEST_F(PhysicsTest, OnlyContactsInvolvingATriggerAreReportedOnceToBothSides) {
    struct Case {
        const char* name;
        bool aTrigger, bTrigger;
        size_t expected;
    };
    // The expected number is per side. Two triggers still give one call to each, not one for each
    // trigger.
    const Case cases[] = {
        {"solid and solid", false, false, 0},
        {"trigger and solid", true, false, 1},
        {"solid and trigger", false, true, 1},
        {"trigger and trigger", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Place<SphereCollider>("a", {0, 0, 0}, 0.5f, c.aTrigger);
        auto* b = Place<BoxCollider>("b", {0.5f, 0, 0}, glm::vec3(1.f), c.bTrigger);
        Toucher* ea = Ears(a);
        Toucher* eb = Ears(b);
        engine.physics().Step();
        // The second step sees the same overlap and must add nothing.
        engine.physics().Step();
        EXPECT_EQ(ea->touched.size(), c.expected);
        EXPECT_EQ(eb->touched.size(), c.expected);
        engine.scene().DestroyImmediate(a->gameObject());
        engine.scene().DestroyImmediate(b->gameObject());
    }
}

// The sweep finds exactly the new overlaps that involve a trigger: beside a brute-force check of
// every pair (PhysicsWorld::Overlap), over many steps of a crowd of shapes that move, turn,
// scale and hang under parents, with contacts coming and going.
TEST_F(PhysicsTest, SweepFindsTheSameNewContactsAsEveryPairTestedAlone) {
    // Seeded, so a run can be repeated. The standard leaves the distribution's algorithm open, so
    // another library may give other shapes; the test therefore compares with its own brute-force
    // result and not with stored numbers.
    std::mt19937 rng(11);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // A second generator for the field changes, so they take nothing from the sequence that drives
    // placement and movement.
    std::mt19937 fieldRng(5);
    auto fieldUniform = [&fieldRng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(fieldRng); };
    std::vector<Collider*> all;
    std::vector<Transform*> parents;
    for (int i = 0; i < 4; ++i) {
        Transform& p = engine.scene().Create("parent" + std::to_string(i))->transform();
        p.SetLocalEulerAngles({0, uniform(0, 360), 0});
        p.SetLocalScale(glm::vec3(uniform(0.5f, 2.f)));
        parents.push_back(&p);
    }
    for (int i = 0; i < 40; ++i) {
        const std::string name = "c" + std::to_string(i);
        // Every fifth collider hangs under a parent, eight in all and two for each: 0 and 20 under
        // the first, 5 and 25 under the second.
        Transform* parent = i % 5 == 0 ? parents[static_cast<size_t>(i / 5) % parents.size()] : nullptr;
        GameObject* go = engine.scene().Create(name, parent);
        const bool trigger = i % 3 == 0;
        Collider* c = nullptr;
        // Out of every four colliders one is a box, one a capsule and two are spheres. Since
        // triggers come every third, each kind appears both as trigger and as solid.
        if (i % 4 == 0) c = go->AddComponent<BoxCollider>(glm::vec3(uniform(0.2f, 1.f), uniform(0.2f, 1.f), uniform(0.2f, 1.f)), trigger);
        else if (i % 4 == 1) c = go->AddComponent<CapsuleCollider>(uniform(0.1f, 0.4f), uniform(0.5f, 1.5f), trigger);
        else c = go->AddComponent<SphereCollider>(uniform(0.1f, 0.5f), trigger);
        if (i % 7 == 0) c->center = {uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0.f};  // the others sit on the origin
        all.push_back(c);
        Ears(c);
    }
    // Pairs of indices into all, smaller index first, so a pair has one form and can be looked up
    // in the set of the step before.
    std::set<std::pair<size_t, size_t>> before;
    std::vector<std::string> expected, got;
    for (int step = 0; step < 300; ++step) {
        for (Collider* c : all) {
            Transform& t = c->transform();
            // Each change hits only part of the crowd in a step, so colliders that moved meet
            // others that stayed still, and both must be tested correctly.
            if (rng() % 3 == 0) t.SetLocalPosition({uniform(-4, 4), uniform(-1, 1), uniform(-2, 2)});
            if (rng() % 5 == 0) t.SetLocalEulerAngles({uniform(0, 360), uniform(0, 360), 0});
            if (rng() % 9 == 0) t.SetLocalScale(glm::vec3(uniform(0.5f, 1.5f)));
        }
        // Fields changed on colliders that stay where they are: their shapes must follow too.
        for (int k = 0; k < 4; ++k) {
            Collider* c = all[fieldRng() % all.size()];
            // Values 2 and 3 both land in the default branch, so about half of the picks change a
            // size or an axis.
            switch (fieldRng() % 4) {
            case 0: c->center = {fieldUniform(-0.3f, 0.3f), fieldUniform(-0.3f, 0.3f), 0.f}; break;
            // Switching this can start a contact without movement: two solids that already overlap
            // are not counted, and become a new pair once one of them is a trigger.
            case 1: c->isTrigger = !c->isTrigger; break;
            default:
                if (auto* sphere = dynamic_cast<SphereCollider*>(c)) sphere->radius = fieldUniform(0.1f, 0.6f);
                else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                    // One of its three fields at a time, so each must be seen changing alone.
                    switch (fieldRng() % 3) {
                    case 0: capsule->radius = fieldUniform(0.1f, 0.4f); break;
                    case 1: capsule->height = fieldUniform(0.5f, 1.5f); break;
                    // Adding 1 or 2 modulo 3 gives a different axis each time: from 1 it goes to 2
                    // or 0, never back to 1.
                    default: capsule->direction = (capsule->direction + 1 + static_cast<int>(fieldRng() % 2)) % 3;
                    }
                } else if (auto* box = dynamic_cast<BoxCollider*>(c))
                    box->size[static_cast<int>(fieldRng() % 3)] = fieldUniform(0.2f, 1.f);
            }
        }
        // Taken after all changes and before Step, so the brute-force check and the sweep look at
        // the same poses and fields.
        std::set<std::pair<size_t, size_t>> now;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if ((all[i]->isTrigger || all[j]->isTrigger) && PhysicsWorld::Overlap(*all[i], *all[j])) now.insert({i, j});
        for (const auto& [i, j] : now)
            if (!before.count({i, j})) {
                // A new pair is expected twice, once as each side hears it, in the form "step
                // listener other". The step number makes a contact reported a step early or late
                // count as a mismatch.
                expected.push_back(std::to_string(step) + " " + all[i]->gameObject()->name + " " + all[j]->gameObject()->name);
                expected.push_back(std::to_string(step) + " " + all[j]->gameObject()->name + " " + all[i]->gameObject()->name);
            }
        before = now;
        // Clears the records of the last step, so what is collected after Step belongs to this one
        // alone.
        for (Collider* c : all) c->gameObject()->GetComponent<Toucher>()->touched.clear();
        engine.physics().Step();
        for (Collider* c : all)
            for (const std::string& other : c->gameObject()->GetComponent<Toucher>()->touched)
                got.push_back(std::to_string(step) + " " + c->gameObject()->name + " " + other);
    }
    // Sorting takes the order of reports out of the comparison. Repeats stay in the lists, so a
    // contact reported twice would still fail.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_GT(expected.size(), 200u);  // contacts came and went many times
    EXPECT_EQ(got, expected);
}

// Components without a contact hook are passed over once they showed it; the hooks of the others
// on the same object, also of one added later, still take every new contact.
TEST_F(PhysicsTest, ContactsKeepReachingTheHooksBesideComponentsWithout) {
    // Leaves OnTriggerEnter as Component has it, and is added before the Touchers so that it
    // stands ahead of them on the object.
    struct Plain : Component {};
    auto* trigger = Place<SphereCollider>("trigger", {0, 0, 0}, 0.5f, true);
    GameObject* body = Place<SphereCollider>("body", {5, 0, 0}, 0.5f)->gameObject();
    body->AddComponent<Plain>();
    Toucher* first = body->AddComponent<Toucher>();
    Toucher* later = nullptr;
    for (int round = 0; round < 3; ++round) {
        // Added after round 0, when the world has already delivered a contact to this object. It
        // hears rounds 1 and 2, hence two entries against three for the first.
        if (round == 1) later = body->AddComponent<Toucher>();
        body->transform().SetPosition({0.5f, 0, 0});
        engine.physics().Step();
        // Steps once out of reach, so the next round's approach is a new contact.
        body->transform().SetPosition({5, 0, 0});
        engine.physics().Step();
    }
    EXPECT_EQ(first->touched, std::vector<std::string>(3, "trigger"));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->touched, std::vector<std::string>(2, "trigger"));
    (void)trigger;
}

TEST_F(PhysicsTest, DestroyingInsideTheCallbackIsSafe) {
    enum class How { DeferredSelf, ImmediateSelf, ImmediateOther, ColliderComponent };
    struct Case {
        const char* name;
        How how;
        // The number of units that were hit, counted below from the units' side and not from the
        // bullet's.
        size_t unitsHit;
    };
    // The bullet overlaps two units in the same step; it is removed on its first hit.
    const Case cases[] = {
        {"bullet destroys itself (end of frame)", How::DeferredSelf, 1},
        // A collider freed while its contact is reported cannot be handed to the other side.
        {"bullet destroys itself at once", How::ImmediateSelf, 0},
        {"bullet destroys the unit it hit at once", How::ImmediateOther, 2},
        {"bullet removes its own collider", How::ColliderComponent, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bullet = Place<SphereCollider>("bullet", {0, 0, 0}, 0.5f, true);
        auto* u1 = Place<SphereCollider>("u1", {0.6f, 0, 0}, 0.5f);
        auto* u2 = Place<SphereCollider>("u2", {-0.6f, 0, 0}, 0.5f);
        Toucher* e1 = Ears(u1);
        Toucher* e2 = Ears(u2);
        Toucher* ears = Ears(bullet);
        Scene* scene = &engine.scene();
        How how = c.how;
        // Runs inside Step, while the world is still reporting this step's contacts, so each case
        // removes something the remaining reports may refer to.
        ears->onEnter = [scene, how, bullet](Collider& other) {
            switch (how) {
            case How::DeferredSelf: scene->Destroy(bullet->gameObject()); break;
            case How::ImmediateSelf: scene->DestroyImmediate(bullet->gameObject()); break;
            case How::ImmediateOther: scene->DestroyImmediate(other.gameObject()); break;
            case How::ColliderComponent: scene->Destroy(static_cast<Component*>(bullet)); break;
            }
        };
        // Tell afterwards which units still exist. The Toucher pointers e1 and e2 dangle once
        // their unit is destroyed, so they may be read only while the matching Ref holds.
        Ref<GameObject> r1(u1->gameObject()), r2(u2->gameObject());
        engine.physics().Step();
        // A unit that is gone counts as one hit, since the bullet's callback is what removed it.
        // When the bullet destroys both units this gives 1 + 1 = 2; when it destroys itself at
        // once both units live with empty records, giving 0.
        size_t hit = (r1 ? e1->touched.size() : 1u) + (r2 ? e2->touched.size() : 1u);
        EXPECT_EQ(hit, c.unitsHit);
        engine.StepFrames(3);  // later steps and the end of frame stay quiet and safe
        if (r1) scene->DestroyImmediate(r1.get());
        if (r2) scene->DestroyImmediate(r2.get());
        // Found by name, because in some cases the bullet is already gone and the old pointer
        // could not be used.
        if (GameObject* b = scene->Find("bullet")) scene->DestroyImmediate(b);
        // Also shows that the world has dropped its entries for colliders removed in the middle of
        // a step.
        EXPECT_TRUE(engine.physics().colliders().empty());
    }
}

TEST_F(PhysicsTest, FixedStepsReportContactsOfMovingObjects) {
    auto* bullet = Place<SphereCollider>("bullet", {-2, 0, 0}, 0.2f, true);
    bullet->gameObject()->AddComponent<Mover>()->speed = 5;
    Toucher* ears = Ears(bullet);
    Place<BoxCollider>("unit", {0, 0, 0}, glm::vec3(1.f));
    Place<BoxCollider>("far unit", {3, 0, 0}, glm::vec3(1.f));
    // The bullet's front is at -1 + 0.2 = -0.8, short of the unit's face at -0.5. At x = 2 it is
    // at 2.2, short of the far unit's face at 2.5.
    engine.StepSeconds(0.2);  // x = -1: not yet
    EXPECT_TRUE(ears->touched.empty());
    engine.StepSeconds(0.6);  // x = 2: through the first unit, not the second
    EXPECT_EQ(ears->touched, std::vector<std::string>{"unit"});
    engine.StepSeconds(0.4);  // x = 4: through the second
    EXPECT_EQ(ears->touched, (std::vector<std::string>{"unit", "far unit"}));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestCollider) {
    Place<SphereCollider>("sphere", {5, 0, 0}, 0.5f);
    Place<BoxCollider>("box", {8, 0, 0}, glm::vec3(1.f));
    Place<CapsuleCollider>("capsule", {0, 0, 5}, 0.5f, 2.f);
    // Nearest to the origin along +x, so the rays that do not ask for triggers must pass through
    // it to reach the sphere.
    Place<SphereCollider>("trigger", {2, 0, 0}, 0.5f, true);
    struct Case {
        // The direction need not have length 1: with (2,0,0) the distance is still 2 - 0.5 = 1.5
        // in world units.
        glm::vec3 origin, direction;
        bool triggers;
        const char* hit;  // nullptr: none
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, false, "sphere", 4.5f},
        {{0, 0, 0}, {2, 0, 0}, true, "trigger", 1.5f},
        {{6, 0, 0}, {1, 0, 0}, false, "box", 1.5f},
        {{0, 0.3f, 0}, {0, 0, 1}, false, "capsule", 4.5f},   // side of the body
        {{0, 5, 5}, {0, -1, 0}, false, "capsule", 4.0f},     // onto the top cap
        {{0, 0, 0}, {-1, 0, 0}, false, nullptr, 0},
        {{0, 0, 0}, {1, 0, 0}, false, nullptr, 0},           // with maxDistance 3 below
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The last row depends on its place in the table: with reach 3 the sphere at 4.5 is too
        // far and the trigger at 1.5 is not asked for, so nothing is hit. New rows go before it.
        float maxDistance = i == std::size(cases) - 1 ? 3.f : 100.f;
        auto hit = engine.physics().Raycast(c.origin, c.direction, maxDistance, c.triggers);
        // Stops the test on a mismatch, so past the check for an empty result both the hit and the
        // expected name are there to compare.
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
}

}  // namespace
