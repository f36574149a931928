#pragma once
// The stored form of a cell and of one unit (kind, level, cell): the player's squad,
// a level's enemy list and the unit chosen for an upgrade all use it.
// JSON: {"type":0,"level":0,"xzPos":{"x":0,"y":2}}.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "battle/Cell.h"
#include "battle/GameTypes.h"
#include "foundation/JsonWrapper.h"

class Monster;

struct MyVector2Int {
    int32_t x = 0;
    int32_t y = 0;
    MyVector2Int() = default;
    MyVector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    MyVector2Int(const CellPos& c) : x(c.x), y(c.y) {}
    operator CellPos() const { return {x, y}; }
    bool operator==(const MyVector2Int& o) const { return x == o.x && y == o.y; }
    TESSERA_FIELDS(x, y)  // records: the store's strict reader (range-checked integers)
};

class MonsterIngameData {
public:
    MonsterType type = MonsterType::Melee;
    int32_t level = 0;
    MyVector2Int xzPos;

    MonsterIngameData() = default;
    MonsterIngameData(MonsterType t, int32_t l, MyVector2Int p) : type(t), level(l), xzPos(p) {}
    bool operator==(const MonsterIngameData& o) const { return type == o.type && level == o.level && xzPos == o.xzPos; }
    // Records read a unit through these fields; a kind outside MonsterType is kept for the
    // level set-up to repair (a unit is never dropped), so MonsterType declares no values.
    TESSERA_FIELDS(type, level, xzPos)

    // A new record of the unit's kind, level and current cell.
    static MonsterIngameData FromMonster(const Monster& unit);
};

void to_json(nlohmann::json& j, const MyVector2Int& v);
void from_json(const nlohmann::json& j, MyVector2Int& v);
void to_json(nlohmann::json& j, const MonsterIngameData& d);
void from_json(const nlohmann::json& j, MonsterIngameData& d);
// The same for ordered documents (records keep their key order).
void to_json(nlohmann::ordered_json& j, const MyVector2Int& v);
void from_json(const nlohmann::ordered_json& j, MyVector2Int& v);
void to_json(nlohmann::ordered_json& j, const MonsterIngameData& d);
void from_json(const nlohmann::ordered_json& j, MonsterIngameData& d);
