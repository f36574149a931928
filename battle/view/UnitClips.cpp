/*
 * Builds the fixed clip tables for hero and boss units and turns them into controller JSON.
 * AllControllers holds the four definitions; ControllerFor picks one by kind, and FindClip looks a
 * state up inside it. ControllerJson writes the same tables out as text, so clip lengths and hit
 * times read at runtime and those in the JSON come from one source.
 */
#include "battle/view/UnitClips.h"

#include <nlohmann/json.hpp>

namespace unitclips {
namespace {

// Clip tables. The attack cycle is the unit's hit rate: melee heroes strike every 0.9 s,
// ranged heroes shoot every 1.1 s, bosses swing heavier and slower.
std::vector<Clip> HeroClips(int type) {
    const double attack = type == 0 ? 0.9 : 1.1;
    const double hit = type == 0 ? 0.42 : 0.5;
    return {
        {"Idle", 1.6, true, -1, 0},
        {"Run", 0.5, true, -1, 1},
        {"Move", 0.5, true, -1, -1},
        {"Attack", attack, true, hit, 2},
        {"Skill", 1.0, false, 0.3, 3},
        {"Victory", 0.7, true, -1, 4},
        {"Die", 1.2, false, -1, 5},
    };
}

std::vector<Clip> BossClips(int type) {
    const double attack = type == 0 ? 1.2 : 1.3;
    const double hit = type == 0 ? 0.62 : 0.6;
    return {
        {"Idle", 2.0, true, -1, 0},
        {"Run", 0.7, true, -1, 1},
        {"Move", 0.7, true, -1, -1},
        {"Attack", attack, true, hit, 2},
        {"Skill", 1.2, false, 0.3, 3},
        {"Victory", 0.9, true, -1, 4},
        {"Die", 1.6, false, -1, 5},
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references and clip
// pointers taken from it stay valid.
const std::vector<ControllerDef>& AllControllers() {
    static const std::vector<ControllerDef> all = {
        {"animations/hero_melee.json", Family::Named, 0, false, HeroClips(0)},
        {"animations/hero_ranged.json", Family::Named, 1, false, HeroClips(1)},
        {"animations/boss_melee.json", Family::Stage, 0, true, BossClips(0)},
        {"animations/boss_ranged.json", Family::Stage, 1, true, BossClips(1)},
    };
    return all;
}

const ControllerDef& ControllerFor(int type, bool boss) {
    const auto& all = AllControllers();
    // A type other than 1 counts as melee, which keeps the index within 0 to 3. The sum relies on
    // the order of the table above: a ranged boss gives 2 + 1 = 3.
    const int kind = type == 1 ? 1 : 0;
    return all[static_cast<size_t>((boss ? 2 : 0) + kind)];
}

// Matches the exact, case-sensitive name; the result points into def and must not outlive it.
const Clip* FindClip(const ControllerDef& def, const std::string& state) {
    for (const Clip& c : def.clips)
        if (state == c.name) return &c;
    return nullptr;
}

std::string ControllerJson(const ControllerDef& def) {
    using nlohmann::ordered_json;
    // Keys keep their insertion order here, whereas plain json would sort them and change the
    // text.
    ordered_json j;
    j["defaultState"] = "Idle";
    // Starting at 0 agrees with the default state Idle, and no transition below matches it.
    if (def.family == Family::Stage) j["parameters"] = ordered_json{{STAGE_PARAM, 0}};
    ordered_json states = ordered_json::array();
    for (const Clip& c : def.clips) {
        ordered_json s;
        s["name"] = c.name;
        s["length"] = c.length;
        s["loop"] = c.loop;
        if (c.hitTime >= 0) s["events"] = ordered_json::array({ordered_json{{"name", HIT_EVENT}, {"time", c.hitTime}}});
        states.push_back(s);
    }
    j["states"] = states;
    if (def.family == Family::Stage) {
        ordered_json transitions = ordered_json::array();
        for (const Clip& c : def.clips) {
            // Stage 0 has no transition: a state played by name (a pose outside battle) stays.
            if (c.stage < 1) continue;
            // Move has stage -1 and is skipped too, so stage 1 leads to Run.
            transitions.push_back(
                ordered_json{{"from", "Any"}, {"parameter", STAGE_PARAM}, {"equals", c.stage}, {"to", c.name}, {"duration", 0.1}});
        }
        j["transitions"] = transitions;
    }
    return j.dump(2) + "\n";
}

}  // namespace unitclips
