// Whole fights on real content: squads set up by the campaign level set-up, fought to
// the end by the units on their own.
#include <algorithm>
#include <cmath>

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

namespace {

// The squad a player who keeps buying and merging owns before level index k (the model
// tools/levelgen uses for the curve): coins from the starter gift and every earlier
// reward, spent evenly on both kinds, merged into at most 15 units.
std::vector<MonsterIngameData> ExpectedSquad(int levelIndex, double worthShare) {
    double coins = 1000;
    for (int l = 0; l < levelIndex; ++l) coins += std::nearbyint(1000 * std::pow(1.100000023841858, l) * (l / 5 + 1));
    int worth = static_cast<int>((1 + std::sqrt(coins / 50.0)) * worthShare);
    worth = std::max(worth, 1);
    int count = std::min(15, worth);
    int base = std::min(11, static_cast<int>(std::floor(std::log2(static_cast<double>(worth) / count))));
    std::vector<int> levels(static_cast<size_t>(count), base);
    int rest = worth - count * (1 << base);
    for (int i = 0; i < count && base < 11 && rest >= (1 << base); ++i) {
        ++levels[static_cast<size_t>(i)];
        rest -= 1 << base;
    }
    std::vector<MonsterIngameData> squad;
    const auto& cells = Cell::AllMyPos();
    int front = 14, back = 0;  // melee from the front row, ranged from the back row
    for (int i = 0; i < count; ++i) {
        bool ranged = i % 2 == 1;
        CellPos c = ranged ? cells[static_cast<size_t>(back++)] : cells[static_cast<size_t>(front--)];
        squad.push_back({ranged ? MonsterType::Ranged : MonsterType::Melee, levels[static_cast<size_t>(i)], c});
    }
    return squad;
}

class CampaignCurveTest : public BattleFixture {};

// Every tenth level and its boss level: the squad the economy affords wins; a squad worth
// a third of it loses from the tenth level on.
TEST_F(CampaignCurveTest, KeepingUpWinsFallingBehindLoses) {
    for (int k : {0, 3, 4, 9, 13, 14, 19, 24, 29, 34, 39, 44, 49, 54, 59}) {
        for (double share : {1.0, 1.0 / 3.0}) {
            if (share < 1.0 && k < 9) continue;
            SCOPED_TRACE("level index " + std::to_string(k) + (share < 1.0 ? " behind" : " keeping up"));
            GameManager::MemoryRecord().units = ExpectedSquad(k, share);
            SetUpLevel(k);
            ASSERT_TRUE(Fight(240));
            EXPECT_EQ(Living(false) > 0, share == 1.0);
        }
    }
}

}  // namespace
