/*
 * Loads the campaign from consecutively numbered JSON files. LoadFromAssets builds each name,
 * reads the text and passes it to ParseLevel, so a level's place in the list is its file number
 * minus one. A bad file throws out of the whole load, so no partial campaign is returned.
 */
#include "battle/LevelResource.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "battle/UnitStats.h"
#include "platform/core/Files.h"

int64_t LevelData::LevelHP() const {
    int64_t sum = 0;
    for (const MonsterIngameData& e : enemies) sum += GetUnitStats(e.type, e.level).hp;
    return sum;
}

std::string LevelResource::LevelFileName(const std::string& folder, int index) {
    char name[32];
    // Three digits is a minimum width: index 0 gives level_001.json and index 999 gives
    // level_1000.json.
    std::snprintf(name, sizeof name, "level_%03d.json", index + 1);
    return folder + "/" + name;
}

LevelData LevelResource::ParseLevel(const std::string& text, const std::string& source) {
    LevelData level;
    level.source = source;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(source + ": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object() || !j.contains("enemies") || !j["enemies"].is_array())
        throw std::runtime_error(source + ": missing the array \"enemies\"");
    int i = 0;
    for (const auto& e : j["enemies"]) {
        try {
            MonsterIngameData d = e.get<MonsterIngameData>();
            level.enemies.push_back(d);
        } catch (const std::exception& ex) {
            // The reported index counts from zero, so a bad third entry shows as enemies[2].
            throw std::runtime_error(source + ": enemies[" + std::to_string(i) + "]: malformed entry (" + ex.what() + ")");
        }
        ++i;
    }
    return level;
}

LevelResource LevelResource::LoadFromAssets(const std::string& folder) {
    LevelResource res;
    for (int i = 0;; ++i) {
        std::string rel = LevelFileName(folder, i);
        std::string path = platform::Files::AssetPath(rel);
        // A gap ends the campaign: without level_003.json, level_004.json is never looked for. If
        // the first file is absent, the result is an empty list, not an error.
        if (!platform::Files::Exists(path)) break;
        auto text = platform::Files::ReadAll(path);
        // A file that exists but cannot be read must throw, or the campaign would be cut short
        // silently.
        if (!text) throw std::runtime_error(rel + ": cannot be read");
        res.levels.push_back(ParseLevel(*text, rel));
    }
    return res;
}
