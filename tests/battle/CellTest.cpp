/*
 * Checks the board's grid arithmetic with plain calls and no engine: rounding world points to
 * cells, mapping cells back, the player's half, the ordered cell lists and the search for a free
 * cell. Rows 0 to 2 lie at world z 0 to 2 and later rows one unit further on, because a strip at z
 * 3 separates the halves. The free-cell search follows the list order from either end, so a change
 * to that order shows up in both tests. The last test fixes the JSON form of a unit entry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Cell.h"
#include "battle/MonsterIngameData.h"

namespace {

struct ToCellCase {
    glm::vec3 world;
    CellPos cell;
};

// The rounded z loses one only above 3: 4.5 rounds to 4 and gives row 3, 5.5 rounds to 6 and gives
// row 5, while the strip at z 3 also counts as row 3. Height is ignored and nothing is clamped, so
// x 2.6 gives column 3, outside the board.
TEST(CellTest, WorldToCellRoundsHalvesToEvenAndSkipsTheStrip) {
    const ToCellCase cases[] = {
        {{0, 0, 3}, {0, 3}},     {{0, 0, 2.5f}, {0, 2}},  {{0, 0, 4.5f}, {0, 3}},   {{0, 0, 5.5f}, {0, 5}},
        {{1.5f, 0, 0}, {2, 0}},  {{-0.5f, 0, 0}, {0, 0}}, {{2.6f, 0, 0}, {3, 0}},   {{2.5f, 0, 0}, {2, 0}},
        {{-1.5f, 0, 0}, {-2, 0}}, {{0, 7, 5}, {0, 4}},    {{0, 0, 6}, {0, 5}},      {{0, 0, -0.6f}, {0, -1}},
        {{0, 0, 3.6f}, {0, 3}},  {{0, 0, 2.51f}, {0, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cell::ToXZCellPos(c.world), c.cell) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
}

TEST(CellTest, CellToWorldAndBack) {
    EXPECT_EQ(Cell::ToRealPos({0, 2}), glm::vec3(0, 0, 2));
    EXPECT_EQ(Cell::ToRealPos({0, 3}), glm::vec3(0, 0, 4));
    EXPECT_EQ(Cell::ToRealPos({-2, 5}), glm::vec3(-2, 0, 6));
    for (int x = -2; x <= 2; ++x)
        for (int y = 0; y < Cell::HEIGHT; ++y) EXPECT_EQ(Cell::ToXZCellPos(Cell::ToRealPos({x, y})), CellPos(x, y));
    // Clamping goes through the cell: z 3.2 rounds to 3, which is row 3, whose centre is z 4.
    EXPECT_EQ(Cell::ClampPos({0.4f, 1.7f, 3.2f}), glm::vec3(0, 0, 4));
}

TEST(CellTest, PlayerHalf) {
    const std::pair<CellPos, bool> cases[] = {{{-2, 0}, true}, {{2, 2}, true},  {{0, 1}, true},
                                              {{3, 0}, false}, {{0, 3}, false}, {{0, -1}, false}, {{-3, 2}, false}};
    for (const auto& [cell, mine] : cases) EXPECT_EQ(Cell::InMyRange(cell), mine) << cell.x << "," << cell.y;
}

// Columns run from 2 down to -2 within each row, so a cell's index is y * 5 + (2 - x).
TEST(CellTest, CellListsKeepTheirOrderAndIdentity) {
    const auto& mine = Cell::AllMyPos();
    ASSERT_EQ(mine.size(), 15u);
    EXPECT_EQ(mine.front(), CellPos(2, 0));
    EXPECT_EQ(mine[4], CellPos(-2, 0));
    EXPECT_EQ(mine[5], CellPos(2, 1));
    EXPECT_EQ(mine.back(), CellPos(-2, 2));
    EXPECT_EQ(&Cell::AllMyPos(), &mine);
    const auto& theirs = Cell::AllEnemyPos();
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(theirs[i], mine[i] + CellPos(0, 3));
    EXPECT_EQ(&Cell::AllEnemyPos(), &theirs);
}

TEST(CellTest, FirstFreeCellSkipsTakenCellsFromEitherEnd) {
    const std::vector<CellPos> all(Cell::AllMyPos().begin(), Cell::AllMyPos().end());
    struct Case {
        std::vector<CellPos> taken;
        bool fromEnd;
        std::optional<CellPos> expected;
    };
    const Case cases[] = {
        {{}, false, CellPos(2, 0)},
        {{}, true, CellPos(-2, 2)},
        {{{2, 0}, {1, 0}, {0, 4}}, false, CellPos(0, 0)},   // an enemy cell does not count
        {{{-2, 2}, {-2, 2}, {-1, 2}}, true, CellPos(0, 2)},  // a cell named twice
        {{{9, 9}}, false, CellPos(2, 0)},
        {all, false, std::nullopt},
        {all, true, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Cell::FirstFreeMyPos(c.taken, c.fromEnd), c.expected);
    std::vector<CellPos> allButOne = all;
    allButOne.erase(allButOne.begin() + 7);
    // Index 7 is (0, 1); as the one free cell, it must be found from both ends.
    EXPECT_EQ(Cell::FirstFreeMyPos(allButOne), all[7]);
    EXPECT_EQ(Cell::FirstFreeMyPos(allButOne, true), all[7]);
}

TEST(MonsterIngameDataTest, JsonFormAndConversions) {
    MonsterIngameData d(MonsterType::Melee, 0, MyVector2Int(0, 2));
    // nlohmann::json sorts keys by name while ordered_json keeps insertion order, hence two texts
    // for one entry.
    EXPECT_EQ(nlohmann::json(d).dump(), R"({"level":0,"type":0,"xzPos":{"x":0,"y":2}})");
    EXPECT_EQ(nlohmann::ordered_json(d).dump(), R"({"type":0,"level":0,"xzPos":{"x":0,"y":2}})");
    auto back = nlohmann::json::parse(R"({"type":1,"level":7,"xzPos":{"x":-2,"y":5}})").get<MonsterIngameData>();
    EXPECT_EQ(back, MonsterIngameData(MonsterType::Ranged, 7, MyVector2Int(-2, 5)));
    CellPos c = back.xzPos;
    EXPECT_EQ(c, CellPos(-2, 5));
    EXPECT_THROW(nlohmann::json::parse(R"({"type":1,"xzPos":{"x":0,"y":1}})").get<MonsterIngameData>(), nlohmann::json::exception);
}

}  // namespace
