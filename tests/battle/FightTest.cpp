// Whole fights on real content: squads set up by the campaign level set-up, fought to
// the end by the units on their own.
#include "BattleFixture.h"
#include "battle/ActionController.h"

namespace {

class FightTest : public BattleFixture {};

TEST_F(FightTest, ClearlyStrongerSquadWinsAndClearlyWeakerLoses) {
    struct Case {
        int levelIndex;
        std::vector<MonsterIngameData> squad;
        bool win;
    };
    const std::vector<Case> cases = {
        {2, {{MonsterType::Melee, 3, {0, 2}}, {MonsterType::Ranged, 3, {0, 0}}}, true},
        {2, {{MonsterType::Ranged, 0, {2, 0}}}, false},
        {0, {{MonsterType::Melee, 0, {0, 2}}}, true},  // the starter unit beats the first level
        {29, {{MonsterType::Melee, 6, {0, 2}}, {MonsterType::Melee, 6, {-1, 2}}, {MonsterType::Melee, 6, {1, 2}},
              {MonsterType::Ranged, 6, {0, 0}}, {MonsterType::Ranged, 6, {1, 0}}},
         true},
        {29, {{MonsterType::Melee, 2, {0, 2}}, {MonsterType::Ranged, 2, {0, 0}}}, false},
        {24, {{MonsterType::Melee, 2, {0, 2}}}, false},  // a boss level
        {24, {{MonsterType::Melee, 5, {0, 2}}, {MonsterType::Melee, 5, {1, 2}}, {MonsterType::Ranged, 5, {0, 0}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex) + (c.win ? " win" : " loss"));
        GameManager::MemoryRecord().units = c.squad;
        SetUpLevel(c.levelIndex);
        ASSERT_TRUE(Fight());
        engine->StepFrames(3);  // the winners look for a next target and find none
        EXPECT_EQ(Living(true) == 0, c.win);
        EXPECT_EQ(Living(false) > 0, c.win);
        // The winners cheer, the fallen vanish ten seconds after their fall.
        for (Monster* m : Monster::All)
            if (m->Hp > 0) {
                EXPECT_EQ(m->AC->CurrentAction(), HeroActionType::Victory);
                EXPECT_FALSE(m->fightRoutine.IsRunning());
            }
        engine->StepSeconds(10.5);
        for (Monster* m : Monster::All) EXPECT_GT(m->Hp, 0);
    }
}

// Merging pays: a unit of level k + 1 beats two of level k. Not for ranged units of level
// k = 1, 4, 7, 10: those fire the lightning ball (triple damage) while level k + 1 fires the
// fire arrow, whose area does not reach two units standing two cells apart.
TEST_F(FightTest, OneLevelUpBeatsTwoUnitsOfTheLevelBelow) {
    const std::pair<MonsterType, std::vector<int>> cases[] = {
        {MonsterType::Melee, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {MonsterType::Ranged, {0, 2, 3, 5, 6, 8, 9}},
    };
    for (const auto& [type, ks] : cases) {
        for (int k : ks) {
            SCOPED_TRACE(std::string(MonsterTypeName(type)) + " level " + std::to_string(k));
            // The board is cleared by a set-up of the first level with an empty squad
            // record, then the three units are placed by hand.
            Monster* hero = Spawn(type, {0, 2}, k + 1, false);
            Spawn(type, {-1, 3}, k, true);
            Spawn(type, {1, 3}, k, true);
            ASSERT_TRUE(Fight());
            EXPECT_GT(hero->Hp, 0);
            EXPECT_EQ(Living(true), 0);
            // Clear for the next case.
            for (Monster* m : std::vector<Monster*>(Monster::All)) engine->scene().Destroy(m->gameObject());
            engine->Frame();
            ASSERT_TRUE(Monster::All.empty());
        }
    }
}

TEST_F(FightTest, DeveloperAutoFightStartsOnceTheLevelIsSetUp) {
    ConfigureBattleDevFlags(true);
    GameManager::MemoryRecord().units = {{MonsterType::Melee, 4, {0, 2}}};
    SetUpLevel(1, false);
    EXPECT_EQ(gm->Stage, GameStage::Fight);
    for (Monster* m : Monster::All) EXPECT_TRUE(m->fightRoutine.valid());
    ConfigureBattleDevFlags(false);
}

}  // namespace
