/*
 * Turns each parsed array into a dictionary by row key and hands it to the static table of its row
 * type. The sheets are filled one after another, so a missing array throws with the earlier ones
 * already replaced; validate the set first.
 */
#include "data/Deserializer.h"

namespace Ledgerline {
namespace {

// The dictionary is completed before it is handed over, so a throw while adding rows leaves this
// sheet's table untouched.
template <class Row>
void Build(const std::optional<std::vector<Row>>& rows, const char* arrayName) {
    if (!rows) throw MissingArrayError(arrayName);
    SheetDictionary<Row> dic;
    for (const Row& row : *rows) dic.Add(row.Key(), row);
    Row::SetDictionary(std::move(dic));
}

}  // namespace

void Deserializer::Deserialize(const SerializableSet& set) {
    Build(set.MeleeDatas, "MeleeDatas");
    Build(set.RangedDatas, "RangedDatas");
    Build(set.SummonDatas, "SummonDatas");
    Build(set.RandomNameDatas, "RandomNameDatas");
    Build(set.PvpBoosterUseChanges, "PvpBoosterUseChanges");
    Build(set.PvpLevelDatas, "PvpLevelDatas");
    Build(set.RankConvertScores, "RankConvertScores");
}

void ClearAllSheets() {
    MeleeDataSheet::Clear();
    RangedDataSheet::Clear();
    SummonDataSheet::Clear();
    RandomNameDataSheet::Clear();
    PvpBoosterUseChangeSheet::Clear();
    PvpLevelDataSheet::Clear();
    RankConvertScoreSheet::Clear();
}

}  // namespace Ledgerline
