#pragma once
// Builds every sheet's table from a data set, in a fixed order: Melee, Ranged,
// Summon, RandomName, PvpBoosterUseChange, PvpLevel, RankConvertScore.
#include "data/SerializableSet.h"

namespace Ledgerline {

class Deserializer {
public:
    // For each sheet in order: a map from the sheet's array (array order, key from the
    // row's key field), then SetDictionary. A missing array (MissingArrayError), a
    // duplicate key (DuplicateKeyError) or an empty array (EmptySheetError) stops it
    // there: earlier sheets are loaded, that sheet and later ones keep their tables,
    // and the error propagates.
    static void Deserialize(const SerializableSet& set);
};

}  // namespace Ledgerline
