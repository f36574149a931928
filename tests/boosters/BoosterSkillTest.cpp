// What a cast does to the units: the snapshot of a side, heal, shield, the Thunder damage in
// the frame of the cast, and the strike that only shows it.
#include "BoosterFixture.h"
#include "battle/UnitStats.h"
#include "platform/media/VFXPool.h"

namespace {

class BoosterSkillTest : public BoosterFixture {
protected:
    void SetUp() override {
        BoosterFixture::SetUp();
        Start(9, {3, 3, 3});
    }
    BoosterSkill& Skill(BoosterType type) { return *manager->boosterSkills[static_cast<size_t>(type)]; }
    int ActiveBolts() {
        int n = 0;
        for (auto& b : manager->nukeGOs) n += b && b->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(BoosterSkillTest, ThunderDamagesTheOtherSideInTheFrameOfTheCastAndSkipsTheDeadAndShielded) {
    Monster* a = Spawn(MonsterType::Melee, {-1, 4}, 2, true);
    Monster* shielded = Spawn(MonsterType::Ranged, {1, 5}, 2, true);
    Monster* dead = Spawn(MonsterType::Melee, {0, 3}, 0, true);
    Monster* mine = Spawn(MonsterType::Melee, {0, 1}, 2, false);
    dead->Hp = 0;
    shielded->ImmuneDamage(30.f);
    const int64_t myHp = mine->Hp;
    BoosterSkill& thunder = Skill(BoosterType::Thunder);
    const int64_t expected = a->MaxHp() - Monster::PercentOf(a->MaxHp(), thunder.boosterValue);

    thunder.UseSkill(true);
    // No frame has run: the damage is in, every bolt is still in the air, the game runs slow.
    EXPECT_EQ(a->Hp, expected);
    EXPECT_EQ(shielded->Hp, shielded->MaxHp());
    EXPECT_EQ(dead->Hp, 0);
    EXPECT_EQ(mine->Hp, myHp);
    EXPECT_EQ(ActiveBolts(), BoosterBar::BOLT_COUNT);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), BoosterActiveManager::NUKE_TIME_SCALE);
    engine->Frame();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);  // slow motion for one frame only
    // The bolts land on real time and only show the strike: no second helping of damage.
    engine->StepSeconds(2.0);
    EXPECT_EQ(ActiveBolts(), 0);
    EXPECT_EQ(a->Hp, expected);

    // The opponent's cast strikes the player's units.
    thunder.UseSkill(false);
    EXPECT_EQ(mine->Hp, myHp - Monster::PercentOf(mine->MaxHp(), thunder.boosterValue));
}

TEST_F(BoosterSkillTest, AFullStrengthThunderKillsEveryUnshieldedTarget) {
    std::vector<Monster*> enemies = {Spawn(MonsterType::Melee, {-2, 3}, 5, true), Spawn(MonsterType::Ranged, {0, 5}, 1, true),
                                     Spawn(MonsterType::Melee, {2, 4}, 11, true)};
    Monster* shielded = Spawn(MonsterType::Melee, {1, 3}, 3, true);
    shielded->ImmuneDamage(30.f);
    BoosterSkill& thunder = Skill(BoosterType::Thunder);
    thunder.boosterValue = 1.f;
    thunder.UseSkill(true);
    for (Monster* m : enemies) EXPECT_EQ(m->Hp, 0) << m->Level;
    EXPECT_EQ(shielded->Hp, shielded->MaxHp());
}

TEST_F(BoosterSkillTest, ACastOnAnEmptySideChangesNothingButTheStrikeStillPlays) {
    Monster* mine = Spawn(MonsterType::Melee, {0, 1}, 2, false);
    mine->Hp = 10;
    Skill(BoosterType::Thunder).UseSkill(true);
    EXPECT_EQ(ActiveBolts(), BoosterBar::BOLT_COUNT);
    Skill(BoosterType::Heal).UseSkill(false);    // the opponent heals its (empty) side
    Skill(BoosterType::Shield).UseSkill(false);
    EXPECT_EQ(mine->Hp, 10);
    EXPECT_TRUE(mine->isCanTakeDmg);
}

TEST_F(BoosterSkillTest, HealRaisesTheCastersSideCappedAtFullHealthWithTheEffectEachTime) {
    Monster* hurt = Spawn(MonsterType::Melee, {-1, 1}, 3, false);
    Monster* full = Spawn(MonsterType::Ranged, {1, 0}, 3, false);
    Monster* dead = Spawn(MonsterType::Melee, {0, 2}, 3, false);
    Monster* enemy = Spawn(MonsterType::Melee, {0, 4}, 3, true);
    hurt->Hp = 1;
    dead->Hp = 0;
    enemy->Hp = 5;
    BoosterSkill& heal = Skill(BoosterType::Heal);
    const int poolBefore = platform::VFXPool::I()->ActiveCount();
    heal.UseSkill(true);
    EXPECT_EQ(hurt->Hp, 1 + Monster::PercentOf(hurt->MaxHp(), heal.boosterValue));
    EXPECT_EQ(full->Hp, full->MaxHp());
    EXPECT_EQ(dead->Hp, 0);
    EXPECT_EQ(enemy->Hp, 5);
    // One heal effect for each living unit healed, full health included; none for the dead.
    EXPECT_EQ(platform::VFXPool::I()->ActiveCount() - poolBefore, 2);
    for (int i = 0; i < 5; ++i) heal.UseSkill(true);
    EXPECT_EQ(hurt->Hp, hurt->MaxHp());
}

TEST_F(BoosterSkillTest, ShieldGuardsTheCastersLivingUnitsForItsSecondsOfRealTime) {
    Monster* a = Spawn(MonsterType::Melee, {-1, 4}, 2, true);
    Monster* dead = Spawn(MonsterType::Melee, {1, 4}, 2, true);
    Monster* mine = Spawn(MonsterType::Melee, {0, 1}, 2, false);
    dead->Hp = 0;
    BoosterSkill& shield = Skill(BoosterType::Shield);
    shield.UseSkill(false);  // the opponent shields its own units
    EXPECT_FALSE(a->isCanTakeDmg);
    EXPECT_TRUE(a->shield);  // the bubble follows the unit
    EXPECT_TRUE(dead->isCanTakeDmg);
    EXPECT_TRUE(mine->isCanTakeDmg);
    a->TakeDamage(50);
    EXPECT_EQ(a->Hp, a->MaxHp());
    // Real time: a frozen game does not stretch the shield.
    platform::Time::SetTimeScale(0.f);
    engine->StepSeconds(shield.boosterValue + 0.1);
    platform::Time::SetTimeScale(1.f);
    EXPECT_TRUE(a->isCanTakeDmg);
    EXPECT_FALSE(a->shield);
}

}  // namespace
