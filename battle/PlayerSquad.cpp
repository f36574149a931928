/*
 * Plans where a saved squad stands on the board and connects the battle's record hooks to the
 * stored user data. The planner works on a copy: it first repairs kinds and levels, then lets
 * units with a valid cell keep it, then finds cells for the rest. The hooks translate between the
 * battle's coin total and the user data's coin changes.
 */
#include "battle/PlayerSquad.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/UnitStats.h"
#include "platform/core/Log.h"
#include "progression/UserData.h"

using platform::Log;

namespace {

std::string CellText(const CellPos& c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::string UnitText(const MonsterIngameData& u) {
    return std::string(MonsterTypeName(u.type)) + " level " + std::to_string(u.level) + " at " + CellText(u.xzPos);
}

}  // namespace

SquadPlacement PlanSquadPlacement(const std::vector<MonsterIngameData>& units) {
    SquadPlacement plan;
    std::vector<MonsterIngameData> squad = units;

    // The kind is settled before the level, because the level check below reads the sheet
    // belonging to that kind.
    for (MonsterIngameData& u : squad) {
        if (u.type != MonsterType::Melee && u.type != MonsterType::Ranged) {
            Log::Error("Squad record: unit kind " + std::to_string(static_cast<int>(u.type)) + " level " +
                       std::to_string(u.level) + " at " + CellText(u.xzPos) + " is not a unit kind; placed as Melee");
            u.type = MonsterType::Melee;
            plan.repaired = true;
        }
        const int count = UnitLevelCount(u.type);
        // An empty sheet leaves the level alone, since count - 1 would be -1 and no level could be
        // valid.
        if (count <= 0 || HasUnitStats(u.type, u.level)) continue;
        // With 5 levels in the sheet, level 7 becomes 4 and level -2 becomes 0.
        const int fixed = u.level < 0 ? 0 : count - 1;
        Log::Error("Squad record: " + UnitText(u) + " has no unit data; placed at level " + std::to_string(fixed));
        u.level = fixed;
        plan.repaired = true;
    }

    // First pass: every unit on a free cell of the player's half keeps it.
    std::vector<CellPos> taken;
    // Claims are settled for the whole squad before anyone moves. Otherwise a displaced early unit
    // could take a cell that a later unit rightly holds. Of two units on one cell, the earlier in
    // the record keeps it.
    std::vector<bool> keeps(squad.size(), false);
    for (size_t i = 0; i < squad.size(); ++i) {
        const CellPos c = squad[i].xzPos;
        if (Cell::InMyRange(c) && std::find(taken.begin(), taken.end(), c) == taken.end()) {
            taken.push_back(c);
            keeps[i] = true;
        }
    }
    // Second pass, in record order: the others take the first free cell left.
    for (size_t i = 0; i < squad.size(); ++i) {
        MonsterIngameData& u = squad[i];
        if (keeps[i]) {
            plan.placed.push_back(u);
            continue;
        }
        const bool offBoard = !Cell::InMyRange(u.xzPos);
        // taken grows with each unit placed here, so two displaced units never receive the same
        // cell.
        const std::optional<CellPos> free = Cell::FirstFreeMyPos(taken);
        if (!free) {
            Log::Error(std::string(offBoard ? "Spawn hero on Enemy zone: " : "") + "Squad record: no free cell for " +
                       UnitText(u) + "; it stays in the record unplaced");
            // Holding a unit back does not set repaired, because its record is unchanged by this
            // step; a kind or level fix above may have set it already.
            plan.heldBack.push_back(u);
            continue;
        }
        // One line per repair; an off-board unit's starts with the configuration error's text.
        Log::Error(std::string(offBoard ? "Spawn hero on Enemy zone: " : "") + "Squad record: " + UnitText(u) +
                   (offBoard ? " lies off the player's half" : " shares its cell") + "; placed on " + CellText(*free));
        u.xzPos = *free;
        taken.push_back(*free);
        plan.repaired = true;
        plan.placed.push_back(u);
    }
    return plan;
}

void UsePlayerRecordForBattle() {
    // One player action reloads the record once (loadRecord) and saves it once (saveRecord,
    // on the record just reloaded): the coins and the squad of the action in one write.
    GameManager::loadRecord = [] {
        std::shared_ptr<UserData> user = UserData::Load();
        BattleRecord record;
        record.level = user->level;
        record.coin = user->Coin();
        record.units = user->units;
        return record;
    };
    GameManager::saveRecord = [](const BattleRecord& record) {
        std::shared_ptr<UserData> user = UserData::Cache();
        user->level = record.level;
        // AddCoin takes a change, not a total: a battle total of 120 against a stored 100 gives
        // 20, and 70 gives -30.
        int64_t change = 0;
        // If the difference does not fit in 64 bits it is clamped towards its true sign, so a huge
        // gain cannot wrap into a loss.
        if (__builtin_sub_overflow(record.coin, user->Coin(), &change))
            change = record.coin > user->Coin() ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        user->AddCoin(change, "Battle");
        user->units = record.units;
        user->Save();
    };
}
