// Projectiles: choice by level, straight flights and their contacts, the fire arrow's
// arc and landing area.
#include "BattleFixture.h"
#include "battle/ActionController.h"
#include "battle/Bullet.h"
#include "battle/view/UnitPose.h"
#include "platform/core/Scene.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"

#include <sstream>
#include <string>

namespace {

class ProjectileTest : public BattleFixture {
protected:
    // A ranged unit's projectile of its level, launched by hand from `from` at `target`.
    Bullet* Fire(RangedHero* shooter, Monster* target) {
        shooter->Target = target;
        return shooter->Launch(*shooter->BulletTemplateFor(shooter->Level));
    }
    template <class T> int CountLive() const {
        return static_cast<int>(engine->scene().FindObjectsOfType<T>().size());
    }
    // Whether the projectile has left the fight: removed (a shot's projectile is kept for the
    // next shot of its template) or destroyed.
    static bool Gone(const platform::Ref<Bullet>& b) { return !b || b->removed(); }
};

TEST_F(ProjectileTest, ProjectileKindFollowsTheLevelInTurn) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 0, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    ASSERT_EQ(shooter->bulletTemplates.size(), 3u);
    for (int level = 0; level < 9; ++level) {
        ASSERT_TRUE(shooter->ChangeLevel(level));
        Bullet* b = Fire(shooter, target);
        ASSERT_NE(b, nullptr);
        switch (level % 3) {
            case 0: EXPECT_NE(dynamic_cast<SimpleBullet*>(b), nullptr) << level; break;
            case 1: EXPECT_NE(dynamic_cast<LightningBall*>(b), nullptr) << level; break;
            default: EXPECT_NE(dynamic_cast<FireArrow*>(b), nullptr) << level; break;
        }
        EXPECT_EQ(b->DamageValue(), shooter->Damage);
        EXPECT_TRUE(b->TargetIsEnemy());
        EXPECT_EQ(b->StartTarget(), target);
        EXPECT_EQ(b->transform().parent(), nullptr);  // a free object, not a child of the shooter
    }
}

TEST_F(ProjectileTest, StartsFromTheModelsPointOrTheDefaultStart) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {1, 0}, 0, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    ASSERT_FALSE(shooter->AC->points.empty());
    glm::vec3 point = shooter->AC->points[0]->position();
    Bullet* b = Fire(shooter, target);
    EXPECT_NEAR(glm::distance(b->transform().position(), point), 0.f, 1e-4f);
    shooter->AC->points.clear();
    b = Fire(shooter, target);
    EXPECT_NEAR(glm::distance(b->transform().position(), shooter->defaultBulletStartPos->position()), 0.f, 1e-4f);
}

TEST_F(ProjectileTest, SimpleBulletPassesTheFallenAndHitsTheNextLivingUnitInItsPath) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 0, false));
    Monster* first = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    Monster* behind = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    Monster* ally = Spawn(MonsterType::Melee, {0, 1}, 0, false);
    Fire(shooter, first);
    first->Hp = 0;  // dies before the bullet arrives
    const int64_t behindFull = behind->Hp, allyFull = ally->Hp;
    ASSERT_TRUE(engine->RunUntil([&] { return behind->Hp < behindFull; }, 240));
    EXPECT_EQ(behind->Hp, behindFull - shooter->Damage);
    EXPECT_EQ(ally->Hp, allyFull);
    EXPECT_EQ(first->Hp, 0);
    engine->Frame();
    EXPECT_EQ(CountLive<SimpleBullet>(), 0);
}

TEST_F(ProjectileTest, SimpleBulletWithNothingInItsPathVanishesTwelveUnitsOut) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {-2, 0}, 0, false));
    Monster* target = Spawn(MonsterType::Melee, {-2, 5}, 0, true);
    Bullet* b = Fire(shooter, target);
    glm::vec3 start = b->transform().position();
    target->transform().SetPosition({2, 0, 6});  // the bullet does not follow
    platform::Ref<Bullet> ref(b);
    glm::vec3 last = start;
    engine->RunUntil([&] {
        if (!Gone(ref)) last = ref->transform().position();
        return Gone(ref);
    }, 600);
    EXPECT_TRUE(Gone(ref));
    EXPECT_NEAR(glm::distance(start, last), SimpleBullet::RANGE, 0.15f);
    EXPECT_EQ(target->Hp, target->MaxHp());
}

TEST_F(ProjectileTest, LightningBallIsStoppedByAFallenUnitAndDealsTripleDamage) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 1, false));
    Monster* dead = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    Monster* behind = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    Bullet* b = Fire(shooter, behind);
    ASSERT_NE(dynamic_cast<LightningBall*>(b), nullptr);
    dead->Hp = 0;
    std::vector<int64_t> reported;
    dead->OnTakeDmg.AddListener([&](int64_t v) { reported.push_back(v); });
    platform::Ref<Bullet> ref(b);
    ASSERT_TRUE(engine->RunUntil([&] { return Gone(ref); }, 600));
    EXPECT_EQ(behind->Hp, behind->MaxHp());
    EXPECT_EQ(reported, std::vector<int64_t>{0});  // hit, nothing left to lose

    // A living unit takes three times the shooter's damage.
    Monster* alive = Spawn(MonsterType::Melee, {1, 3}, 3, true);
    b = Fire(shooter, alive);
    ref = b;
    ASSERT_TRUE(engine->RunUntil([&] { return Gone(ref); }, 600));
    EXPECT_EQ(alive->Hp, alive->MaxHp() - 3 * shooter->Damage);
}

TEST_F(ProjectileTest, FireArrowArcsToTheTargetsSpotAndBurnsTheAreaAroundIt) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 2, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 4}, 5, true);
    Monster* at10 = Spawn(MonsterType::Melee, {0, 5}, 5, true);    // 1.0 away
    at10->transform().SetPosition({0, 0, 6.0f});
    Monster* at14 = Spawn(MonsterType::Melee, {1, 4}, 5, true);
    at14->transform().SetPosition({1.4f, 0, 5.f});
    Monster* at15 = Spawn(MonsterType::Melee, {-2, 4}, 5, true);
    at15->transform().SetPosition({-1.5f, 0, 5.f});
    Monster* ally = Spawn(MonsterType::Melee, {0, 2}, 5, false);
    ally->transform().SetPosition({0.5f, 0, 5.f});
    Bullet* b = Fire(shooter, target);
    auto* arrow = dynamic_cast<FireArrow*>(b);
    ASSERT_NE(arrow, nullptr);
    target->transform().SetPosition({0, 0, 6.5f});  // it lands where the target stood at launch
    const glm::vec3 p = b->transform().position();
    const float length = glm::distance(glm::vec3(p.x, 0.f, p.z), glm::vec3(0.f, arrow->targetPosY, 5.f));
    platform::Ref<Bullet> ref(b);
    float peak = 0.f;
    ASSERT_TRUE(engine->RunUntil([&] {
        if (!Gone(ref)) peak = std::max(peak, ref->transform().position().y);
        return Gone(ref);
    }, 600));
    const int32_t d = shooter->Damage;
    EXPECT_EQ(at10->Hp, at10->MaxHp() - d);
    EXPECT_EQ(at14->Hp, at14->MaxHp() - d);
    EXPECT_EQ(at15->Hp, at15->MaxHp());
    EXPECT_EQ(ally->Hp, ally->MaxHp());
    EXPECT_EQ(target->Hp, target->MaxHp());  // it walked 1.5 away from the landing point
    // The arc peaks 0.3 x the shot's length above the line (which starts on the ground).
    EXPECT_NEAR(peak, 0.3f * length, 0.05f);
}

TEST_F(ProjectileTest, FireArrowColourByShooterLevelAndParabola) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 7, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 4}, 0, true);
    // Level 7 fires template 1 (lightning); force the arrow template.
    shooter->Target = target;
    auto* arrow = dynamic_cast<FireArrow*>(shooter->Launch(shooter->bulletTemplates[2]));
    ASSERT_NE(arrow, nullptr);
    const int n = static_cast<int>(arrow->colorByLevel.size());
    ASSERT_GT(n, 0);
    EXPECT_EQ(arrow->gradientIndex, std::min(7, n - 1));

    const glm::vec3 s(0, 0, 0), e(0, 0, 10);
    EXPECT_NEAR(FireArrow::Parabola(s, e, 0.5f).y, 3.f, 1e-5f);
    EXPECT_NEAR(FireArrow::Parabola(s, e, 0.5f).z, 5.f, 1e-5f);
    EXPECT_EQ(FireArrow::Parabola(s, e, 0.f), s);
    EXPECT_EQ(FireArrow::Parabola(s, e, 1.f), e);
    EXPECT_NEAR(FireArrow::Parabola(s, e, 1.5f).z, 10.f, 1e-5f);  // the position is clamped
}

TEST_F(ProjectileTest, ProjectileAimedAtItsOwnStartIsRemovedWithoutMoving) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 0, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    shooter->Target = target;
    platform::GameObject* obj = engine->scene().Instantiate(shooter->bulletTemplates[0], nullptr);
    auto* b = obj->GetComponent<Bullet>();
    obj->transform().SetPosition({0, 0.5f * target->Scale, 6.f});  // the aim point itself
    b->Launch(0, target, 10, false);  // the target's side is not hit: only the empty flight ends it
    platform::Ref<Bullet> ref(b);
    engine->StepFrames(3);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

TEST_F(ProjectileTest, ProjectilesInFlightDoNotSurviveTheNextSetUp) {
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 0, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    ASSERT_NE(Fire(shooter, target), nullptr);
    ASSERT_EQ(CountLive<Bullet>(), 1);
    SetUpLevel(0);
    engine->StepSeconds(3.0);  // longer than any flight across the board
    EXPECT_EQ(CountLive<Bullet>(), 0);
    for (Monster* m : Monster::All) EXPECT_EQ(m->Hp, m->MaxHp()) << m->gameObject()->name;
}

}  // namespace

namespace {

// What a look shows below its "Look" object: each piece's place, turn, size and whether it is on,
// the glow of its meshes, the size of its sprites and, with `particles`, how many particles fly.
std::string LookState(platform::Transform* t, bool particles, const std::string& path = "") {
    std::ostringstream s;
    s.precision(9);
    const glm::vec3 p = t->localPosition(), sc = t->localScale();
    const glm::quat q = t->localRotation();
    s << path << t->gameObject()->name << (t->gameObject()->activeSelf() ? " on " : " off ") << p.x << ',' << p.y
      << ',' << p.z << ' ' << q.w << ',' << q.x << ',' << q.y << ',' << q.z << ' ' << sc.x << ',' << sc.y << ','
      << sc.z;
    if (auto* m = t->gameObject()->GetComponent<platform::MeshRenderer>()) s << " glow " << m->material().emission.r;
    if (auto* r = t->gameObject()->GetComponent<platform::SpriteRenderer>()) s << " sprite " << r->size.x;
    if (auto* ps = t->gameObject()->GetComponent<platform::ParticleSystem>(); ps && particles)
        s << " particles " << ps->particleCount();
    s << '\n';
    for (platform::Transform* c : t->children()) s << LookState(c, particles, path + t->gameObject()->name + "/");
    return s.str();
}

// A removed projectile's look stays where the projectile was until that frame is over, is then
// put away, and the next shot of its kind wears it, as a newly built look and running as one.
TEST_F(ProjectileTest, ARemovedProjectilesLookIsKeptAndTheNextShotOfItsKindWearsItAsNew) {
    unitview::UnitPoser::poseWithoutRenderer = true;  // the crackle moves headless too
    struct Restore {
        ~Restore() { unitview::UnitPoser::poseWithoutRenderer = false; }
    } restore;
    auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {0, 0}, 0, false));
    Monster* target = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    ASSERT_TRUE(shooter->ChangeLevel(1));  // the lightning ball: the look with the most moving parts
    Bullet* first = Fire(shooter, target);
    platform::Transform* look = first->transform().Find("Look");
    ASSERT_NE(look, nullptr);
    const std::string asBuilt = LookState(look, true);
    platform::Ref<Bullet> firstRef(first);
    engine->StepFrames(20);  // arcs jumped, the shells turned, sparks fly
    const std::string after20 = LookState(look, false);
    EXPECT_NE(LookState(look, true), asBuilt);

    ASSERT_TRUE(firstRef);  // still in flight
    const glm::vec3 where = first->transform().position();
    first->Remove();
    EXPECT_TRUE(look->gameObject()->activeInHierarchy());  // this frame still shows it
    EXPECT_LT(glm::distance(look->position(), where), 1e-5f);
    engine->Frame();
    EXPECT_TRUE(firstRef->removed());
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());  // put away for the next shot
    engine->Frame();
    EXPECT_FALSE(look->gameObject()->activeInHierarchy());

    ASSERT_TRUE(shooter->ChangeLevel(0));  // another kind builds a look of its own
    Bullet* other = Fire(shooter, target);
    EXPECT_NE(other->transform().Find("Look"), look);
    ASSERT_TRUE(shooter->ChangeLevel(1));
    Bullet* second = Fire(shooter, target);
    ASSERT_EQ(second->transform().Find("Look"), look);
    EXPECT_EQ(LookState(look, true), asBuilt);
    engine->StepFrames(20);
    EXPECT_EQ(LookState(look, false), after20);
    EXPECT_GT(look->Find("Sparks")->gameObject()->GetComponent<platform::ParticleSystem>()->particleCount(), 0);
}

}  // namespace

namespace {

// What a projectile's object holds right after its launch: where it is, its turn and size, and
// its flight's length, as exact bits.
std::string ShotState(Bullet* b) {
    std::ostringstream s;
    s.precision(9);
    const platform::Transform& t = b->transform();
    const glm::vec3 p = t.position(), sc = t.localScale();
    const glm::quat q = t.rotation();
    s << p.x << ',' << p.y << ',' << p.z << ' ' << q.w << ',' << q.x << ',' << q.y << ',' << q.z << ' ' << sc.x
      << ',' << sc.y << ',' << sc.z << ' ' << (b->move ? b->move->Duration() : -1.f) << ' ' << b->DamageValue();
    return s.str();
}

// A shot's projectile, once removed, stops where it was and is put away; the next shot of its
// template takes the same object back and starts exactly as a new one would (each kind, removed
// early in its flight: the lightning ball still growing, the arrow still rising).
TEST_F(ProjectileTest, ARemovedShotIsPutAwayAndTheNextShotOfItsTemplateStartsItAsNew) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        auto* shooter = static_cast<RangedHero*>(Spawn(MonsterType::Ranged, {level, 0}, level, false));
        Monster* target = Spawn(MonsterType::Melee, {level, 5}, 0, true);
        shooter->AC->points.clear();  // the default start: the same for both shots
        Bullet* first = Fire(shooter, target);
        ASSERT_NE(first, nullptr);
        const std::string asNew = ShotState(first);
        engine->StepFrames(5);
        ASSERT_FALSE(first->removed());
        first->Remove();
        const glm::vec3 where = first->transform().position();
        engine->StepFrames(5);
        EXPECT_FALSE(first->gameObject()->activeSelf());
        EXPECT_EQ(first->transform().position(), where);  // its flight no longer moves it
        EXPECT_EQ(CountLive<Bullet>(), 0);
        Bullet* second = Fire(shooter, target);
        EXPECT_EQ(second, first);
        EXPECT_FALSE(second->removed());
        EXPECT_TRUE(second->gameObject()->activeInHierarchy());
        EXPECT_EQ(ShotState(second), asNew);
        const int64_t full = target->Hp;
        platform::Ref<Bullet> ref(second);
        ASSERT_TRUE(engine->RunUntil([&] { return Gone(ref); }, 600));
        EXPECT_LT(target->Hp, full);  // the second flight reaches the target as the first would have
        target->gameObject()->SetActive(false);
        shooter->gameObject()->SetActive(false);
    }
}

}  // namespace
