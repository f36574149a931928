/*
 * Keeps preferences as one JSON object in memory, read on first access and written back whole
 * after each change. Getters and setters reach it through Values(), which loads the file while the
 * loaded flag is clear; setters then hand the full object to Persist. The state is a single static
 * shared by the callers without a lock. A getter returns the caller's default when the key is
 * absent or its value has an unsuitable type.
 */
#include "platform/core/Prefs.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Preferences are flat key-value pairs; a few levels leave room for what a later version stores.
constexpr int kMaxDepth = 16;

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
        // Set before the read, so a missing or malformed file is tried once and not again on every
        // access; only Reload clears it.
        s.loaded = true;
        s.values = nlohmann::json::object();
        if (auto text = Files::ReadAll(PrefsPath())) {
            try {
                // Bounded nesting: writing a deeper document back would overflow the stack.
                auto parsed = nlohmann::json::parse(*text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                    if (depth > kMaxDepth) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth));
                    return true;
                });
                // An array or a bare number is valid JSON too, but looking up or assigning by key
                // needs an object.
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
    // Accepts signed and unsigned integers, since the parser stores non-negative numbers as
    // unsigned; a stored 3.0 is a float and gives def.
    if (it == v.end() || !it->is_number_integer()) return def;
    // A value outside int (a damaged or hand-edited file) is not wrapped into one.
    if (it->is_number_unsigned()) {
        const auto u = it->get<uint64_t>();
        // For example, 3000000000 exceeds a 32-bit int and yields def.
        return std::in_range<int>(u) ? static_cast<int>(u) : def;
    }
    const auto i = it->get<int64_t>();
    return std::in_range<int>(i) ? static_cast<int>(i) : def;
}

float Prefs::GetFloat(const std::string& key, float def) {
    auto& v = Values();
    auto it = v.find(key);
    // Integers pass as well, so a hand-written 3 reads as 3.0.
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
