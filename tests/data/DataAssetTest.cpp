// Reading the data asset, the validator's rules, and the shipped asset itself.
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "data/DataAsset.h"
#include "data/Deserializer.h"
#include "platform/core/Files.h"

using namespace Ledgerline;

namespace {

// The sheets keep their rows in static tables that outlive a test, so they are emptied on both
// sides of each test. Without this, rows loaded by one test would still be there for the check
// that a failed load leaves the melee table empty.
class DataAssetTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAllSheets(); }
    void TearDown() override { ClearAllSheets(); }
};

// The issue a parse throws, or an issue whose rule says "parsed" when nothing was thrown.
DataIssue ParseIssue(const std::string& text) {
    // Only DataAssetError is turned into a result. An exception of another type leaves this
    // function and fails the calling test, so a parser that lets a JSON library error through does
    // not pass unnoticed.
    try {
        ParseDataAsset(text, "test.json");
    } catch (const DataAssetError& e) {
        return e.issue;
    }
    // The empty sheet and row -1 here equal what file-level cases expect, so for those cases only
    // the rule text tells a wrongly accepted input apart. No expected rule fragment occurs in
    // "parsed".
    return {"test.json", "", -1, "", "parsed"};
}

// Each text has a single defect, and the expected fields show how far the parser got before it. A
// row of -1 means that the fault concerns the whole file or sheet, and rows count from 0. The key
// is filled once the row's own key field has been read: a level of 1.5 leaves it empty, while a
// bad price after level 0 gives "level 0".
TEST_F(DataAssetTest, ParseErrorsNameSheetRowAndRule) {
    // A complete row placed ahead of the broken one, so that the reported index must be 1 and
    // cannot be a constant 0.
    const std::string good = R"({"level": 0, "hp": 1, "damage": 1})";
    // The numeric cases sit just outside what a type can hold: 3000000000 is above the 32-bit
    // maximum of 2147483647, and 1e40 is a valid double but above the largest float, about 3.4e38.
    // For an unknown array the name appears in the rule, and the sheet stays empty.
    struct Case {
        std::string text;
        std::string sheet;
        int row;
        std::string key;
        std::string rule;
    } cases[] = {
        {"{\"MeleeDatas\": [", "", -1, "", "not valid JSON"},
        {"[]", "", -1, "", "one JSON object"},
        {R"({"Melee": []})", "", -1, "", "unknown sheet array \"Melee\""},
        {R"({"MeleeDatas": {}})", "MeleeDatas", -1, "", "JSON array of rows"},
        {R"({"MeleeDatas": [5]})", "MeleeDatas", 0, "", "not a JSON object"},
        {R"({"MeleeDatas": [)" + good + R"(, {"level": 1, "hp": 2}]})", "MeleeDatas", 1, "level 1", "\"damage\" is missing"},
        {R"({"RangedDatas": [{"level": 0, "hp": 1, "damage": 3000000000}]})", "RangedDatas", 0, "level 0",
         "\"damage\" must be a 32-bit integer"},
        {R"({"SummonDatas": [{"level": 1.5, "price": 3}]})", "SummonDatas", 0, "", "\"level\" must be a 32-bit integer"},
        {R"({"SummonDatas": [{"level": 0, "price": "3"}]})", "SummonDatas", 0, "level 0", "\"price\" must be a 64-bit"},
        {R"({"RandomNameDatas": [{"id": 0, "name": "A", "country": "US", "age": 3}]})", "RandomNameDatas", 0, "id 0",
         "unknown field \"age\""},
        {R"({"RandomNameDatas": [{"id": 0, "name": 7, "country": "US"}]})", "RandomNameDatas", 0, "id 0",
         "\"name\" must be a text"},
        {R"({"PvpBoosterUseChanges": [{"id": 2, "condition": 0, "change": 1e40, "useTime": 1}]})",
         "PvpBoosterUseChanges", 0, "id 2", "single-precision range"},
        {R"({"RankConvertScores": [{"id": 0, "rank": [1, "x"], "trophy": [0, 1]}]})", "RankConvertScores", 0, "id 0",
         "\"rank\" must hold 32-bit integers only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataIssue issue = ParseIssue(c.text);
        EXPECT_EQ(issue.file, "test.json");
        EXPECT_EQ(issue.sheet, c.sheet);
        EXPECT_EQ(issue.row, c.row);
        EXPECT_EQ(issue.key, c.key);
        // The rule is matched as a fragment, so its surrounding wording may change without
        // breaking the table. The file, sheet, row and key are compared whole.
        EXPECT_NE(issue.rule.find(c.rule), std::string::npos) << issue.rule;
    }
}

// Parsing checks names and types, not game rules: a damage of -4 is read as it stands, and a set
// with most arrays absent is still returned. Ranges and missing arrays are left to Validate.
TEST_F(DataAssetTest, ParseReadsFieldsAndLeavesAbsentArraysMissing) {
    SerializableSet set = ParseDataAsset(
        R"({"MeleeDatas": [{"level": 3, "hp": 9000000000, "damage": -4}], "RangedDatas": null,
            "PvpBoosterUseChanges": [{"id": 1, "condition": 2, "change": 0.25, "useTime": 3}],
            "PvpLevelDatas": [{"id": 0, "rankCondition": [5000, 1], "campaignLevelMin": 4, "campaignLevelMax": 9}]})",
        "x.json");
    ASSERT_TRUE(set.MeleeDatas);
    // 9000000000 does not fit into 32 bits, so this fails if hp is ever read through a 32-bit
    // integer.
    EXPECT_EQ((*set.MeleeDatas)[0].hp, 9000000000LL);
    EXPECT_EQ((*set.MeleeDatas)[0].damage, -4);
    // An explicit null in the JSON counts the same as an array that is not mentioned, which is the
    // case on the next line.
    EXPECT_FALSE(set.RangedDatas);
    EXPECT_FALSE(set.SummonDatas);
    EXPECT_FLOAT_EQ((*set.PvpBoosterUseChanges)[0].change, 0.25f);
    EXPECT_EQ((*set.PvpLevelDatas)[0].rankCondition, (std::vector<int32_t>{5000, 1}));
    EXPECT_EQ((*set.PvpLevelDatas)[0].campaignLevelMax, 9);
}

TEST_F(DataAssetTest, ValidatorNamesTheBrokenRule) {
    // The unbroken set must pass first. Otherwise an issue found below could come from the fixture
    // and not from the case's own change.
    ASSERT_TRUE(Validate(SmallValidSet()).empty());
    // Each change is the smallest that trips its rule. Renaming row 100 to "Player0" leaves 100
    // distinct names where more than 100 are needed. Ending the second band at rank 102 leaves 101
    // uncovered, because the first band stops at 100. Ending its trophies at 1998 leaves 1999
    // uncovered, because the first band starts at 2000.
    struct Case {
        const char* name;
        std::function<void(SerializableSet&)> breakIt;
        std::string sheet;
        int row;
        std::string rule;
        // The number of campaign levels handed to Validate. The one case that sets it changes
        // nothing in the set: the fixture's campaignLevelMax of 6 is accepted without a count and
        // refused with a count of 5.
        std::optional<int> levelCount = std::nullopt;
    } cases[] = {
        {"array missing", [](SerializableSet& s) { s.RangedDatas.reset(); }, "RangedDatas", -1, "the array is missing"},
        {"empty sheet", [](SerializableSet& s) { s.SummonDatas->clear(); }, "SummonDatas", -1, "has no rows"},
        {"duplicate key", [](SerializableSet& s) { (*s.RandomNameDatas)[5].id = 2; }, "RandomNameDatas", 5,
         "id 2 is already used by row 2"},
        {"level gap", [](SerializableSet& s) { (*s.MeleeDatas)[0].level = 2; }, "MeleeDatas", -1, "unit level 0 is missing"},
        {"level counts differ", [](SerializableSet& s) { s.SummonDatas->pop_back(); }, "SummonDatas", -1,
         "has 1 unit levels but MeleeDatas has 2"},
        {"no health", [](SerializableSet& s) { (*s.MeleeDatas)[1].hp = 0; }, "MeleeDatas", 1, "hp must be at least 1"},
        {"boss overflow", [](SerializableSet& s) { (*s.RangedDatas)[1].hp = 80000000; }, "RangedDatas", 1,
         "a boss doubles the sum"},
        {"free summon", [](SerializableSet& s) { (*s.SummonDatas)[0].price = 0; }, "SummonDatas", 0, "price must be at least 1"},
        {"too few names", [](SerializableSet& s) { (*s.RandomNameDatas)[100].name = "Player0"; }, "RandomNameDatas", -1,
         "more than 100 distinct names, has 100"},
        {"bad country", [](SerializableSet& s) { (*s.RandomNameDatas)[3].country = "usa"; }, "RandomNameDatas", 3,
         "two-letter upper-case"},
        {"blank name", [](SerializableSet& s) { (*s.RandomNameDatas)[4].name = " "; }, "RandomNameDatas", 4, "name is empty"},
        {"streak not rising", [](SerializableSet& s) { (*s.PvpBoosterUseChanges)[1].condition = 0; },
         "PvpBoosterUseChanges", 1, "must rise by win streak"},
        {"too many boosters", [](SerializableSet& s) { (*s.PvpBoosterUseChanges)[1].useTime = 4; },
         "PvpBoosterUseChanges", 1, "useTime 4 is outside 0..3"},
        {"chance above one", [](SerializableSet& s) { (*s.PvpBoosterUseChanges)[0].change = 1.5f; },
         "PvpBoosterUseChanges", 0, "between 0 and 1"},
        {"rank 5000 uncovered", [](SerializableSet& s) { (*s.PvpLevelDatas)[0].rankCondition = {4999, 1}; },
         "PvpLevelDatas", -1, "no row covers rank 5000"},
        {"empty level range", [](SerializableSet& s) { (*s.PvpLevelDatas)[0].campaignLevelMax = 2; }, "PvpLevelDatas", 0,
         "must be above campaignLevelMin 2"},
        {"beyond level list", [](SerializableSet&) {}, "PvpLevelDatas", 0,
         "campaignLevelMax 6 is beyond the campaign level list (5 levels)", 5},
        {"rank gap", [](SerializableSet& s) { (*s.RankConvertScores)[1].rank = {4999, 102}; }, "RankConvertScores", -1,
         "no band covers rank 101"},
        {"trophy gap", [](SerializableSet& s) { (*s.RankConvertScores)[1].trophy = {0, 1998}; }, "RankConvertScores", -1,
         "no band covers 1999 trophies"},
        {"no id 0", [](SerializableSet& s) { (*s.RankConvertScores)[0].id = 7; }, "RankConvertScores", -1, "no row has id 0"},
        {"band without trophies", [](SerializableSet& s) { (*s.RankConvertScores)[0].trophy = {9000, 9000}; },
         "RankConvertScores", 0, "0 <= fewest < most"},
        {"band rank arity", [](SerializableSet& s) { (*s.RankConvertScores)[0].rank = {100}; }, "RankConvertScores", 0,
         "must hold two ranks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case keeps one case's damage out of the next.
        SerializableSet set = SmallValidSet();
        c.breakIt(set);
        std::vector<DataIssue> issues = Validate(set, c.levelCount);
        // This must stop the test, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(issues.empty());
        // Only the first issue is compared, so the order in which Validate reports matters here.
        // Further issues caused by the same change are allowed.
        const DataIssue& first = issues.front();
        EXPECT_EQ(first.sheet, c.sheet);
        EXPECT_EQ(first.row, c.row);
        EXPECT_NE(first.rule.find(c.rule), std::string::npos) << first.Text();
    }
}

// A row issue prints the index and the key side by side, since the two need not agree. An issue
// with row -1 prints "all rows" and no brackets for the empty key.
TEST_F(DataAssetTest, IssueTextNamesFileSheetRowAndRule) {
    DataIssue row{"assets/data/DataSheets.json", "PvpLevelDatas", 2, "id 2", "campaignLevelMax 45 is too big"};
    EXPECT_EQ(row.Text(), "assets/data/DataSheets.json: sheet PvpLevelDatas, row 2 (id 2): campaignLevelMax 45 is too big");
    DataIssue sheet{"f.json", "RankConvertScores", -1, "", "no row has id 0"};
    EXPECT_EQ(sheet.Text(), "f.json: sheet RankConvertScores, all rows: no row has id 0");
}

// The real asset with one altered id goes through the whole path from the file to the
// player-facing message, so reading, validating and error text are tested together.
TEST_F(DataAssetTest, BrokenFileStopsWithOneMessageAndLoadsNothing) {
    std::string dir = testing::TempDir() + "/datasheets_broken";
    ASSERT_TRUE(platform::Files::EnsureDir(dir));
    std::string path = dir + "/DataSheets.json";
    std::optional<std::string> shipped = platform::Files::ReadAll(platform::Files::AssetPath(DATA_ASSET_PATH));
    ASSERT_TRUE(shipped);
    // Give the second leaderboard band the first band's id.
    std::string text = *shipped;
    // The search depends on the spacing used in the shipped file. The closing quote after rank
    // keeps it from matching a row whose next field is rankCondition.
    size_t band = text.find("{\"id\": 1, \"rank\"");
    ASSERT_NE(band, std::string::npos);
    // Nine characters, from the brace to the comma after the id, are exchanged for nine others, so
    // the rest of the row stays as it was.
    text.replace(band, 9, "{\"id\": 0,");
    ASSERT_TRUE(platform::Files::WriteAtomic(path, text));

    DataLoadResult result = LoadGameData(path, ValidationOptions{});
    EXPECT_FALSE(result.ok);
    // The whole message is compared. It names the later of the two rows, row 1, as the duplicate
    // and points back to row 0.
    EXPECT_EQ(result.error, "Game data error: " + path + ": sheet RankConvertScores, row 1 (id 0): duplicate key: id 0 "
                            "is already used by row 0");
    // The melee rows are sound and come first in the build order, so they would be loaded if
    // building began before validation had finished. An empty table shows that the fault in the
    // last sheet stopped the load earlier.
    EXPECT_TRUE(MeleeDataSheet::GetDictionary().Empty());

    // A path that does not exist is reported through the result as well, not by an exception.
    DataLoadResult missing = LoadGameData(dir + "/nothing.json", ValidationOptions{});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("nothing.json: the file is missing"), std::string::npos) << missing.error;
}

TEST_F(DataAssetTest, ShippedAssetValidatesAndLoads) {
    DataLoadResult result = LoadGameData();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.issues.empty());
    EXPECT_EQ(MeleeDataSheet::GetDictionary().Count(), 12u);
    // Twelve levels counted from 0 end at 11.
    EXPECT_EQ(MeleeDataSheet::LastValue()->level, 11);
    EXPECT_EQ(SummonDataSheet::GetDictionary().Count(), 12u);
    // The Null kind turns a missing id 0 into a null pointer that the assertion can report, where
    // the Exception kind would throw.
    ASSERT_NE(RankConvertScoreSheet::Get(0, DefaultReturnKind::Null), nullptr);
    // The shipped PvP ranges are authored for the 60-level campaign and reach its last level.
    SerializableSet set = ReadDataAsset(platform::Files::AssetPath(DATA_ASSET_PATH));
    // The two counts pin the ranges from both sides: a range reaching past level 60 fails this
    // check, and ranges that all stop earlier fail the next one.
    EXPECT_TRUE(Validate(set, 60).empty());
    EXPECT_FALSE(Validate(set, 59).empty());
}

TEST_F(DataAssetTest, ShippedNamesAreManyAndFromManyCountries) {
    SerializableSet set = ReadDataAsset(platform::Files::AssetPath(DATA_ASSET_PATH));
    std::set<std::string> names, countries;
    for (const auto& row : *set.RandomNameDatas) {
        names.insert(row.name);
        countries.insert(row.country);
    }
    // The set drops repeated names, so equal sizes prove that every shipped name is unique.
    EXPECT_EQ(names.size(), set.RandomNameDatas->size());
    // This asks for more than the validator does, which is content with 101 distinct names.
    EXPECT_GE(names.size(), 150u);
    EXPECT_GE(countries.size(), 25u);
}

// One unit against two units of the level below: every living unit strikes once per tick,
// the single unit finishing one enemy before turning to the other. Returns the single
// unit's health left (0 when it loses).
int64_t DuelOneAgainstTwo(int64_t hp, int64_t damage, int64_t pairHp, int64_t pairDamage) {
    // Worked example with the fixture's melee rows, 400 health and 20 damage against two of 200
    // and 10: the first enemy falls after 10 ticks at a cost of 10 * 20 = 200, the second after 10
    // more at a cost of 10 * 10 = 100, and 100 health is left.
    int64_t pair[2] = {pairHp, pairHp};
    // The loop ends only when blows bring one side down, so at least one side must have a positive
    // damage.
    while (hp > 0 && (pair[0] > 0 || pair[1] > 0)) {
        // Counted before the blow lands, so an enemy that dies in this tick still strikes back.
        // Moving this below the subtraction would make the duel easier for the single unit.
        int alive = (pair[0] > 0) + (pair[1] > 0);
        // A reference, so that the subtraction reaches the array. Damage beyond the target's
        // remaining health is lost and does not carry over to the second enemy.
        int64_t& target = pair[0] > 0 ? pair[0] : pair[1];
        target -= damage;
        hp -= alive * pairDamage;
    }
    // The last tick can push health below zero. When both sides fall in the same tick the result
    // is 0, which counts as a loss.
    return std::max<int64_t>(hp, 0);
}

// Works for any row type with level, hp and damage, and expects the rows in rising level order,
// because it compares neighbours by position.
template <class Row>
void ExpectMergingPays(const std::vector<Row>& rows) {
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // vector.
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        const Row& low = rows[k];
        const Row& high = rows[k + 1];
        int64_t left = DuelOneAgainstTwo(high.hp, high.damage, low.hp, low.damage);
        // Whole-number form of left / hp >= 0.15, which avoids rounding. A unit with 400 health
        // must keep at least 60, since 60 * 100 = 400 * 15.
        EXPECT_GE(left * 100, high.hp * 15) << "level " << high.level << " must beat two of level " << low.level
                                            << " with 15 % of its health left, has " << left;
    }
}

TEST_F(DataAssetTest, ShippedUnitBalanceRewardsMerging) {
    SerializableSet set = ReadDataAsset(platform::Files::AssetPath(DATA_ASSET_PATH));
    ExpectMergingPays(*set.MeleeDatas);
    ExpectMergingPays(*set.RangedDatas);
    // The three sheets are read by the same position, which relies on their having equally many
    // rows in the same level order.
    for (size_t k = 0; k < set.MeleeDatas->size(); ++k) {
        const auto& melee = (*set.MeleeDatas)[k];
        const auto& ranged = (*set.RangedDatas)[k];
        EXPECT_GT(melee.hp, ranged.hp) << "level " << k;
        EXPECT_LT(melee.damage, ranged.damage) << "level " << k;
        // Level 0 has no cheaper level below it to compare with.
        if (k > 0) {
            EXPECT_GT((*set.SummonDatas)[k].price, (*set.SummonDatas)[k - 1].price) << "level " << k;
        }
    }
}

}  // namespace
