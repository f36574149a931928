#pragma once
// The campaign levels: one LevelData (an enemy list) per level, in order. Authored
// under assets/levels/ as level_001.json, level_002.json, ... each
//   {"enemies":[{"type":0,"level":0,"xzPos":{"x":0,"y":3}}, ...]}
// (written by tools/levelgen).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/MonsterIngameData.h"

class LevelData {
public:
    std::vector<MonsterIngameData> enemies;  // placement order
    std::string source;                      // the asset it came from (for messages)

    // Sum of the sheet hp of every enemy (melee or ranged sheet by kind); a level the sheets
    // lack throws.
    int64_t LevelHP() const;
};

class LevelResource {
public:
    std::vector<LevelData> levels;

    // Reads assets/<folder>/level_001.json, level_002.json, ... until the first missing file.
    // Throws std::runtime_error naming the file and the entry when a file cannot be read.
    static LevelResource LoadFromAssets(const std::string& folder = "levels");
    // One level from JSON text; `source` labels errors.
    static LevelData ParseLevel(const std::string& text, const std::string& source);
    // "levels/level_007.json" for index 6.
    static std::string LevelFileName(const std::string& folder, int index);
};
