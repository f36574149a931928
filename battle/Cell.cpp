/*
 * Converts between world positions and grid cells and lists the cells of both halves. The world
 * has a gap at z = 3 that the grid lacks, so ToXZCellPos and ToRealPos shift rows 3 and up by one
 * in opposite directions.
 */
#include "battle/Cell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// std::round takes halves away from zero, so an exact half is recomputed as twice the rounded
// half: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 4.
int Cell::RoundHalfEven(float v) {
    float r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.f * std::round(v / 2.f);
    return static_cast<int>(r);
}

// World z = 3 and z = 4 both give row 3, so ClampPos moves a point in the gap to z = 4.
CellPos Cell::ToXZCellPos(const glm::vec3& p) {
    int x = RoundHalfEven(p.x);
    int r = RoundHalfEven(p.z);
    return {x, r > 3 ? r - 1 : r};
}

glm::vec3 Cell::ToRealPos(const CellPos& c) {
    float z = c.y <= 2 ? static_cast<float>(c.y) : static_cast<float>(c.y + 1);
    return {static_cast<float>(c.x), Y_OFFSET, z};
}

glm::vec3 Cell::ClampPos(const glm::vec3& p) { return ToRealPos(ToXZCellPos(p)); }

// Compared without arithmetic on x: any column, even the int32 extremes, is judged exactly.
bool Cell::InMyRange(const CellPos& c) { return c.x >= -(WIDTH / 2) && c.x <= WIDTH / 2 && c.y >= 0 && c.y < 3; }

const std::array<CellPos, 15>& Cell::AllMyPos() {
    static const std::array<CellPos, 15> allMyPos = [] {
        std::array<CellPos, 15> a{};
        int i = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 2; x >= -2; --x) a[i++] = {x, y};
        return a;
    }();
    return allMyPos;
}

// The scan starts at (2, 0), or at (-2, 2) when fromEnd is set.
std::optional<CellPos> Cell::FirstFreeMyPos(const std::vector<CellPos>& taken, bool fromEnd) {
    const auto& cells = AllMyPos();
    auto isFree = [&taken](const CellPos& c) { return std::find(taken.begin(), taken.end(), c) == taken.end(); };
    if (fromEnd) {
        auto it = std::find_if(cells.rbegin(), cells.rend(), isFree);
        if (it != cells.rend()) return *it;
    } else {
        auto it = std::find_if(cells.begin(), cells.end(), isFree);
        if (it != cells.end()) return *it;
    }
    return std::nullopt;
}

const std::array<CellPos, 15>& Cell::AllEnemyPos() {
    static const std::array<CellPos, 15> allEnemyPos = [] {
        std::array<CellPos, 15> a = AllMyPos();
        for (auto& c : a) c += CellPos(0, 3);
        return a;
    }();
    return allEnemyPos;
}
