/*
 * Converts a unit record to and from JSON for both the plain and the ordered document type. The
 * work sits in templates over the document type, and the overloads at the end only forward to
 * them, so both forms keep the same keys and rules. Reading goes through at(), which throws on an
 * absent key instead of leaving a default behind.
 */
#include "battle/MonsterIngameData.h"

#include <nlohmann/json.hpp>

#include "battle/Monster.h"

MonsterIngameData MonsterIngameData::FromMonster(const Monster& unit) {
    return MonsterIngameData(unit.Type(), unit.Level, MyVector2Int(unit.XZCellPos()));
}

namespace {
template <class J> void WriteVec(J& j, const MyVector2Int& v) { j = J{{"x", v.x}, {"y", v.y}}; }
template <class J> void ReadVec(const J& j, MyVector2Int& v) {
    v.x = j.at("x").template get<int32_t>();
    v.y = j.at("y").template get<int32_t>();
}
template <class J> void WriteData(J& j, const MonsterIngameData& d) {
    J pos;
    WriteVec(pos, d.xzPos);
    j = J::object();
    j["type"] = static_cast<int32_t>(d.type);
    j["level"] = d.level;
    j["xzPos"] = pos;
}
template <class J> void ReadData(const J& j, MonsterIngameData& d) {
    // The cast is unchecked, so a number outside the enum survives reading; PlanSquadPlacement
    // later turns such a kind into Melee.
    d.type = static_cast<MonsterType>(j.at("type").template get<int32_t>());
    d.level = j.at("level").template get<int32_t>();
    ReadVec(j.at("xzPos"), d.xzPos);
}
}  // namespace

void to_json(nlohmann::json& j, const MyVector2Int& v) { WriteVec(j, v); }
void from_json(const nlohmann::json& j, MyVector2Int& v) { ReadVec(j, v); }
void to_json(nlohmann::json& j, const MonsterIngameData& d) { WriteData(j, d); }
void from_json(const nlohmann::json& j, MonsterIngameData& d) { ReadData(j, d); }
void to_json(nlohmann::ordered_json& j, const MyVector2Int& v) { WriteVec(j, v); }
void from_json(const nlohmann::ordered_json& j, MyVector2Int& v) { ReadVec(j, v); }
void to_json(nlohmann::ordered_json& j, const MonsterIngameData& d) { WriteData(j, d); }
void from_json(const nlohmann::ordered_json& j, MonsterIngameData& d) { ReadData(j, d); }
