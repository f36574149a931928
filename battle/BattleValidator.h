#pragma once
// Checks of the authored battle content against the data sheets, run at start-up
// after the sheets are loaded: every enemy's unit level exists in its sheet, enemies
// stand on the opponent's half (rows 3-5, columns -2..2) on distinct cells, every
// level has at least one enemy, every boss level's boss id maps into the boss list,
// and every unit template offers exactly the sheets' unit levels.
#include <string>
#include <vector>

#include "battle/LevelResource.h"
#include "battle/MonsterResource.h"

struct BattleIssue {
    std::string asset;  // e.g. "levels/level_007.json"
    std::string entry;  // e.g. "enemies[2]"; may be empty
    std::string rule;

    // "<asset>: <entry>: <rule>".
    std::string Text() const;
};

std::vector<BattleIssue> ValidateBattleContent(const LevelResource& levels, const MonsterResource& units);
