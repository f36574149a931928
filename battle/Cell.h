#pragma once
// The battlefield grid: 5 columns (x -2..2) by 6 rows (y 0..5) on the ground plane.
// Rows 0-2 are the player's half, rows 3-5 the opponent's; world z = 3 is the empty
// strip between them. Every conversion between cells and world positions goes
// through here.
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

using CellPos = glm::ivec2;  // x = column, y = row

class Cell {
public:
    static constexpr int WIDTH = 5;
    static constexpr int HEIGHT = 6;
    static constexpr float Y_OFFSET = 0.f;

    // The cell under a world position (its height is ignored). Never clamps.
    static CellPos ToXZCellPos(const glm::vec3& worldPos);
    // The centre of a cell on the board plane.
    static glm::vec3 ToRealPos(const CellPos& cell);
    // The centre of the cell under p (not limited to the board).
    static glm::vec3 ClampPos(const glm::vec3& p);
    // Whether the cell lies on the player's half.
    static bool InMyRange(const CellPos& cell);
    // The player's 15 cells, rows 0..2 and within a row columns 2..-2. The same array every call.
    static const std::array<CellPos, 15>& AllMyPos();
    // The first of AllMyPos (or, fromEnd, the last) that `taken` does not hold; none when
    // all 15 are taken. The one free-cell search of buying, set-up and squad repair.
    static std::optional<CellPos> FirstFreeMyPos(const std::vector<CellPos>& taken, bool fromEnd = false);
    // AllMyPos shifted by three rows.
    static const std::array<CellPos, 15>& AllEnemyPos();

    // Rounds to the nearest integer, halves to the even neighbour.
    static int RoundHalfEven(float v);
};
