// Lookup rules of a data sheet's static table.
#include <gtest/gtest.h>

#include "data/DataSheets.h"

using namespace Ledgerline;

namespace {

// The table belongs to the sheet type and not to an object, so it is emptied around each test. The
// first test below depends on finding nothing loaded.
class SheetLookup : public ::testing::Test {
protected:
    void SetUp() override { ClearAllSheets(); }
    void TearDown() override { ClearAllSheets(); }

    // Rows added in the given key order, hp = 100 * key so rows are told apart.
    static void Fill(std::initializer_list<int32_t> keys) {
        // The map is filled completely and then handed over in one step, so the sheet's table is
        // never seen half built.
        MeleeDataSheet::Dictionary dic;
        for (int32_t k : keys) dic.Add(k, MeleeDataSheet{.level = k, .hp = 100 * k, .damage = k});
        MeleeDataSheet::SetDictionary(std::move(dic));
    }
};

// The kind only says what to fall back on when a key is missing. With no rows there is no first or
// last row either, so FirstValue and LastValue end in null just like Null, and only Exception
// throws.
TEST_F(SheetLookup, BeforeLoadingExceptionFailsAndOtherKindsGiveNull) {
    EXPECT_THROW(MeleeDataSheet::Get(0, DefaultReturnKind::Exception), KeyNotFoundError);
    EXPECT_EQ(MeleeDataSheet::Get(0, DefaultReturnKind::Null), nullptr);
    EXPECT_EQ(MeleeDataSheet::Get(0, DefaultReturnKind::FirstValue), nullptr);
    EXPECT_EQ(MeleeDataSheet::Get(0, DefaultReturnKind::LastValue), nullptr);
    EXPECT_EQ(MeleeDataSheet::FirstValue(), nullptr);
    EXPECT_EQ(MeleeDataSheet::LastValue(), nullptr);
    EXPECT_TRUE(MeleeDataSheet::GetDictionary().Empty());
}

// The fallback goes by the ends of the key range and not by the nearest key: 3 with LastValue
// gives 5 although 2 is just as near to it as 4 would be, and 0 with LastValue also gives 5, not
// 1.
TEST_F(SheetLookup, MissingKeyOnNonContiguousKeysFollowsTheKind) {
    Fill({2, 5, 1});  // keys 1, 2, 5 arriving out of order
    struct Case {
        int32_t key;
        DefaultReturnKind kind;
        // The levels used here are all positive, so the two negative markers cannot be mistaken
        // for a row.
        int expectedLevel;  // -1: null, -2: throws
    } cases[] = {
        {3, DefaultReturnKind::Null, -1},       {3, DefaultReturnKind::FirstValue, 1},
        {3, DefaultReturnKind::LastValue, 5},   {3, DefaultReturnKind::Exception, -2},
        {0, DefaultReturnKind::LastValue, 5},   {9, DefaultReturnKind::FirstValue, 1},
        {-7, DefaultReturnKind::Exception, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " kind " << static_cast<int>(c.kind));
        // The throwing cases are handled first, because the plain call further down would let the
        // exception end the test.
        if (c.expectedLevel == -2) {
            EXPECT_THROW(MeleeDataSheet::Get(c.key, c.kind), KeyNotFoundError);
            continue;
        }
        const MeleeDataSheet* row = MeleeDataSheet::Get(c.key, c.kind);
        if (c.expectedLevel == -1) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->level, c.expectedLevel);
        }
    }
    EXPECT_EQ(MeleeDataSheet::FirstValue()->level, 1);
    EXPECT_EQ(MeleeDataSheet::LastValue()->level, 5);
}

// Pointers are compared, not contents: every route must lead to the one stored row and not to a
// copy of it.
TEST_F(SheetLookup, ExistingKeyGivesTheSameRowForEveryKind) {
    Fill({3, 1, 2});
    const MeleeDataSheet* row = MeleeDataSheet::Get(2, DefaultReturnKind::Exception);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->hp, 200);
    for (auto kind : {DefaultReturnKind::Null, DefaultReturnKind::FirstValue, DefaultReturnKind::LastValue})
        EXPECT_EQ(MeleeDataSheet::Get(2, kind), row);
    EXPECT_EQ(&MeleeDataSheet::GetDictionary().At(2), row);
}

// Two orders exist side by side. Iteration follows insertion, 3, 1, 2, while the first and last
// rows are those with the smallest and largest key, 1 and 3. The start of an iteration is
// therefore not FirstValue.
TEST_F(SheetLookup, FirstAndLastAreChosenByKeyAndDictionaryKeepsArrayOrder) {
    Fill({3, 1, 2});
    EXPECT_EQ(MeleeDataSheet::FirstValue()->level, 1);
    EXPECT_EQ(MeleeDataSheet::LastValue()->level, 3);
    std::vector<int32_t> order;
    for (const auto& [key, row] : MeleeDataSheet::GetDictionary()) {
        EXPECT_EQ(key, row.level);
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));
}

TEST_F(SheetLookup, SingleRowIsBothFirstAndLast) {
    Fill({7});
    EXPECT_EQ(MeleeDataSheet::FirstValue(), MeleeDataSheet::LastValue());
    // The missing key 0 falls back to the only row, which is the one key 7 finds directly.
    EXPECT_EQ(MeleeDataSheet::Get(0, DefaultReturnKind::FirstValue), MeleeDataSheet::Get(7, DefaultReturnKind::Null));
}

TEST_F(SheetLookup, SetDictionaryRejectsAnEmptyMapAndKeepsTheTable) {
    Fill({1, 2});
    // The empty map is refused before the old table is touched, so a failed call leaves both the
    // rows and the last value as they were.
    EXPECT_THROW(MeleeDataSheet::SetDictionary({}), EmptySheetError);
    EXPECT_EQ(MeleeDataSheet::GetDictionary().Count(), 2u);
    EXPECT_EQ(MeleeDataSheet::LastValue()->level, 2);
}

TEST_F(SheetLookup, DuplicateKeyInAMapFails) {
    RandomNameDataSheet::Dictionary dic;
    dic.Add(4, {.id = 4, .name = "Ana", .country = "BR"});
    // The second Add fails without overwriting, so the row that came first stays. The checks below
    // tell the two apart by name.
    EXPECT_THROW(dic.Add(4, {.id = 4, .name = "Ben", .country = "US"}), DuplicateKeyError);
    EXPECT_EQ(dic.Count(), 1u);
    EXPECT_EQ(dic.Find(4)->name, "Ana");
}

// Each sheet type has a table of its own, so filling the melee sheet must not make key 1 appear in
// the ranged one.
TEST_F(SheetLookup, SheetsHaveSeparateTables) {
    Fill({1});
    EXPECT_EQ(RangedDataSheet::Get(1, DefaultReturnKind::Null), nullptr);
    EXPECT_NE(MeleeDataSheet::Get(1, DefaultReturnKind::Null), nullptr);
}

}  // namespace
