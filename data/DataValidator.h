#pragma once
// The checks the game relies on before it fills the sheets: present, non-empty
// arrays with unique keys, unit levels 0..n-1 in all three level sheets, the
// rank and trophy coverage of the leaderboard bands, the rank coverage of the
// PvP level rows, enough names, and booster rows within the booster count.
#include <optional>
#include <string>
#include <vector>

#include "data/DataIssue.h"
#include "data/SerializableSet.h"

namespace Ledgerline {

inline constexpr int DEFAULT_BOOSTER_COUNT = 3;      // Thunder, Heal, Shield
inline constexpr int PVP_LEVEL_MAX_RANK = 5000;      // PvpLevelDatas cover ranks 1..5000
inline constexpr int RANK_BAND_MAX_RANK = 4999;      // RankConvertScores cover ranks 1..4999
inline constexpr int RANK_BAND_MAX_TROPHY = 9000;    // ... and trophy counts 0..9000
inline constexpr int MIN_DISTINCT_NAMES = 101;       // "more than 100" distinct names

struct ValidationOptions {
    // Number of campaign levels; when set, PvP level ranges must lie inside it.
    std::optional<int> levelCount;
    // Number of unit levels the unit models offer; when set, the level sheets must match it.
    std::optional<int> unitLevelCount;
    // Boosters the opponent can be given (useTime upper bound).
    int boosterCount = DEFAULT_BOOSTER_COUNT;
    // Labels the issues.
    std::string file = "DataSheets.json";
};

// Every issue, sheet by sheet in the asset's order (rows in array order); empty when the set is sound.
std::vector<DataIssue> Validate(const SerializableSet& set, const ValidationOptions& options);
std::vector<DataIssue> Validate(const SerializableSet& set, std::optional<int> levelCount = std::nullopt);

}  // namespace Ledgerline
