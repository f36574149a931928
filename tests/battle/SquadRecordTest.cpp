// The saved squad on the board: set-up from the record, repairs of damaged records, and
// the squad surviving a restart.
#include "tests/battle/SquadFixture.h"

#include "battle/PlayerSquad.h"
#include "platform/media/ui/Text.h"

namespace {

using SquadRecordTest = SquadFixture;

TEST_F(SquadRecordTest, SquadAndCoinsSurviveARestartOnTheSameDataFolder) {
    StoreRecord(3000, {U(MonsterType::Melee, 0, 0, 2)});
    SetUpLevel();
    ui->OnSpawnClick(MonsterType::Ranged);
    Drag(CellPos{0, 2}, CellPos{-1, 1});
    const std::vector<MonsterIngameData> expected = {U(MonsterType::Melee, 0, -1, 1), U(MonsterType::Ranged, 0, 2, 0)};
    ASSERT_EQ(UserData::Cache()->units, expected);

    StopEngine();
    StartEngine();
    SetUpLevel();
    EXPECT_EQ(UserData::Cache()->Coin(), 2800);
    EXPECT_EQ(UserData::Cache()->units, expected);
    ASSERT_NE(At({-1, 1}), nullptr);
    ASSERT_NE(At({2, 0}), nullptr);
    EXPECT_EQ(PlayerUnits(), 2);
    EXPECT_EQ(ui->coinText->text, "2800");
}

TEST_F(SquadRecordTest, DamagedSquadsAreRepairedWithoutLosingAUnit) {
    const int top = UnitLevelCount(MonsterType::Ranged) - 1;
    struct Case {
        const char* name;
        std::vector<MonsterIngameData> stored;
        std::vector<MonsterIngameData> placed;    // the board after set-up, in record order
        std::vector<MonsterIngameData> afterSave;  // the record after the next squad save
        const char* log;
    };
    std::vector<MonsterIngameData> sixteen;
    for (CellPos c : Cell::AllMyPos()) sixteen.push_back(U(MonsterType::Melee, 0, c.x, c.y));
    sixteen.push_back(U(MonsterType::Ranged, 3, 0, 1));  // a 16th unit, on a taken cell
    std::vector<MonsterIngameData> fifteen(sixteen.begin(), sixteen.end() - 1);

    const std::vector<Case> cases = {
        {"cell named twice", {U(MonsterType::Melee, 1, 0, 2), U(MonsterType::Ranged, 0, 0, 2)},
         {U(MonsterType::Melee, 1, 0, 2), U(MonsterType::Ranged, 0, 2, 0)},
         {U(MonsterType::Melee, 1, 0, 2), U(MonsterType::Ranged, 0, 2, 0)}, "shares its cell"},
        {"cell off the board", {U(MonsterType::Ranged, 0, 2, 0), U(MonsterType::Melee, 2, 0, 4)},
         {U(MonsterType::Ranged, 0, 2, 0), U(MonsterType::Melee, 2, 1, 0)},
         {U(MonsterType::Ranged, 0, 2, 0), U(MonsterType::Melee, 2, 1, 0)}, "Spawn hero on Enemy zone"},
        {"two units off the board", {U(MonsterType::Melee, 0, 7, 0), U(MonsterType::Melee, 0, -9, -9)},
         {U(MonsterType::Melee, 0, 2, 0), U(MonsterType::Melee, 0, 1, 0)},
         {U(MonsterType::Melee, 0, 2, 0), U(MonsterType::Melee, 0, 1, 0)}, "lies off the player's half"},
        {"level the sheets lack", {U(MonsterType::Ranged, 40, 1, 1), U(MonsterType::Melee, -3, 0, 0)},
         {U(MonsterType::Ranged, top, 1, 1), U(MonsterType::Melee, 0, 0, 0)},
         {U(MonsterType::Ranged, top, 1, 1), U(MonsterType::Melee, 0, 0, 0)}, "has no unit data"},
        {"more units than cells", sixteen, fifteen, sixteen, "stays in the record unplaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopEngine();
        StartEngine();
        StoreRecord(0, c.stored);
        platform::LogCapture log;
        SetUpLevel();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.log));
        std::vector<MonsterIngameData> board;
        for (Monster* m : Monster::All)
            if (!m->IsEnemy) board.push_back(MonsterIngameData::FromMonster(*m));
        EXPECT_EQ(board, c.placed);
        Monster::SaveAllMonsterData();
        EXPECT_EQ(StoredSquad(), c.afterSave);
    }
}

TEST_F(SquadRecordTest, PlacementPlanKeepsSoundRecordsAsTheyAre) {
    const std::vector<MonsterIngameData> units = {U(MonsterType::Melee, 3, -2, 2), U(MonsterType::Ranged, 0, 2, 0),
                                                  U(MonsterType::Ranged, 1, 0, 1)};
    platform::LogCapture log;
    SquadPlacement plan = PlanSquadPlacement(units);
    EXPECT_EQ(plan.placed, units);
    EXPECT_TRUE(plan.heldBack.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
