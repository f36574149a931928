// The unit combat model: level changes, target search, fight start stagger, damage,
// healing, nuke, shield, squad save, and the action controllers' event gate.
#include "BattleFixture.h"
#include "battle/ActionController.h"
#include "battle/UnitStats.h"
#include "platform/core/Animator.h"
#include "platform/core/Log.h"
#include "platform/media/MeshRenderer.h"

namespace {

// Spawns units on board cells, calls their methods directly or lets the engine run, and reads back
// hit points, targets, fury and animation actions. Effects that belong to the call itself are
// checked with no frame in between, while those that need time, such as a shield's end or the
// removal of the fallen, are reached by stepping frames or seconds first. Several tests write Hp
// directly to get a unit without health that never went through TakeDamage, so its fall has not
// been played.
class UnitCombatTest : public BattleFixture {};

// What a projectile's contact asks of the object it touched: its unit, as GetComponent finds it,
// also for a unit that has not woken yet, and none once the unit component is gone (while its
// object stays) or for an object that never had one.
TEST_F(UnitCombatTest, TheUnitOfAnObjectIsTheOneGetComponentFinds) {
    platform::Scene& scene = engine->scene();
    // Spawn takes the kind, the cell, the level and whether the unit is an enemy.
    Monster* unit = Spawn(MonsterType::Melee, {0, 1}, 0, false);
    platform::GameObject* body = unit->gameObject();
    EXPECT_EQ(Monster::Of(body), unit);
    EXPECT_EQ(Monster::Of(unit->AC->gameObject()), nullptr);  // its model
    EXPECT_EQ(Monster::Of(nullptr), nullptr);

    platform::GameObject* sleeper = scene.Create("sleeper");
    sleeper->SetActive(false);  // its components wake when it is first active
    // The component is added while the object is inactive, so a lookup that only knew units which
    // had already woken would miss this one.
    auto* asleep = sleeper->AddComponent<RangedHero>();
    EXPECT_EQ(Monster::Of(sleeper), asleep);

    // The cast picks the destruction of the component alone. It takes effect with the frame that
    // follows, so the checks come after Frame.
    scene.Destroy(static_cast<platform::Component*>(unit));
    engine->Frame();
    ASSERT_FALSE(body->IsDestroyed());
    EXPECT_EQ(body->GetComponent<Monster>(), nullptr);
    EXPECT_EQ(Monster::Of(body), nullptr);
    auto* second = body->AddComponent<MeleeHero>();  // a unit again on the same object
    EXPECT_EQ(Monster::Of(body), second);
}

TEST_F(UnitCombatTest, LevelChangeSetsScaleStatsAndFacing) {
    Monster* m = Spawn(MonsterType::Melee, {0, 1}, 0, false);
    // The scale is 0.6 plus 0.05 per level and stops growing at level 8: level 4 gives 0.6 + 0.2 =
    // 0.8, while level 11 would give 1.15 but stays at 1.
    const std::pair<int, float> cases[] = {{0, 0.6f}, {1, 0.65f}, {4, 0.8f}, {8, 1.f}, {11, 1.f}};
    for (auto [level, scale] : cases) {
        ASSERT_TRUE(m->ChangeLevel(level));
        EXPECT_FLOAT_EQ(m->Scale, scale) << level;
        // AC is read afresh on each pass, because a level change brings in a new model with its
        // own controller and the old one goes at the end of the frame.
        EXPECT_FLOAT_EQ(m->AC->transform().localScale().y, scale);
        EXPECT_EQ(m->Level, level);
        EXPECT_EQ(m->Hp, GetUnitStats(MonsterType::Melee, level).hp);
        EXPECT_EQ(m->MaxHp(), m->Hp);
        EXPECT_EQ(m->Damage, GetUnitStats(MonsterType::Melee, level).damage);
    }
    platform::LogCapture log;
    // The unit is still at level 11 from the last case, so both ChangeLevel(12) and LevelUp ask
    // for a level past the top, and -1 lies below the bottom. The three refusals log three errors
    // and leave the level as it was.
    EXPECT_FALSE(m->ChangeLevel(12));
    EXPECT_FALSE(m->LevelUp());
    EXPECT_FALSE(m->ChangeLevel(-1));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Max level"));
    EXPECT_EQ(m->Level, 11);
    // Going down is allowed too: from 11 to 2, after which LevelUp has room again and gives 3.
    ASSERT_TRUE(m->ChangeLevel(2));
    EXPECT_TRUE(m->LevelUp());
    EXPECT_EQ(m->Level, 3);

    Monster* enemy = Spawn(MonsterType::Ranged, {0, 4}, 2, true);
    glm::vec3 fwd = enemy->AC->transform().forward();
    EXPECT_NEAR(fwd.z, -1.f, 1e-5f);  // enemies face down the board
    EXPECT_NEAR(m->AC->transform().forward().z, 1.f, 1e-5f);
    EXPECT_EQ(enemy->Hp, GetUnitStats(MonsterType::Ranged, 2).hp);
    // One model per level: the old one is gone after the frame.
    engine->Frame();
    // Passing true counts inactive children as well, so an old model that was merely hidden would
    // show up here as a second controller.
    EXPECT_EQ(m->gameObject()->GetComponentsInChildren<ActionController>(true).size(), 1u);
}

TEST_F(UnitCombatTest, NearestLivingEnemyWinsTiesGoToTheEarlierUnit) {
    Monster* me = Spawn(MonsterType::Ranged, {0, 0}, 0, false);
    Monster* right = Spawn(MonsterType::Melee, {1, 3}, 0, true);
    Monster* left = Spawn(MonsterType::Melee, {-1, 3}, 0, true);
    Spawn(MonsterType::Melee, {1, 1}, 0, false);  // own side: never a target
    EXPECT_EQ(me->FindTarget(), right);  // same distance: created first
    // Health is set directly, so the unit stays in Monster::All with no fall played. The search
    // has to pass over it by its Hp alone.
    right->Hp = 0;
    EXPECT_EQ(me->FindTarget(), left);
    // Created last but straight ahead, so it is closer than the pair at one column to the side.
    // Creation order decides between equal distances only.
    Monster* near = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    EXPECT_EQ(me->FindTarget(), near);
    left->Hp = 0;
    near->Hp = 0;
    EXPECT_EQ(me->FindTarget(), nullptr);
    // Monster::All keeps creation order: me is 0, right 1, left 2, and the ally on {1, 1} is 3.
    EXPECT_EQ(Monster::GetMonster({1, 1}), Monster::All[3]);
    // The second argument is a unit to leave out. Only me stands on {0, 0}, so nothing is found.
    EXPECT_EQ(Monster::GetMonster({0, 0}, me), nullptr);
    EXPECT_EQ(Monster::GetMonster({-1, 3}), left);  // side and health do not matter
}

TEST_F(UnitCombatTest, FightStartIsStaggeredBySideAndKind) {
    Monster* playerMelee = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* playerRanged = Spawn(MonsterType::Ranged, {0, 0}, 0, false);
    Monster* enemyMelee = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    Monster* enemyRanged = Spawn(MonsterType::Ranged, {0, 5}, 0, true);
    // Listed in the order they should start, so the index is also the number of frames a unit
    // waits.
    Monster* order[] = {playerMelee, playerRanged, enemyMelee, enemyRanged};
    BattleDev::StartFightNow(*gm);
    EXPECT_EQ(gm->Stage, GameStage::Fight);
    // Frame 0 is checked before the engine runs, so the player's melee unit must have its target
    // within StartFightNow itself. At frame 2, for example, units 0 to 2 have a target and unit 3
    // has none.
    for (int frame = 0; frame <= 3; ++frame) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<bool>(order[i]->Target), i <= frame) << "unit " << i << " frame " << frame;
        // The health bar appears in the same frame as the target. A unit that has no bar yet
        // counts as one whose bar is hidden.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(order[i]->rootBar && order[i]->rootBar->activeSelf(), i <= frame) << "bar " << i << " frame " << frame;
        engine->Frame();
    }
}

TEST_F(UnitCombatTest, DamageIsClampedReportedAndKillsOnce) {
    Monster* m = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    std::vector<int64_t> lost;
    m->OnTakeDmg.AddListener([&](int64_t v) { lost.push_back(v); });
    // With 120 left, the first hit takes 100, and the second asks for 500 but can take only the
    // remaining 20. Listeners get what was really lost, not what was asked for.
    m->Hp = 120;
    m->TakeDamage(100);
    m->TakeDamage(500);
    EXPECT_EQ(lost, (std::vector<int64_t>{100, 20}));
    EXPECT_EQ(m->Hp, 0);
    EXPECT_EQ(m->AC->CurrentAction(), HeroActionType::Die);
    EXPECT_FALSE(m->rootBar->activeSelf());
    // The reference turns empty once the unit is destroyed, so it can still be tested at the end,
    // when the raw pointer may no longer be used.
    platform::Ref<Monster> ref(m);
    // The fall needs to be well under way before the next hit. A restart would put the state time
    // back to zero and show up in the comparison below.
    engine->StepSeconds(0.5);
    // Hit again while fallen: reported as nothing lost, and the fall is not played anew.
    const double fallTime = m->AC->animator()->stateTime();
    ASSERT_GT(fallTime, 0.3);
    m->TakeDamage(10);
    EXPECT_EQ(lost, (std::vector<int64_t>{100, 20, 0}));
    EXPECT_EQ(m->Hp, 0);
    EXPECT_DOUBLE_EQ(m->AC->animator()->stateTime(), fallTime);
    // This makes 9.5 seconds since the death, just short of removal. The last second brings it to
    // 10.5, past the limit.
    engine->StepSeconds(9.0);
    ASSERT_TRUE(ref);  // the fallen unit stays for 10 seconds
    EXPECT_EQ(Monster::All.size(), 1u);
    engine->StepSeconds(1.0);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Monster::All.empty());
}

TEST_F(UnitCombatTest, DeathStopsTheFightRoutine) {
    Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Spawn(MonsterType::Melee, {0, 3}, 0, true);
    BattleDev::StartFightNow(*gm);
    engine->StepFrames(10);
    ASSERT_TRUE(a->fightRoutine.IsRunning());
    glm::vec3 at = a->transform().position();
    // Far more than the unit's health, so it dies within the call. The routine has to be stopped
    // by then, as no frame runs before the check.
    a->TakeDamage(1000000);
    EXPECT_FALSE(a->fightRoutine.IsRunning());
    engine->StepSeconds(1);
    EXPECT_EQ(a->transform().position(), at);  // no more walking
}

TEST_F(UnitCombatTest, ShieldBlocksEveryHitForItsRealTime) {
    Monster* m = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    const int64_t full = m->Hp;
    m->ImmuneDamage(2.f);
    EXPECT_FALSE(m->isCanTakeDmg);
    std::vector<int64_t> lost;
    m->OnTakeDmg.AddListener([&](int64_t v) { lost.push_back(v); });
    m->TakeDamage(50);
    m->NukeDmg(0.5f);
    EXPECT_EQ(m->Hp, full);
    EXPECT_TRUE(lost.empty());  // nothing reported, no hit effect either
    platform::Time::SetTimeScale(0.f);  // real time: the time scale does not stretch it
    engine->StepSeconds(2.1);
    // The scale is set on platform::Time and not on this unit, so it goes back to 1 before the
    // timings that follow.
    platform::Time::SetTimeScale(1.f);
    EXPECT_TRUE(m->isCanTakeDmg);
    m->TakeDamage(50);
    EXPECT_EQ(m->Hp, full - 50);
    // A second cast while the shield is up starts it over.
    m->ImmuneDamage(2.f);
    // The first shield would end 2 seconds after its cast. The second cast comes at 1.0, so at 2.5
    // the unit is still covered, and at 3.1, which is 2.1 after the second cast, it is not.
    engine->StepSeconds(1.0);
    m->ImmuneDamage(2.f);
    engine->StepSeconds(1.5);
    EXPECT_FALSE(m->isCanTakeDmg);
    engine->StepSeconds(0.6);
    EXPECT_TRUE(m->isCanTakeDmg);
    Monster* dead = Spawn(MonsterType::Melee, {1, 2}, 0, false);
    // A cast on a unit without health is ignored, so the flag stays true although no time has
    // passed.
    dead->Hp = 0;
    dead->ImmuneDamage(2.f);
    EXPECT_TRUE(dead->isCanTakeDmg);
}

TEST_F(UnitCombatTest, HealingAndNukeRoundHalvesToEven) {
    Monster* m = Spawn(MonsterType::Melee, {0, 2}, 2, false);
    const int64_t M = m->MaxHp();
    // Divisible by four, so M / 4 and M / 2 are exact and the expected values below do not depend
    // on rounding.
    ASSERT_EQ(M % 4, 0);
    struct Case {
        int64_t hp;
        float percent;
        int64_t after;
    };
    // In turn: healing stops at the maximum, two plain sums where the share is taken of the
    // maximum and not of the current health, no healing for a unit at 0, and no change for a share
    // of 0.
    for (Case c : {Case{M - 10, 0.3f, M}, Case{M / 4, 0.5f, M / 4 + M / 2}, Case{1, 0.25f, 1 + M / 4}, Case{0, 0.5f, 0},
                   Case{M, 0.f, M}}) {
        m->Hp = c.hp;
        m->Healing(c.percent);
        EXPECT_EQ(m->Hp, c.after) << c.hp << " + " << c.percent;
    }
    EXPECT_EQ(Monster::PercentOf(5, 0.5f), 2);  // 2.5 -> 2
    EXPECT_EQ(Monster::PercentOf(7, 0.5f), 4);  // 3.5 -> 4
    m->Hp = M;
    m->NukeDmg(0.25f);
    EXPECT_EQ(m->Hp, M - M / 4);
    // Set directly, so the model is still idle. Had the nuke gone through as a hit, the unit would
    // be playing its fall.
    m->Hp = 0;
    m->NukeDmg(0.25f);
    EXPECT_EQ(m->AC->CurrentAction(), HeroActionType::Idle);  // a fallen unit is not hit again
}

TEST_F(UnitCombatTest, SquadSaveListsLivePlayerUnitsInCreationOrder) {
    Spawn(MonsterType::Ranged, {2, 0}, 3, false);
    Spawn(MonsterType::Melee, {0, 4}, 1, true);
    Monster* moved = Spawn(MonsterType::Melee, {0, 2}, 5, false);
    // The unit is moved off its spawn cell, which shows that the save takes the cell from where
    // the unit stands now.
    moved->transform().SetPosition(Cell::ToRealPos({-1, 1}));
    // The coins are changed in the record held in memory and come back from LoadRecord, so saving
    // the squad writes the rest of the record with it.
    GameManager::MemoryRecord().coin = 77;
    Monster::SaveAllMonsterData();
    const BattleRecord r = GameManager::LoadRecord();
    EXPECT_EQ(r.coin, 77);
    // The enemy is left out, so two of the three units remain. The count is asserted because the
    // next lines index into the list.
    ASSERT_EQ(r.units.size(), 2u);
    EXPECT_EQ(r.units[0], MonsterIngameData(MonsterType::Ranged, 3, MyVector2Int(2, 0)));
    EXPECT_EQ(r.units[1], MonsterIngameData(MonsterType::Melee, 5, MyVector2Int(-1, 1)));
}

TEST_F(UnitCombatTest, ControllerEventsReachTheUnitOnlyWhenShownAndTheTargetLives) {
    Monster* m = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* t = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    m->Target = t;
    const int64_t full = t->Hp;
    // The event is raised by hand, so the hit lands within this call and does not depend on clip
    // timing.
    m->AC->OnAnimationEvent("Hit");
    EXPECT_EQ(t->Hp, full - m->Damage);
    EXPECT_GE(m->Fury, Monster::FURY_PER_ATTACK_MIN);
    EXPECT_LE(m->Fury, Monster::FURY_PER_ATTACK_MAX);
    // With the model hidden the same event must do nothing, so the target keeps the health it had
    // after the first hit.
    m->AC->gameObject()->SetActive(false);
    m->AC->OnAnimationEvent("Hit");
    EXPECT_EQ(t->Hp, full - m->Damage);
    m->AC->gameObject()->SetActive(true);
    // A hit on this target would play its fall, so the Idle check below shows that the event was
    // stopped before it reached damage.
    t->Hp = 0;
    m->AC->OnAnimationEvent("Hit");
    EXPECT_EQ(t->Hp, 0);
    EXPECT_EQ(t->AC->CurrentAction(), HeroActionType::Idle);  // no death from a gated event
}

TEST_F(UnitCombatTest, MeleeSkillResumesTheCurrentAction) {
    auto* m = static_cast<MeleeHero*>(Spawn(MonsterType::Melee, {0, 2}, 0, false));
    Monster* t = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    m->Target = t;
    const int64_t full = t->Hp;
    m->Fury = 30;
    // This flag decides which action follows the skill: Move while the unit is walking, Attack
    // when it stands.
    m->isMoving = true;
    m->OnSkill();
    EXPECT_EQ(m->Fury, 0);
    EXPECT_EQ(t->Hp, full - 3 * m->Damage);
    EXPECT_EQ(m->AC->CurrentAction(), HeroActionType::Move);
    m->isMoving = false;
    m->OnSkill();
    EXPECT_EQ(m->AC->CurrentAction(), HeroActionType::Attack);
    auto* animator = m->AC->animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Attack"));
}

TEST_F(UnitCombatTest, HitsLandOnTheAttackClipsEvents) {
    Monster* m = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* t = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    // Placed within reach so that no walking comes first and the attack clip starts with the
    // fight.
    t->transform().SetPosition({0, 0, 2.9f});  // already in range
    BattleDev::StartFightNow(*gm);
    const int64_t full = t->Hp;
    // Player melee: the attack starts at once; one hit per attack cycle.
    engine->StepSeconds(0.3);
    // The clip's hit event falls between 0.3 and 0.6 seconds, so the first check comes before it
    // and the second after it.
    EXPECT_EQ(t->Hp, full);
    engine->StepSeconds(0.3);
    EXPECT_EQ(t->Hp, full - m->Damage);
    auto* animator = m->AC->animator();
    ASSERT_NE(animator, nullptr);
    // The length is read from the state now playing, so one more full cycle brings exactly one
    // more hit even if the clip's length changes.
    const double cycle = animator->controller()->states[static_cast<size_t>(animator->currentStateIndex())].length;
    engine->StepSeconds(cycle);
    EXPECT_EQ(t->Hp, full - 2 * m->Damage);
}

}  // namespace

namespace {

// Covers the two kinds of action controller. One sets the animator's integer "stage" and lets
// transitions follow, the other plays states by name, so the first is checked by its parameter and
// the second by its state.
class ControllerFamilyTest : public BattleFixture {};

TEST_F(ControllerFamilyTest, StageControllerDrivesTheParameterAndDelaysTheSkill) {
    SetUpLevel(9);  // level 10: a boss
    Monster* boss = nullptr;
    for (Monster* m : Monster::All)
        if (m->IsEnemy) boss = m;
    ASSERT_NE(boss, nullptr);
    auto* ac = dynamic_cast<SuperHeroActionController*>(boss->AC.get());
    ASSERT_NE(ac, nullptr);
    platform::Animator* animator = ac->animator();
    ASSERT_NE(animator, nullptr);
    // Move is tested apart because it takes a speed, and Skill because its effect comes later.
    const std::pair<void (ActionController::*)(), int> cases[] = {
        {&ActionController::Attack, 2}, {&ActionController::Victory, 4}, {&ActionController::Die, 5}};
    for (auto [call, stage] : cases) {
        (ac->*call)();
        EXPECT_EQ(animator->GetInteger("stage"), stage);
    }
    ac->Move(1.f);
    EXPECT_EQ(animator->GetInteger("stage"), 1);
    // Setting the parameter does not change the state by itself, so the animator needs a frame to
    // take the transition.
    engine->Frame();
    EXPECT_TRUE(animator->IsInState("Run") || animator->IsInState("Move"));

    Monster* target = nullptr;
    for (Monster* m : Monster::All)
        if (!m->IsEnemy) target = m;
    ASSERT_NE(target, nullptr);
    boss->Target = target;
    // The fury serves as a marker: it drops to 0 when the skill takes effect. At 0.25 seconds it
    // is untouched, at 0.35 it is spent.
    boss->Fury = 100;
    ac->Skill();
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    engine->StepSeconds(0.25);
    EXPECT_EQ(boss->Fury, 100);
    engine->StepSeconds(0.1);
    EXPECT_EQ(boss->Fury, 0);  // the skill's effect 0.3 s after the skill started

    // Unlike the calls above, PlayStage puts the animator into the state at once, with no frame
    // between.
    ac->PlayStage(HeroActionType::Victory);
    EXPECT_TRUE(animator->IsInState("Victory"));
}

TEST_F(ControllerFamilyTest, StateControllerPlaysStatesByName) {
    Monster* m = Spawn(MonsterType::Ranged, {0, 0}, 3, false);
    auto* ac = dynamic_cast<GenericActionController*>(m->AC.get());
    ASSERT_NE(ac, nullptr);
    platform::Animator* animator = ac->animator();
    ASSERT_NE(animator, nullptr);
    // No frame runs between call and check, since this controller enters the state directly.
    const std::pair<void (ActionController::*)(), const char*> cases[] = {
        {&ActionController::Attack, "Attack"}, {&ActionController::Skill, "Skill"},
        {&ActionController::Victory, "Victory"}, {&ActionController::Die, "Die"}};
    for (auto [call, state] : cases) {
        (ac->*call)();
        EXPECT_TRUE(animator->IsInState(state)) << state;
    }
    ac->Move(1.f);
    EXPECT_TRUE(animator->IsInState("Run"));
    // PlayStage uses the state named by HeroActionName, whereas the Move call above plays "Run".
    for (HeroActionType t : {HeroActionType::Idle, HeroActionType::Move, HeroActionType::Attack}) {
        ac->PlayStage(t);
        EXPECT_TRUE(animator->IsInState(HeroActionName(t)));
    }
    auto* outline = m->AC->gameObject()->GetComponent<platform::Outline>();
    ASSERT_NE(outline, nullptr);
    ac->SetOutline(true);
    EXPECT_TRUE(outline->enabled());
    ac->SetOutline(false);
    EXPECT_FALSE(outline->enabled());
}

}  // namespace

namespace {

// A unit marked for destruction (a merge, the boss replacing the enemies) stays in
// Monster::All until the frame ends, but it is neither found nor kept as a target: a
// fight started in that frame goes for the next enemy instead of spinning on it.
TEST_F(UnitCombatTest, UnitMarkedForDestructionIsNeitherFoundNorKept) {
    Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* nearEnemy = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    Monster* farEnemy = Spawn(MonsterType::Melee, {0, 5}, 0, true);
    // Set beforehand so that the test also covers a target already held, which TargetOK has to
    // refuse.
    a->Target = nearEnemy;
    engine->scene().Destroy(nearEnemy->gameObject());
    ASSERT_EQ(Monster::All.size(), 3u);
    EXPECT_FALSE(a->TargetOK());
    EXPECT_EQ(a->FindTarget(), farEnemy);
    // Differs from a unit at 0 Hp, which GetMonster still finds on its cell.
    EXPECT_EQ(Monster::GetMonster({0, 3}), nullptr);
    BattleDev::StartFightNow(*gm);
    engine->Frame();
    EXPECT_EQ(a->Target.get(), farEnemy);
}

}  // namespace
