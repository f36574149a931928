// Building all sheets from a data set, and where a bad set stops the build.
#include <functional>

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "data/Deserializer.h"

using namespace Ledgerline;

namespace {

// The tables are static, so each test starts and ends with them empty. The size checks below would
// otherwise count another test's rows.
class DeserializerTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAllSheets(); }
    void TearDown() override { ClearAllSheets(); }
};

// Row counts of the seven tables, in the build order.
std::vector<size_t> TableSizes() {
    // The order is part of the contract: StopsAtTheFirstBadSheet uses a position in this list as
    // the number of sheets built before the bad one.
    return {MeleeDataSheet::GetDictionary().Count(),       RangedDataSheet::GetDictionary().Count(),
            SummonDataSheet::GetDictionary().Count(),      RandomNameDataSheet::GetDictionary().Count(),
            PvpBoosterUseChangeSheet::GetDictionary().Count(), PvpLevelDataSheet::GetDictionary().Count(),
            RankConvertScoreSheet::GetDictionary().Count()};
}

TEST_F(DeserializerTest, BuildsEverySheetKeyedByItsKeyField) {
    // The second band is given id 42 although it stands at position 1, so a table keyed by
    // position would fail the lookups below.
    SerializableSet set = SmallValidSet();
    (*set.RankConvertScores)[1].id = 42;
    Deserializer::Deserialize(set);
    EXPECT_EQ(TableSizes(), (std::vector<size_t>{2, 2, 2, 101, 2, 1, 2}));
    EXPECT_EQ(RangedDataSheet::Get(1, DefaultReturnKind::Exception)->damage, 40);
    EXPECT_EQ(SummonDataSheet::Get(1, DefaultReturnKind::Exception)->price, 20);
    EXPECT_EQ(RandomNameDataSheet::Get(7, DefaultReturnKind::Exception)->name, "Player7");
    EXPECT_EQ(PvpBoosterUseChangeSheet::LastValue()->useTime, 3);
    EXPECT_EQ(RankConvertScoreSheet::Get(42, DefaultReturnKind::Exception)->trophy[1], 1999);
    EXPECT_EQ(RankConvertScoreSheet::LastValue()->id, 42);
}

TEST_F(DeserializerTest, StopsAtTheFirstBadSheet) {
    enum class Error { Missing, Empty, Duplicate };
    struct Case {
        const char* name;
        std::function<void(SerializableSet&)> breakIt;
        // Worked example: a duplicate summon level gives 2, because the melee and ranged tables
        // are already filled when the summon sheet fails.
        size_t loadedSheets;  // the sheets before the bad one
        Error error;
    } cases[] = {
        {"melee array missing", [](SerializableSet& s) { s.MeleeDatas.reset(); }, 0, Error::Missing},
        {"summon duplicate level", [](SerializableSet& s) { (*s.SummonDatas)[1].level = 0; }, 2, Error::Duplicate},
        {"names empty", [](SerializableSet& s) { s.RandomNameDatas->clear(); }, 3, Error::Empty},
        {"booster rows missing", [](SerializableSet& s) { s.PvpBoosterUseChanges.reset(); }, 4, Error::Missing},
        {"bands duplicate id", [](SerializableSet& s) { (*s.RankConvertScores)[1].id = 0; }, 6, Error::Duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed build leaves the sheets before the bad one filled, so without this the next
        // case would find rows it did not load.
        ClearAllSheets();
        SerializableSet set = SmallValidSet();
        c.breakIt(set);
        // EXPECT_THROW needs the exception type at compile time, so the enum picks the matching
        // macro call.
        switch (c.error) {
            case Error::Missing: EXPECT_THROW(Deserializer::Deserialize(set), MissingArrayError); break;
            case Error::Empty: EXPECT_THROW(Deserializer::Deserialize(set), EmptySheetError); break;
            case Error::Duplicate: EXPECT_THROW(Deserializer::Deserialize(set), DuplicateKeyError); break;
        }
        std::vector<size_t> sizes = TableSizes();
        for (size_t i = 0; i < sizes.size(); ++i) {
            // Sheets go live one at a time with no rollback: those before the bad one hold rows,
            // while the bad one and all after it stay empty.
            if (i < c.loadedSheets) EXPECT_GT(sizes[i], 0u) << "sheet " << i;
            else EXPECT_EQ(sizes[i], 0u) << "sheet " << i;
        }
    }
}

TEST_F(DeserializerTest, FailedRebuildKeepsThePreviousTablesFromTheBadSheetOn) {
    Deserializer::Deserialize(SmallValidSet());
    // The second set differs from the first in three places: before the bad sheet, in it, and
    // after it. Each place shows what became of that table.
    SerializableSet second = SmallValidSet();
    (*second.MeleeDatas)[0].hp = 999;
    (*second.PvpLevelDatas).push_back((*second.PvpLevelDatas)[0]);  // duplicate id 0
    (*second.RankConvertScores)[0].trophy = {1, 2};
    // The build reaches the duplicate in the sixth sheet. By then the melee table has been
    // replaced, while the new trophies of the seventh are never reached, so 2000 stays and not 1.
    EXPECT_THROW(Deserializer::Deserialize(second), DuplicateKeyError);
    EXPECT_EQ(MeleeDataSheet::Get(0, DefaultReturnKind::Exception)->hp, 999);         // rebuilt
    EXPECT_EQ(PvpLevelDataSheet::GetDictionary().Count(), 1u);                          // previous
    EXPECT_EQ(RankConvertScoreSheet::Get(0, DefaultReturnKind::Exception)->trophy[0], 2000);  // previous
}

}  // namespace
