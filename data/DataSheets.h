#pragma once
// The game's data sheets. Each row type carries its sheet's static table:
//   const MeleeDataSheet* row = MeleeDataSheet::Get(level, DefaultReturnKind::Exception);
//   for (const auto& [key, row] : RandomNameDataSheet::GetDictionary()) ...
// The tables are filled once at start by Deserializer::Deserialize (see DataAsset.h).
#include <cstdint>
#include <string>
#include <vector>

#include "data/SheetTable.h"

namespace Ledgerline {

// The static members every sheet offers, forwarded to its SheetTable.
#define LEDGERLINE_SHEET_STATICS(Row)                                                                   \
    using Dictionary = SheetDictionary<Row>;                                                            \
    static const Row* Get(int32_t key, DefaultReturnKind kind) { return SheetTable<Row>::Get(key, kind); } \
    static Dictionary& GetDictionary() { return SheetTable<Row>::GetDictionary(); }                     \
    static void SetDictionary(Dictionary dic) { SheetTable<Row>::SetDictionary(std::move(dic)); }        \
    static const Row* FirstValue() { return SheetTable<Row>::FirstValue(); }                            \
    static const Row* LastValue() { return SheetTable<Row>::LastValue(); }                              \
    static void Clear() { SheetTable<Row>::Clear(); }

// Melee unit numbers by unit level (from 0).
struct MeleeDataSheet {
    static constexpr const char* SHEET_NAME = "MeleeDataSheet";
    int32_t level = 0;
    int64_t hp = 0;
    int32_t damage = 0;
    int32_t Key() const { return level; }
    LEDGERLINE_SHEET_STATICS(MeleeDataSheet)
};

// Ranged unit numbers by unit level (from 0).
struct RangedDataSheet {
    static constexpr const char* SHEET_NAME = "RangedDataSheet";
    int32_t level = 0;
    int64_t hp = 0;
    int32_t damage = 0;
    int32_t Key() const { return level; }
    LEDGERLINE_SHEET_STATICS(RangedDataSheet)
};

// Gem price of a summoned unit by unit level.
struct SummonDataSheet {
    static constexpr const char* SHEET_NAME = "SummonDataSheet";
    int32_t level = 0;
    int64_t price = 0;
    int32_t Key() const { return level; }
    LEDGERLINE_SHEET_STATICS(SummonDataSheet)
};

// Names and two-letter country codes of generated players.
struct RandomNameDataSheet {
    static constexpr const char* SHEET_NAME = "RandomNameDataSheet";
    int32_t id = 0;
    std::string name;
    std::string country;
    int32_t Key() const { return id; }
    LEDGERLINE_SHEET_STATICS(RandomNameDataSheet)
};

// The opponent's booster casting by the player's win streak: the first row whose
// condition is at least the streak gives the chance per try and how many boosters.
struct PvpBoosterUseChangeSheet {
    static constexpr const char* SHEET_NAME = "PvpBoosterUseChangeSheet";
    int32_t id = 0;
    int32_t condition = 0;
    float change = 0.0f;
    int32_t useTime = 0;
    int32_t Key() const { return id; }
    LEDGERLINE_SHEET_STATICS(PvpBoosterUseChangeSheet)
};

// Campaign levels [campaignLevelMin, campaignLevelMax) that supply the opponent's
// squad for ranks rankCondition[0] (worst) down to rankCondition[1] (best).
struct PvpLevelDataSheet {
    static constexpr const char* SHEET_NAME = "PvpLevelDataSheet";
    int32_t id = 0;
    std::vector<int32_t> rankCondition;
    int32_t campaignLevelMin = 0;
    int32_t campaignLevelMax = 0;
    int32_t Key() const { return id; }
    LEDGERLINE_SHEET_STATICS(PvpLevelDataSheet)
};

// A leaderboard band: ranks rank[0] (worst) to rank[1] (best) hold trophy[0]
// (fewest) to trophy[1] (most) trophies.
struct RankConvertScoreSheet {
    static constexpr const char* SHEET_NAME = "RankConvertScoreSheet";
    int32_t id = 0;
    std::vector<int32_t> rank;
    std::vector<int32_t> trophy;
    int32_t Key() const { return id; }
    LEDGERLINE_SHEET_STATICS(RankConvertScoreSheet)
};

#undef LEDGERLINE_SHEET_STATICS

// Empties all seven tables (program-start state); for tests and data reloads.
void ClearAllSheets();

}  // namespace Ledgerline
