/*
 * Answers questions about unit numbers from the data sheets. Ranged reads the ranged sheet, and
 * any other kind value falls through to the melee sheet, so callers must settle an invalid kind
 * themselves.
 */
#include "battle/UnitStats.h"

#include "data/DataSheets.h"

using Ledgerline::DefaultReturnKind;

UnitStats GetUnitStats(MonsterType type, int level) {
    if (type == MonsterType::Ranged) {
        const auto* row = Ledgerline::RangedDataSheet::Get(level, DefaultReturnKind::Exception);
        return {row->hp, row->damage};
    }
    const auto* row = Ledgerline::MeleeDataSheet::Get(level, DefaultReturnKind::Exception);
    return {row->hp, row->damage};
}

// Asks for Null instead of an exception, so a level can be probed before GetUnitStats, which
// throws, is called with it.
bool HasUnitStats(MonsterType type, int level) {
    if (type == MonsterType::Ranged) return Ledgerline::RangedDataSheet::Get(level, DefaultReturnKind::Null) != nullptr;
    return Ledgerline::MeleeDataSheet::Get(level, DefaultReturnKind::Null) != nullptr;
}

int UnitLevelCount(MonsterType type) {
    if (type == MonsterType::Ranged) return static_cast<int>(Ledgerline::RangedDataSheet::GetDictionary().Count());
    return static_cast<int>(Ledgerline::MeleeDataSheet::GetDictionary().Count());
}
