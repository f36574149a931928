#pragma once
// The data asset as the program sees it: one row array per sheet, in the
// asset's order. An array that the asset lacks is nullopt (Deserialize fails on it).
#include <optional>
#include <vector>

#include "data/DataSheets.h"

namespace Ledgerline {

struct SerializableSet {
    std::optional<std::vector<MeleeDataSheet>> MeleeDatas;
    std::optional<std::vector<RangedDataSheet>> RangedDatas;
    std::optional<std::vector<SummonDataSheet>> SummonDatas;
    std::optional<std::vector<RandomNameDataSheet>> RandomNameDatas;
    std::optional<std::vector<PvpBoosterUseChangeSheet>> PvpBoosterUseChanges;
    std::optional<std::vector<PvpLevelDataSheet>> PvpLevelDatas;
    std::optional<std::vector<RankConvertScoreSheet>> RankConvertScores;
};

}  // namespace Ledgerline
