/*
 * Turns the text of the booster JSON files into filled BoosterSkill objects, or into a single
 * error line. Load walks the booster types, reads each file and hands its text to Parse; Parse
 * checks the fields one after another through ReadNumber and ReadInteger, which fill an error text
 * that Fail then prefixes with the file name. The first fault ends the whole load, so a caller
 * gets either the full list of skills or an error with no skills.
 */
#include "boosters/BoosterAssets.h"

#include <cctype>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace {

// The cast to unsigned char matters: tolower has undefined behaviour for a negative char value.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

BoosterAssetsResult Fail(const std::string& source, const std::string& what) {
    BoosterAssetsResult r;
    r.error = source + ": " + what;
    return r;
}

// A finite number, or an error text.
bool ReadNumber(const nlohmann::json& j, const char* field, double& out, std::string& error) {
    // Must come before at(), which throws on a missing key; Parse catches exceptions only around
    // the JSON parse itself.
    if (!j.contains(field)) {
        error = std::string("field ") + field + " is missing";
        return false;
    }
    const nlohmann::json& v = j.at(field);
    if (!v.is_number()) {
        error = std::string("field ") + field + " must be a number, got " + v.dump();
        return false;
    }
    out = v.get<double>();
    if (!std::isfinite(out)) {
        error = std::string("field ") + field + " must be finite";
        return false;
    }
    return true;
}

bool ReadInteger(const nlohmann::json& j, const char* field, int32_t& out, std::string& error) {
    double v = 0;
    if (!ReadNumber(j, field, v, error)) return false;
    // The range is tested while the value is still a double, because casting one outside int32_t
    // is undefined. 30 and 30.0 both pass; 30.5 fails, as its floor is 30.
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) {
        error = std::string("field ") + field + " must be a whole number, got " + j.at(field).dump();
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

namespace BoosterAssets {

std::string FileOf(BoosterType type) { return std::string(FOLDER) + "/" + Lower(BoosterTypeName(type)) + ".json"; }

BoosterAssetsResult Parse(BoosterType type, const std::string& text, const std::string& source) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return Fail(source, std::string("not valid JSON (") + e.what() + ")");
    }
    if (!j.is_object()) return Fail(source, "must be a JSON object");
    static const std::set<std::string> known = {"type", "cooldownTime", "boosterValue", "levelUnlock", "price"};
    // Runs before the fields are read, so a misspelt "pirce" is reported under that spelling and
    // not as a missing price.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) return Fail(source, "field " + it.key() + " is not a booster field");

    const std::string name = BoosterTypeName(type);
    if (!j.contains("type")) return Fail(source, "field type is missing");
    // is_string comes first because get<std::string> throws on another JSON type. The comparison
    // is case-sensitive, although the file name is lower-cased.
    if (!j["type"].is_string() || j["type"].get<std::string>() != name)
        return Fail(source, "field type must be \"" + name + "\", got " + j["type"].dump());

    std::string error;
    double cooldown = 0, value = 0;
    int32_t levelUnlock = 0, price = 0;
    if (!ReadNumber(j, "cooldownTime", cooldown, error)) return Fail(source, error);
    if (cooldown < 0) return Fail(source, "field cooldownTime must be 0 seconds or more, got " + j["cooldownTime"].dump());
    if (!ReadNumber(j, "boosterValue", value, error)) return Fail(source, error);
    // The upper limit depends on the type: 5 passes for Shield but fails for the others, while 0
    // fails for every type.
    if (type == BoosterType::Shield) {
        if (value <= 0) return Fail(source, "field boosterValue must be a positive number of seconds, got " + j["boosterValue"].dump());
    } else if (value <= 0 || value > 1) {
        return Fail(source, "field boosterValue must be in (0, 1], got " + j["boosterValue"].dump());
    }
    if (!ReadInteger(j, "levelUnlock", levelUnlock, error)) return Fail(source, error);
    if (levelUnlock < 1) return Fail(source, "field levelUnlock must be a level number from 1, got " + j["levelUnlock"].dump());
    if (!ReadInteger(j, "price", price, error)) return Fail(source, error);
    if (price < 1) return Fail(source, "field price must be a positive number of gems, got " + j["price"].dump());

    // Created only after the last check, so a partly filled skill never leaves this function.
    std::shared_ptr<BoosterSkill> skill = BoosterSkill::Make(type);
    skill->cooldownTime = static_cast<float>(cooldown);
    skill->boosterValue = static_cast<float>(value);
    skill->levelUnlock = levelUnlock;
    skill->price = price;
    BoosterAssetsResult r;
    r.skills.push_back(skill);
    return r;
}

BoosterAssetsResult Load() {
    BoosterAssetsResult all;
    // This order becomes the index order of the skills, which the manager pairs with the bar's
    // items by position.
    for (BoosterType type : {BoosterType::Thunder, BoosterType::Heal, BoosterType::Shield}) {
        const std::string rel = FileOf(type);
        const std::string source = "assets/" + rel;
        auto text = platform::Files::ReadAll(platform::Files::AssetPath(rel));
        if (!text) return Fail(source, "cannot be read");
        BoosterAssetsResult one = Parse(type, *text, source);
        if (!one.ok()) return one;
        // front() needs a non-empty list; Parse without an error has pushed exactly one skill.
        all.skills.push_back(one.skills.front());
    }
    return all;
}

}  // namespace BoosterAssets
