#pragma once
// Unit numbers by kind and level, from the data sheets (MeleeDataSheet, RangedDataSheet).
#include <cstdint>

#include "battle/GameTypes.h"

struct UnitStats {
    int64_t hp = 0;
    int32_t damage = 0;
};

// The sheet row of that kind and level; a level the sheet lacks throws (a configuration error).
UnitStats GetUnitStats(MonsterType type, int level);
// Whether the sheet of that kind has the level.
bool HasUnitStats(MonsterType type, int level);
// Number of unit levels the sheet of that kind holds (its levels run 0..count-1).
int UnitLevelCount(MonsterType type);
