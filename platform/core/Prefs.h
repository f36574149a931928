#pragma once
// Key-value preferences (integers, floats, texts) kept in one JSON file in the
// data folder. A malformed file is logged and replaced at the next write.
#include <string>

namespace platform {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file now; setters also save, so this is only needed after bulk changes.
    static void Save();
    // Forgets the in-memory copy so the next access reads the file again (new data folder, tests).
    static void Reload();
    static std::string FileName();  // "prefs.json"
};

}  // namespace platform
