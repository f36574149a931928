// Level set-up on the real campaign levels: starter squad, placement timing, the boss
// sequence, saved units on the wrong half, clamping and level advance.
#include <algorithm>
#include <limits>

#include "BattleFixture.h"
#include "battle/ActionController.h"
#include "battle/UnitStats.h"
#include "foundation/DateTime.h"
#include "platform/core/Log.h"
#include "progression/UserData.h"

namespace {

// Both helpers read Monster::All at the moment of the call, so while a set-up is running their
// answers change from frame to frame.
class LevelSetupTest : public BattleFixture {
protected:
    int Count(bool enemy) const {
        return static_cast<int>(std::count_if(Monster::All.begin(), Monster::All.end(),
                                              [enemy](Monster* m) { return m->IsEnemy == enemy; }));
    }
    // Looks for the boss classes, because Type() gives a boss the same Melee or Ranged as an
    // ordinary unit. Null means that the boss has not been placed yet, which the boss test uses to
    // follow the sequence.
    Monster* Boss() const {
        for (Monster* m : Monster::All)
            if (dynamic_cast<BossMelee*>(m) || dynamic_cast<BossRanger*>(m)) return m;
        return nullptr;
    }
};

TEST_F(LevelSetupTest, NewPlayerGetsTheStarterUnitAndCoinsSavedBeforeAnyPlacement) {
    gm->levelIndex = 0;
    // The level to build is taken from levelIndex, so that has to be set before this call.
    gm->InitLevel(false);
    // The routine ran up to its first wait: the record is saved, nothing is placed yet.
    const BattleRecord saved = GameManager::LoadRecord();
    EXPECT_EQ(saved.coin, 1000);
    ASSERT_EQ(saved.units.size(), 1u);
    EXPECT_EQ(saved.units[0], MonsterIngameData(MonsterType::Melee, 0, MyVector2Int(0, 2)));
    EXPECT_TRUE(Monster::All.empty());
    // The limit of 120 frames makes a set-up that never ends fail here instead of hanging the
    // test.
    ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 120));
    ASSERT_EQ(Count(false), 1);
    // Enemies are placed before the squad, so the last unit in the list is the player's only one.
    EXPECT_EQ(Monster::All.back()->XZCellPos(), CellPos(0, 2));
    EXPECT_EQ(Monster::All.back()->Type(), MonsterType::Melee);
    EXPECT_EQ(gm->Stage, GameStage::Prepare);
    EXPECT_EQ(GameManager::GameMode, GameMode::Campaign);
    // A second set-up with the squad saved grants nothing more.
    SetUpLevel(0);
    EXPECT_EQ(GameManager::LoadRecord().coin, 1000);
    EXPECT_EQ(Count(false), 1);
    // The starter coins saturate like every other coin change instead of wrapping.
    GameManager::MemoryRecord().units.clear();
    // With the squad emptied the starter grant is made again. Ten below the maximum plus 1000
    // coins would overflow, so the sum has to stop at the maximum.
    GameManager::MemoryRecord().coin = std::numeric_limits<int64_t>::max() - 10;
    SetUpLevel(0);
    EXPECT_EQ(GameManager::LoadRecord().coin, std::numeric_limits<int64_t>::max());
}

TEST_F(LevelSetupTest, OnStartPlacesTheWholeLevelOneFrameLaterOtherwiseOneUnitPerFrame) {
    GameManager::MemoryRecord().units = {{MonsterType::Melee, 1, {0, 2}}, {MonsterType::Ranged, 0, {1, 0}},
                                         {MonsterType::Ranged, 2, {-1, 0}}};
    const int levelIndex = 5;  // level 6: no boss
    const auto& enemies = gm->levelResource->levels[levelIndex].enemies;
    ASSERT_GE(enemies.size(), 2u);

    gm->levelIndex = levelIndex;
    gm->InitLevel(true);
    // The enemies are already there when InitLevel returns; the squad follows in the next frame.
    EXPECT_EQ(Count(true), static_cast<int>(enemies.size()));  // enemies at once
    EXPECT_EQ(Count(false), 0);
    engine->Frame();
    EXPECT_EQ(Count(true), static_cast<int>(enemies.size()));
    EXPECT_EQ(Count(false), 3);
    EXPECT_FALSE(gm->IsSettingUp());
    // Units are listed in the order they were placed, so entry i of the level's list can be
    // compared with unit i.
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(Monster::All[i]->XZCellPos(), CellPos(enemies[i].xzPos));
        EXPECT_EQ(Monster::All[i]->Level, enemies[i].level);
        EXPECT_EQ(Monster::All[i]->Type(), enemies[i].type);
    }

    // Step by step: one frame's wait, the board cleared (its objects go at the end of that
    // frame), then one unit placed per frame: the enemies, a frame's pause, the squad.
    gm->InitLevel(false);
    std::vector<int> counts;
    // Forty frames are only a cap. The sequence needs the number of enemies plus six.
    for (int f = 0; f < 40 && gm->IsSettingUp(); ++f) {
        engine->Frame();
        counts.push_back(static_cast<int>(Monster::All.size()));
    }
    EXPECT_FALSE(gm->IsSettingUp());
    const int n = static_cast<int>(enemies.size());
    // The expected unit count after each frame. With four enemies and the squad of three it reads
    // 0, 1, 2, 3, 4, 4, 5, 6, 7, 7: the cleared board, the enemies, the pause, the squad and the
    // last wait.
    std::vector<int> expected = {0};
    for (int i = 1; i <= n; ++i) expected.push_back(i);
    expected.push_back(n);  // the pause before the squad
    for (int i = 1; i <= 3; ++i) expected.push_back(n + i);
    expected.push_back(n + 3);  // the wait after the last unit
    EXPECT_EQ(counts, expected);
}

TEST_F(LevelSetupTest, BossLevelReplacesTheEnemiesOnePerFrameThenPlacesTheBoss) {
    struct Case {
        int levelIndex;
        int bossIndex;
    };
    // The level number is the index plus one, divided by five: index 4 gives 1 and index 9 gives
    // 2. Index 19 gives 4, which comes back to template 1, as it does when three templates are
    // taken in turn.
    for (Case c : {Case{4, 1}, Case{9, 2}, Case{19, 1}}) {
        SCOPED_TRACE(c.levelIndex);
        const auto& enemies = gm->levelResource->levels[static_cast<size_t>(c.levelIndex)].enemies;
        gm->levelIndex = c.levelIndex;
        gm->InitLevel(true);
        // A boss level first puts up its ordinary enemies, all at once; only then are they taken
        // away.
        EXPECT_EQ(Count(true), static_cast<int>(enemies.size()));
        int lastEnemies = Count(true);
        for (int f = 0; f < 60 && gm->IsSettingUp(); ++f) {
            engine->Frame();
            // Until the boss stands, the enemy count may fall by at most one per frame. Once it is
            // there the comparison stops, since its own arrival changes the count.
            if (!Boss()) {
                EXPECT_LE(lastEnemies - Count(true), 1);
                lastEnemies = Count(true);
            }
        }
        ASSERT_FALSE(gm->IsSettingUp());
        EXPECT_TRUE(gm->IsBossLevel);
        ASSERT_EQ(Count(true), 1);
        Monster* boss = Boss();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->transform().position(), glm::vec3(0, 0, 5));
        // The boss template at index bossIndex (GetBoss(Level / 5)).
        EXPECT_EQ(boss->gameObject()->name,
                  gm->monsterResource->bosses[static_cast<size_t>(c.bossIndex)].type == MonsterType::Melee ? "BossMelee"
                                                                                                             : "BossRanger");
        EXPECT_EQ(boss->Type(), gm->monsterResource->bosses[static_cast<size_t>(c.bossIndex)].type);
        // Numbers: twice the ranged sheet's sums over the level's enemy list.
        int64_t hp = 0, dmg = 0;
        for (const auto& e : enemies) {
            // The ranged sheet is used whatever type the entry has, so melee enemies add ranged
            // numbers too. Sums of 100 and 150 hp, for example, would give a boss with 500.
            hp += GetUnitStats(MonsterType::Ranged, e.level).hp;
            dmg += GetUnitStats(MonsterType::Ranged, e.level).damage;
        }
        EXPECT_EQ(boss->Hp, 2 * hp);
        EXPECT_EQ(boss->MaxHp(), 2 * hp);
        EXPECT_EQ(boss->Damage, 2 * dmg);
        // The boss's strength comes from the sums above, so its level stays 0.
        EXPECT_EQ(boss->Level, 0);
        ASSERT_TRUE(boss->AC);
        // The doubled size sits on the AC object, not on the boss's own transform.
        EXPECT_FLOAT_EQ(boss->AC->transform().localScale().x, 2.f);
        // No squad was stored by this test, so the single unit is the starter that the first round
        // granted and saved.
        EXPECT_EQ(Count(false), 1);
    }
}

TEST_F(LevelSetupTest, SavedUnitOnTheEnemyHalfMovesToTheFirstUnnamedCell) {
    // The unit to be moved is in the middle on purpose: (2, 0) is named before it and (1, 0) after
    // it. A search that skipped only cells already filled could take (1, 0), which the third unit
    // still needs.
    GameManager::MemoryRecord().units = {{MonsterType::Ranged, 0, {2, 0}}, {MonsterType::Melee, 3, {0, 4}},
                                         {MonsterType::Melee, 0, {1, 0}}};
    platform::LogCapture log;
    SetUpLevel(1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Spawn hero on Enemy zone"));
    Monster* moved = nullptr;
    // Level 3 is given to just one unit of the squad, so it identifies the moved one wherever it
    // ends up.
    for (Monster* m : Monster::All)
        if (!m->IsEnemy && m->Level == 3) moved = m;
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->XZCellPos(), CellPos(0, 0));  // (2,0) and (1,0) are named by the record
    // The repaired squad is written back: the record and the board agree.
    EXPECT_EQ(GameManager::LoadRecord().units[1].xzPos, MyVector2Int(0, 0));
}

TEST_F(LevelSetupTest, SavedUnitWithNoFreeCellIsNotPlaced) {
    std::vector<MonsterIngameData> squad;
    // Fills every cell of the player's half, 15 in all, so the extra unit stored on the enemy half
    // has nowhere to go. It must be left out rather than share a cell.
    for (const CellPos& c : Cell::AllMyPos()) squad.push_back({MonsterType::Melee, 0, c});
    squad.push_back({MonsterType::Melee, 1, {0, 5}});
    GameManager::MemoryRecord().units = squad;
    SetUpLevel(1);
    EXPECT_EQ(Count(false), 15);
}

TEST_F(LevelSetupTest, LevelBeyondTheLastReplaysTheLastAndNextLevelSaves) {
    const int count = static_cast<int>(gm->levelResource->levels.size());
    ASSERT_GE(count, 60);
    GameManager::MemoryRecord().units = {{MonsterType::Melee, 0, {0, 2}}};
    // Starts on the last valid index, so NextLevel goes one past the end. With 60 levels, index 59
    // becomes 60 and is saved as 60; the set-up then plays 59 again while the record keeps 60.
    gm->levelIndex = count - 1;
    gm->NextLevel();
    EXPECT_EQ(gm->levelIndex, count);
    EXPECT_EQ(GameManager::LoadRecord().level, count);
    SetUpLevel(count);
    EXPECT_EQ(gm->levelIndex, count - 1);
    EXPECT_EQ(GameManager::LoadRecord().level, count);  // the clamp is in memory only
}

TEST_F(LevelSetupTest, CampaignMapDecorationChangesEveryFiveLevelsAndWraps) {
    platform::Scene& scene = engine->scene();
    std::vector<platform::GameObject*> maps = {scene.Create("A"), scene.Create("B"), scene.Create("C")};
    platform::GameObject* arena = scene.Create("Arena");
    gm->mapPvp = {arena};
    gm->maps = maps;
    // Pairs of level index and the map expected: the index is divided by five and wrapped over the
    // three maps. So 15 gives 3 and wraps to 0, and 29 gives 5 and wraps to 2.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {15, 0}, {29, 2}};
    for (auto [levelIndex, shown] : cases) {
        gm->levelIndex = levelIndex;
        gm->SetMap(maps, false);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(maps[static_cast<size_t>(i)]->activeSelf(), i == shown) << levelIndex;
        EXPECT_FALSE(arena->activeSelf());
    }
    // With true the arena replaces every campaign map, whatever the level index left by the loop.
    gm->SetMap(maps, true);
    EXPECT_TRUE(arena->activeSelf());
    for (auto* m : maps) EXPECT_FALSE(m->activeSelf());
}

TEST_F(LevelSetupTest, EveryCampaignLevelSetsUp) {
    GameManager::MemoryRecord().units = {{MonsterType::Melee, 0, {0, 2}}};
    for (int i = 0; i < static_cast<int>(gm->levelResource->levels.size()); ++i) {
        SetUpLevel(i);
        // Every fifth level, index 4, 9 and so on, ends with the boss alone; the others keep their
        // full enemy list.
        const size_t expected = (i + 1) % 5 == 0 ? 1 : gm->levelResource->levels[static_cast<size_t>(i)].enemies.size();
        EXPECT_EQ(static_cast<size_t>(Count(true)), expected) << "level index " << i;
        EXPECT_EQ(gm->IsBossLevel, (i + 1) % 5 == 0);
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class DailyRewardTest : public BattleFixture {};

TEST_F(DailyRewardTest, DueMoreThanTwentyThreeHoursAfterTheLastClaim) {
    auto record = UserData::Cache();
    ASSERT_TRUE(record);
    const int64_t hour = Tessera::TimeSpan::TicksPerHour;
    const int64_t now = Tessera::DateTime::UtcNow().Ticks();
    // A claim time of 0, never claimed, is due at once. The others lie an hour on either side of
    // the 23 hour limit, so the little time that passes between reading the clock and the check
    // cannot change the answer.
    const std::pair<int64_t, bool> cases[] = {{0, true}, {now - 24 * hour, true}, {now - 22 * hour, false}, {now, false}};
    for (auto [claimed, due] : cases) {
        record->claimDailyRewardTime = claimed;
        EXPECT_EQ(gm->CanClaimDailyReward(), due) << claimed;
    }
    // Puts the shared cached record back to unclaimed, so the last case's time does not stay in
    // it.
    record->claimDailyRewardTime = 0;
}

}  // namespace
