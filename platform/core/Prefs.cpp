#include "platform/core/Prefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

struct PrefsState {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

std::string PrefsPath() { return Files::DataPath(Prefs::FileName()); }

nlohmann::json& Values() {
    PrefsState& s = State();
    if (!s.loaded) {
        s.loaded = true;
        s.values = nlohmann::json::object();
        if (auto text = Files::ReadAll(PrefsPath())) {
            try {
                auto parsed = nlohmann::json::parse(*text);
                if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
                s.values = std::move(parsed);
            } catch (const std::exception& e) {
                Log::Error("Preferences file " + PrefsPath() + " is unreadable (" + e.what() + "); using defaults");
            }
        }
    }
    return s.values;
}

void Persist() { Files::WriteAtomic(PrefsPath(), Values().dump()); }

}  // namespace

std::string Prefs::FileName() { return "prefs.json"; }

int Prefs::GetInt(const std::string& key, int def) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return def;
    return it->get<int>();
}

float Prefs::GetFloat(const std::string& key, float def) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return def;
    return it->get<float>();
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return def;
    return it->get<std::string>();
}

void Prefs::SetInt(const std::string& key, int value) { Values()[key] = value; Persist(); }
void Prefs::SetFloat(const std::string& key, float value) { Values()[key] = value; Persist(); }
void Prefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; Persist(); }
bool Prefs::HasKey(const std::string& key) { return Values().contains(key); }
void Prefs::DeleteKey(const std::string& key) { Values().erase(key); Persist(); }
void Prefs::DeleteAll() { Values() = nlohmann::json::object(); Persist(); }
void Prefs::Save() { Persist(); }
void Prefs::Reload() { State().loaded = false; }

}  // namespace platform
