#include "battle/PlayerSquad.h"

#include <algorithm>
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

// Units of the record that the last placement could not put on the board.
std::vector<MonsterIngameData>& HeldBack() {
    static std::vector<MonsterIngameData> units;
    return units;
}

}  // namespace

SquadPlacement PlanSquadPlacement(const std::vector<MonsterIngameData>& units) {
    SquadPlacement plan;
    std::vector<MonsterIngameData> squad = units;

    for (MonsterIngameData& u : squad) {
        const int count = UnitLevelCount(u.type);
        if (count <= 0 || HasUnitStats(u.type, u.level)) continue;
        const int fixed = u.level < 0 ? 0 : count - 1;
        Log::Error("Squad record: " + UnitText(u) + " has no unit data; placed at level " + std::to_string(fixed));
        u.level = fixed;
    }

    // First pass: every unit on a free cell of the player's half keeps it.
    std::vector<CellPos> taken;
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
        if (offBoard) Log::Error("Spawn hero on Enemy zone");
        const std::optional<CellPos> free = Cell::FirstFreeMyPos(taken);
        if (!free) {
            Log::Error("Squad record: no free cell for " + UnitText(u) + "; it stays in the record unplaced");
            plan.heldBack.push_back(u);
            continue;
        }
        Log::Error("Squad record: " + UnitText(u) + (offBoard ? " lies off the player's half" : " shares its cell") +
                   "; placed on " + CellText(*free));
        u.xzPos = *free;
        taken.push_back(*free);
        plan.placed.push_back(u);
    }
    return plan;
}

void UsePlayerRecordForBattle() {
    GameManager::loadRecord = [] {
        std::shared_ptr<UserData> user = UserData::Load();
        BattleRecord record;
        record.level = user->level;
        record.coin = user->Coin();
        SquadPlacement plan = PlanSquadPlacement(user->units);
        record.units = std::move(plan.placed);
        HeldBack() = std::move(plan.heldBack);
        return record;
    };
    GameManager::saveRecord = [](const BattleRecord& record) {
        std::shared_ptr<UserData> user = UserData::Load();
        user->level = record.level;
        user->AddCoin(record.coin - user->Coin(), "Battle");
        user->units = record.units;
        user->units.insert(user->units.end(), HeldBack().begin(), HeldBack().end());
        user->Save();
    };
}
