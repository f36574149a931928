// Particle simulation and the effect pool, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/VFXPool.h"

using namespace platform;

TEST(ParticleSystem, BurstsLiveTheirLifetimeAndFallUnderGravity) {
    Engine engine;
    GameObject* o = engine.scene().Create("Fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->bursts = {{0.f, 10}, {0.5f, 5}};
    ps->startLifetime = 1.f;
    ps->startSpeed = 0.f;
    ps->gravityModifier = 1.f;
    ps->duration = 2.f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 10);
    engine.StepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_LT(ps->particles().front().position.y, -0.5f);  // about 0.5 * 9.81 * 0.6^2
    engine.StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 5);  // the first burst has died
    ps->useColorOverLifetime = true;
    ps->colorOverLifetime = Gradient::TwoColor(Colors::white, Color(1, 0, 0, 0));
    float t = ps->particles().front().age / ps->particles().front().lifetime;
    EXPECT_NEAR(ps->ColorOf(ps->particles().front()).g, 1.f - t, 1e-4f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

// Particles of mixed lifetimes die out of order: the living ones close up behind the dead in
// their order, each keeping its own lifetime, size, start colour and motion.
TEST(ParticleSystem, SurvivorsKeepTheirOrderAndValuesWhenOthersDie) {
    Engine engine;
    auto* ps = engine.scene().Create("Fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->randomSeed = 7;
    ps->startLifetime = {0.05f, 0.6f};
    ps->startSize = {0.1f, 0.4f};
    ps->startSpeed = {1.f, 3.f};
    ps->startColor = Color(0.2f, 0.4f, 0.6f, 0.8f);
    ps->Play();
    ps->Emit(40);
    std::vector<ParticleSystem::Particle> born = ps->particles();
    ASSERT_EQ(born.size(), 40u);
    for (int step = 0; step < 40 && ps->particleCount() > 0; ++step) {
        engine.StepFrames(1);
        const auto& now = ps->particles();
        if (now.empty()) break;
        const float age = now.front().age;  // born together: one age for all
        EXPECT_EQ(now.size(), static_cast<size_t>(std::count_if(born.begin(), born.end(), [age](const auto& b) {
                                  return b.lifetime > age;
                              })));
        size_t k = 0;  // the survivors are the born ones in order, each one found further on
        for (const auto& p : now) {
            while (k < born.size() && born[k].lifetime != p.lifetime) ++k;
            ASSERT_LT(k, born.size()) << "a survivor out of order or with a changed lifetime";
            const auto& b = born[k++];
            EXPECT_EQ(p.size, b.size);
            EXPECT_EQ(p.startColor, b.startColor);
            EXPECT_LT(p.age, p.lifetime);
            const glm::vec3 dir = glm::normalize(p.velocity), wantDir = glm::normalize(b.velocity);
            EXPECT_GT(glm::dot(dir, wantDir), 0.9999f);  // no drag, no gravity: it keeps its heading
        }
    }
    EXPECT_LT(ps->particleCount(), 40);
}

// An emitter under a moved, turned and scaled object emits from its world position and along
// its world rotation exactly as its transform gives them (the emission takes them from the
// parent's), after each move.
TEST(ParticleSystem, EmitsFromItsTransformsWorldPositionUnderMovingParents) {
    Engine engine;
    GameObject* root = engine.scene().Create("Projectile");
    GameObject* look = engine.scene().Create("Look", &root->transform());
    GameObject* emitter = engine.scene().Create("Trail", &look->transform());
    root->transform().SetLocalScale({0.7f, 1.3f, 0.9f});
    look->transform().SetLocalPosition({0.1f, -0.2f, 0.05f});
    look->transform().SetLocalEulerAngles({0.f, 33.f, 12.f});
    emitter->transform().SetLocalPosition({0.05f, 0.3f, -0.08f});
    emitter->transform().SetLocalEulerAngles({20.f, 0.f, -15.f});
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->shape = EmitShape::Cone;  // straight along the emitter's +y (no angle) from its place (no radius)
    ps->shapeAngle = 0.f;
    ps->shapeRadius = 0.f;
    ps->startSpeed = 2.f;
    for (int i = 0; i < 50; ++i) {  // a flight with a turn: positions and angles of every size
        const float t = 0.137f * static_cast<float>(i);
        root->transform().SetLocalPosition({-2.3f + 1.7f * t, 0.4f + 0.01f * t * t, 3.1f - 2.9f * t});
        root->transform().SetLocalEulerAngles({5.f + 3.f * t, 17.f + 41.f * t, 0.f});
        ps->Emit(1);
        const Transform& et = emitter->transform();
        const ParticleSystem::Particle& p = ps->particles().back();
        const glm::vec3 at = et.position(), along = et.rotation() * glm::vec3(0.f, 1.f, 0.f) * 2.f;
        EXPECT_EQ(p.position.x, at.x);
        EXPECT_EQ(p.position.y, at.y);
        EXPECT_EQ(p.position.z, at.z);
        EXPECT_EQ(p.velocity.x, along.x);
        EXPECT_EQ(p.velocity.y, along.y);
        EXPECT_EQ(p.velocity.z, along.z);
    }
}

TEST(ParticleSystem, PlayAndStopReachChildren) {
    Engine engine;
    GameObject* root = engine.scene().Create("Root");
    GameObject* child = engine.scene().Create("Child", &root->transform());
    auto* a = root->AddComponent<ParticleSystem>();
    auto* b = child->AddComponent<ParticleSystem>();
    for (auto* ps : {a, b}) {
        ps->playOnAwake = false;
        ps->looping = true;
        ps->rateOverTime = 50.f;
    }
    a->Play();
    EXPECT_TRUE(b->isPlaying());
    engine.StepFrames(10);
    EXPECT_GT(b->particleCount(), 0);
    a->Stop(true, true);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(b->particleCount(), 0);
    EXPECT_FALSE(a->IsAlive());
}

TEST(VFXPool, SpawnedCopiesReturnWhenDoneAndAreReused) {
    Engine engine;
    VFXPool* pool = VFXPool::Ensure();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name, "VFXPool");
    int built = 0;
    Prefab effect{"Spark", [&](Transform* parent) {
                      ++built;
                      GameObject* o = CreateObject("Spark", parent);
                      auto* ps = o->AddComponent<ParticleSystem>();
                      ps->bursts = {{0.f, 8}};
                      ps->startLifetime = 0.3f;
                      ps->duration = 0.1f;
                      return o;
                  }};
    GameObject* parent = engine.scene().Create("Unit");
    parent->transform().SetPosition({5, 0, 0});
    GameObject* first = pool->Spawn(effect, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_NEAR(first->transform().position().x, 1.f, 1e-5f);
    EXPECT_EQ(first->GetComponent<ParticleSystem>()->particleCount(), 8);
    EXPECT_EQ(pool->ActiveCount(), 1);
    engine.StepSeconds(0.5);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->PooledCount("Spark"), 1);
    EXPECT_FALSE(first->activeSelf());
    GameObject* second = pool->Spawn(effect, {0, 0, 0});
    EXPECT_EQ(second, first);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(second->activeSelf());
}

// Copies finish out of their spawn order: a finished one goes back to the pool while those
// spawned before and after it keep showing, and the next spawn of its effect takes it.
TEST(VFXPool, ACopyFinishingBeforeOthersReturnsAloneAndIsTakenNext) {
    Engine engine;
    VFXPool* pool = VFXPool::Ensure();
    ASSERT_NE(pool, nullptr);
    auto effect = [](const char* name, float lifetime) {
        return Prefab{name, [name, lifetime](Transform* parent) {
                          GameObject* o = CreateObject(name, parent);
                          auto* ps = o->AddComponent<ParticleSystem>();
                          ps->bursts = {{0.f, 4}};
                          ps->startLifetime = lifetime;
                          ps->duration = 0.05f;
                          return o;
                      }};
    };
    const Prefab longer = effect("Long", 1.f), shorter = effect("Short", 0.2f);
    GameObject* first = pool->Spawn(longer, {0, 0, 0});
    GameObject* brief = pool->Spawn(shorter, {1, 0, 0});
    GameObject* last = pool->Spawn(longer, {2, 0, 0});
    ASSERT_TRUE(first && brief && last);
    engine.StepSeconds(0.4);
    EXPECT_EQ(pool->ActiveCount(), 2);
    EXPECT_EQ(pool->PooledCount("Short"), 1);
    EXPECT_EQ(pool->PooledCount("Long"), 0);
    EXPECT_FALSE(brief->activeSelf());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(last->activeSelf());
    EXPECT_EQ(last->GetComponent<ParticleSystem>()->particleCount(), 4);
    EXPECT_EQ(pool->Spawn(shorter, {3, 0, 0}), brief);
    engine.StepSeconds(1.0);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->PooledCount("Long"), 2);
    EXPECT_EQ(pool->PooledCount("Short"), 1);
}

// The pool wakes a copy (its systems play their first bursts) and then clears and restarts each
// system at the spawn point. What a copy shows must be what a system of the same seed shows
// after that wake, clear and restart, for a new copy and a reused one, whatever draws its shape
// and start values take; under a parent that is not active the bursts of the wake stay.
TEST(VFXPool, SpawnedCopiesShowTheDrawsOfARestartAfterTheirWake) {
    struct Case {
        EmitShape shape;
        MinMax lifetime, speed;
    };
    const Case cases[] = {
        {EmitShape::Sphere, {0.2f, 0.4f}, {1.f, 3.f}},     {EmitShape::Hemisphere, {0.2f, 0.4f}, {1.f, 3.f}},
        {EmitShape::Point, {0.3f, 0.3f}, {2.f, 2.f}},      {EmitShape::Circle, {0.2f, 0.4f}, {2.f, 2.f}},
        {EmitShape::Cone, {0.3f, 0.3f}, {1.f, 3.f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.shape));
        Engine engine;
        VFXPool* pool = VFXPool::Ensure();
        ASSERT_NE(pool, nullptr);
        auto configure = [&k](ParticleSystem* ps) {
            ps->randomSeed = 7;
            ps->bursts = {{0.f, 6}};
            ps->startLifetime = k.lifetime;
            ps->startSpeed = k.speed;
            ps->shape = k.shape;
            ps->shapeRadius = 0.5f;
            ps->duration = 0.1f;
        };
        Prefab effect{"Seeded", [&](Transform* parent) {
                          GameObject* o = CreateObject("Seeded", parent);
                          configure(o->AddComponent<ParticleSystem>());
                          return o;
                      }};
        // The reference: woken where it stands, cleared and restarted, as often as the copy.
        GameObject* ref = engine.scene().Create("Reference");
        ref->transform().SetPosition({1, 2, 3});
        ref->SetActive(false);
        auto* refPs = ref->AddComponent<ParticleSystem>();
        configure(refPs);
        auto wakeAndRestart = [&] {
            ref->SetActive(true);
            refPs->Clear(false);
            refPs->Play(false);
        };
        auto expectSame = [&](GameObject* copy) {
            const auto& got = copy->GetComponent<ParticleSystem>()->particles();
            const auto& want = refPs->particles();
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(glm::distance(got[i].position, want[i].position), 0.f, 1e-5f) << "particle " << i;
                EXPECT_NEAR(glm::distance(got[i].velocity, want[i].velocity), 0.f, 1e-5f) << "particle " << i;
                EXPECT_FLOAT_EQ(got[i].lifetime, want[i].lifetime) << "particle " << i;
            }
        };

        GameObject* first = pool->Spawn(effect, {1, 2, 3});
        ASSERT_NE(first, nullptr);
        wakeAndRestart();
        expectSame(first);
        pool->Release(first);
        ref->SetActive(false);
        GameObject* again = pool->Spawn(effect, {1, 2, 3});
        ASSERT_EQ(again, first);
        wakeAndRestart();
        expectSame(again);

        GameObject* sleeping = engine.scene().Create("Sleeping");
        sleeping->SetActive(false);
        GameObject* hidden = pool->Spawn(effect, {0, 0, 0}, glm::quat(1, 0, 0, 0), &sleeping->transform());
        ASSERT_NE(hidden, nullptr);
        EXPECT_EQ(hidden->GetComponent<ParticleSystem>()->particleCount(), 6);
    }
}
