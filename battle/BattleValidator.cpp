/*
 * Checks the authored levels and unit templates against the data sheets and gathers every finding
 * in one list, so a single run shows many mistakes at once. Templates come first, then each
 * level's enemies, then the boss rules of every fifth level. The sheets must be loaded before the
 * call, since the unit levels are looked up there. An empty list means that no check failed.
 */
#include "battle/BattleValidator.h"

#include <set>
#include <utility>

#include "battle/UnitStats.h"

std::string BattleIssue::Text() const {
    std::string s = asset;
    if (!entry.empty()) s += ": " + entry;
    return s + ": " + rule;
}

namespace {
const char* SheetOf(MonsterType t) { return t == MonsterType::Ranged ? "RangedDataSheet" : "MeleeDataSheet"; }

std::string LevelsText(MonsterType t) {
    // Levels count from 0, so a sheet of 30 gives "levels 0..29".
    int n = UnitLevelCount(t);
    return n > 0 ? " (levels 0.." + std::to_string(n - 1) + ")" : " (the sheet is empty)";
}
}  // namespace

std::vector<BattleIssue> ValidateBattleContent(const LevelResource& levels, const MonsterResource& units) {
    std::vector<BattleIssue> issues;
    auto add = [&](const std::string& asset, const std::string& entry, const std::string& rule) {
        issues.push_back({asset, entry, rule});
    };

    // Unit templates: one per kind, with exactly the sheets' unit levels.
    for (MonsterType t : {MonsterType::Melee, MonsterType::Ranged}) {
        const UnitTemplate* tpl = units.FindTemplate(t);
        if (!tpl) {
            add("units/resource.json", "datas", std::string("no unit template of kind ") + MonsterTypeName(t));
            continue;
        }
        int sheetLevels = UnitLevelCount(t);
        // Stops at the first level the sheet lacks: with 7 models and sheet levels 0..4, models[5]
        // is reported and models[6] is not. The opposite case, too few models, is tested after the
        // loop.
        for (int l = 0; l < tpl->levelCount; ++l)
            if (!HasUnitStats(t, l)) {
                add(tpl->name, "models[" + std::to_string(l) + "]",
                    "unit level " + std::to_string(l) + " is not in " + SheetOf(t) + LevelsText(t));
                break;
            }
        if (tpl->levelCount < sheetLevels)
            add(tpl->name, "models",
                std::to_string(tpl->levelCount) + " models, but " + SheetOf(t) + " has " + std::to_string(sheetLevels) +
                    " unit levels");
    }
    int bossCount = static_cast<int>(units.bosses.size());

    if (levels.levels.empty()) add("levels", "", "no campaign level (levels/level_001.json is missing)");
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const LevelData& level = levels.levels[i];
        const std::string asset = level.source.empty() ? LevelResource::LevelFileName("levels", static_cast<int>(i)) : level.source;
        if (level.enemies.empty()) add(asset, "enemies", "the enemy list is empty");
        // New for each level, so two levels may use the same cell.
        std::set<std::pair<int, int>> cells;
        for (size_t k = 0; k < level.enemies.size(); ++k) {
            const MonsterIngameData& e = level.enemies[k];
            const std::string entry = "enemies[" + std::to_string(k) + "]";
            int kind = static_cast<int>(e.type);
            if (kind != 0 && kind != 1) {
                add(asset, entry, "unit type " + std::to_string(kind) + " is neither melee (0) nor ranged (1)");
                // The remaining checks of this enemy are skipped, as there is no sheet to hold it
                // against. Its cell is not recorded either.
                continue;
            }
            if (!HasUnitStats(e.type, e.level))
                add(asset, entry, "unit level " + std::to_string(e.level) + " is not in " + SheetOf(e.type) + LevelsText(e.type));
            CellPos c = e.xzPos;
            std::string cellText = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
            // The order matters: only a cell that passes both range tests reaches the insert,
            // which records it. Of two enemies on (0, 4) the first is stored and the second
            // reported, while two on the same cell off the board each get the range message.
            if (Cell::InMyRange(c))
                add(asset, entry, "cell " + cellText + " is on the player's half (enemies stand on rows 3 to 5)");
            else if (c.x < -2 || c.x > 2 || c.y < 3 || c.y > 5)
                add(asset, entry, "cell " + cellText + " is off the board (columns -2..2, rows 3 to 5)");
            else if (!cells.insert({c.x, c.y}).second)
                add(asset, entry, "cell " + cellText + " holds another enemy already");
        }
        // Level numbers start at 1: index 9 is level 10, a boss level with boss id 2.
        int number = static_cast<int>(i) + 1;
        if (number % 5 == 0) {
            int id = number / 5;
            // Handled apart, so that BossIndex is not asked to map an id into an empty list.
            if (bossCount == 0) {
                add(asset, "boss", "level " + std::to_string(number) + " is a boss level but units/resource.json lists no boss");
            } else {
                int index = MonsterResource::BossIndex(id, bossCount);
                if (index < 0 || index >= bossCount)
                    add(asset, "boss",
                        "boss id " + std::to_string(id) + " maps to boss index " + std::to_string(index) + ", outside the " +
                            std::to_string(bossCount) + " bosses of units/resource.json");
            }
            // A melee enemy's level may exist in its own sheet and still be missing from the
            // ranged one. The second condition leaves out levels that its own sheet lacks, which
            // the enemy loop has already reported. It also means that ranged enemies add nothing
            // here.
            for (size_t k = 0; k < level.enemies.size(); ++k)
                if (!HasUnitStats(MonsterType::Ranged, level.enemies[k].level) && HasUnitStats(level.enemies[k].type, level.enemies[k].level))
                    add(asset, "enemies[" + std::to_string(k) + "]",
                        "the boss takes its numbers from RangedDataSheet, which lacks unit level " +
                            std::to_string(level.enemies[k].level));
        }
    }
    return issues;
}
