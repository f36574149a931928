// The saved squad on the board: set-up from the record, repairs of damaged records, and
// the squad surviving a restart.
#include "tests/battle/SquadFixture.h"

#include "battle/PlayerSquad.h"
#include "battle/hud/SaveNoticeBanner.h"
#include "foundation/BaoMat.h"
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
        {"kind that does not exist", {U(static_cast<MonsterType>(7), 2, 1, 1), U(MonsterType::Ranged, 0, 0, 0)},
         {U(MonsterType::Melee, 2, 1, 1), U(MonsterType::Ranged, 0, 0, 0)},
         {U(MonsterType::Melee, 2, 1, 1), U(MonsterType::Ranged, 0, 0, 0)}, "is not a unit kind"},
        // 2 * |x| overflows for these columns; they are still off the board.
        {"far columns", {U(MonsterType::Melee, 0, 1073741825, 0), U(MonsterType::Ranged, 1, -2147483647 - 1, 1)},
         {U(MonsterType::Melee, 0, 2, 0), U(MonsterType::Ranged, 1, 1, 0)},
         {U(MonsterType::Melee, 0, 2, 0), U(MonsterType::Ranged, 1, 1, 0)}, "Spawn hero on Enemy zone"},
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
        EXPECT_EQ(StoredSquad(), c.afterSave);  // a repaired squad is written back by the set-up
        Monster::SaveAllMonsterData();
        EXPECT_EQ(StoredSquad(), c.afterSave);
    }
}

// Record files as damage leaves them: each loads and is kept, repaired or set aside, and the
// game always starts with the player's squad on the board.
TEST_F(SquadRecordTest, DamagedRecordFilesLoadRepairedOrSetAside) {
    const std::string key = Tessera::LocalData::GetKey<UserData>();
    const std::string sound =
        R"({"coin":5000,"level":3,"units":[{"type":1,"level":2,"xzPos":{"x":0,"y":1}},{"type":0,"level":0,"xzPos":{"x":1,"y":0}}]})";
    auto with = [&sound](const std::string& from, const std::string& to) {
        std::string json = sound;
        json.replace(json.find(from), from.size(), to);
        return json;
    };
    enum Outcome { Kept, Repaired, SetAside };
    struct Case {
        const char* name;
        std::string json;
        std::string sequence;  // the sequence file's text; empty: the one the sound save wrote
        Outcome outcome;
        int levelIndex;  // the level set up
    };
    const std::vector<Case> cases = {
        {"sound record", sound, "", Kept, 3},
        {"negative level", with("\"level\":3", "\"level\":-4"), "", Repaired, 0},
        {"huge level", with("\"level\":3", "\"level\":2147483647"), "", Kept, -1},
        {"level as a decimal", with("\"level\":3", "\"level\":1e10"), "", SetAside, 0},
        {"level beyond 32 bits", with("\"level\":3", "\"level\":4294967297"), "", SetAside, 0},
        {"coin as a decimal", with("\"coin\":5000", "\"coin\":1e38"), "", SetAside, 0},
        {"coin beyond 64 bits", with("\"coin\":5000", "\"coin\":18446744073709551615"), "", SetAside, 0},
        {"unit level as a decimal", with("\"level\":2,", "\"level\":2.5,"), "", SetAside, 0},
        {"deep nesting", "{\"x\":" + std::string(50000, '[') + std::string(50000, ']') + "," + sound.substr(1), "",
         SetAside, 0},
        {"unknown unit kind", with("\"type\":1", "\"type\":9"), "", Repaired, 3},
        {"far column", with("\"x\":0", "\"x\":1073741825"), "", Repaired, 3},
        // Malformed: no entry is loaded, and the record (number 1) is one ahead of nothing.
        {"sequence number at the 64-bit maximum", sound, key + ";9223372036854775807;", Kept, 3},
        {"negative sequence number", sound, key + ";-1;", Kept, 3},
    };
    const int lastLevel = static_cast<int>(gm->levelResource->levels.size()) - 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopEngine();
        testsupport::RemoveTestFolder(platform::Files::DataDir());
        StartEngine();
        StoreRecord(0, {});  // a valid file and sequence file (after the start's starter squad)
        const std::string path = Tessera::LocalData::GetPath(key);
        std::string header = Tessera::BaoMat::GiaiMa(*platform::Files::ReadAll(path)).substr(0, 25);
        if (!c.sequence.empty()) {
            // The record numbered 1, as a first save leaves it.
            const size_t digits = header.find_first_of("0123456789");
            ASSERT_NE(digits, std::string::npos);
            header.replace(digits, 15, "000000000000001");
        }
        ASSERT_TRUE(platform::Files::WriteAtomic(path, Tessera::BaoMat::MaHoa(header + c.json)));
        if (!c.sequence.empty()) {
            ASSERT_TRUE(platform::Files::WriteAtomic(platform::Files::DataDir() + "/sequence", Tessera::BaoMat::MaHoa(c.sequence)));
        }

        StopEngine();
        StartEngine();
        platform::LogCapture log;
        SetUpLevel(UserData::Cache()->level);
        bool aside = false;
        // Only the player record's copy counts: the leaderboard record shares the sequence file.
        for (const auto& e : std::filesystem::directory_iterator(platform::Files::DataDir())) {
            const std::string name = e.path().filename().string();
            aside = aside || (name.rfind("D" + key + ".rejected-", 0) == 0);
        }
        EXPECT_EQ(aside, c.outcome == SetAside);
        EXPECT_EQ(gm->levelIndex, c.levelIndex < 0 ? lastLevel : c.levelIndex);
        // The game runs: the squad the record holds stands on the board, and the record
        // on the disk says the same.
        const std::vector<MonsterIngameData> stored = StoredSquad();
        EXPECT_EQ(Monster::PlayerUnitsOnBoard(), stored);
        if (c.outcome == SetAside) {
            EXPECT_EQ(stored, (std::vector<MonsterIngameData>{U(MonsterType::Melee, 0, 0, 2)}));  // a fresh start
        } else {
            EXPECT_EQ(stored.size(), 2u);
            EXPECT_EQ(UserData::Cache()->Coin(), 5000);
        }
        if (c.outcome == Repaired) {
            EXPECT_GT(log.Count(platform::LogLevel::Error), 0);
        }
        if (c.outcome == Kept && c.sequence.empty()) {
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        }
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

namespace {

// The player is told on screen, once each: a record that was set aside for a fresh one,
// and a save that did not reach the disk (retried with the next change).
TEST_F(SquadRecordTest, LostRecordAndFailedSaveAreToldOnScreenOnce) {
    StoreRecord(700, {U(MonsterType::Melee, 2, 0, 2)});
    const std::string path = Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<UserData>());
    ASSERT_TRUE(platform::Files::WriteAtomic(path, "sixteen bytes!!!"));
    StopEngine();
    StartEngine();
    SetUpLevel();
    auto* banner = platform::FindObjectOfType<SaveNoticeBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->Showing().find("COULD NOT BE READ"), std::string::npos);
    banner->Dismiss();
    engine->StepFrames(5);
    EXPECT_EQ(banner->Showing(), "");

    // Every save fails from now on: the record file's name is taken by a folder.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    ui->OnSpawnClick(MonsterType::Ranged);
    engine->Frame();
    EXPECT_NE(banner->Showing().find("COULD NOT BE SAVED"), std::string::npos);
    banner->Dismiss();
    Drag(CellPos{0, 2}, CellPos{-1, 1});  // fails again: not told twice
    engine->StepFrames(5);
    EXPECT_EQ(banner->Showing(), "");
    EXPECT_TRUE(Tessera::LocalData::SaveFailing());

    // The next change retries, and the board's state reaches the disk.
    std::filesystem::remove_all(path);
    Drag(CellPos{-1, 1}, CellPos{-2, 1});
    EXPECT_FALSE(Tessera::LocalData::SaveFailing());
    EXPECT_EQ(StoredSquad(), (std::vector<MonsterIngameData>{U(MonsterType::Melee, 0, -2, 1), U(MonsterType::Ranged, 0, 2, 0)}));
}

}  // namespace
