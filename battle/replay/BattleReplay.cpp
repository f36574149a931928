/*
 * Turns a battle replay into JSON text and back, and computes the two hashes a replay is checked
 * with. ComputeContentVersion hashes the authored files and ContentVersion keeps the result;
 * StateHash hashes the text that StateText builds from the live game. LoadReplay reads a file and
 * hands its text to ParseReplay, whose field readers throw Bad at the first fault; the throw is
 * caught there and becomes the one-line error. SaveReplay goes the other way, through
 * ReplayToJson. A field added to ReplayToJson needs its twin in ParseReplay, with the same name
 * and type.
 */
#include "battle/replay/BattleReplay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "platform/core/Files.h"
#include "progression/UserData.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A running 64-bit hash: each Add continues from the last, so adding "ab" gives the same as adding
// "a" and then "b". Callers that need a border between two pieces must add one themselves.
struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(const std::string& bytes) {
        // The unsigned type matters: a signed char above 127 would be sign-extended and flip the
        // high bits of h as well. The multiplication wraps around at 64 bits by design.
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    }
    std::string Hex() const {
        // 16 digits and the closing zero. The padding keeps the length fixed, so hashes can be
        // compared as plain strings.
        char out[17];
        std::snprintf(out, sizeof out, "%016" PRIx64, h);
        return out;
    }
};

// The authored content a battle reads (sounds, flags and service files do not change fights).
const char* const CONTENT_FOLDERS[] = {"data", "levels", "units", "boosters", "animations"};

// Hashes name and bytes of each regular file under the content folders, so a renamed, added or
// edited file gives another version. A folder that cannot be opened adds nothing to the hash.
std::string ComputeContentVersion() {
    Fnv fnv;
    for (const char* folder : CONTENT_FOLDERS) {
        const fs::path root = platform::Files::AssetPath(folder);
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
        // The directory iterator promises no order; without the sort, two machines with equal
        // content could get different versions.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // The path is taken relative to the folder and with forward slashes, so the place of
            // the installation and the platform's separator stay out of the hash.
            fnv.Add(std::string(folder) + "/" + fs::relative(file, root).generic_string());
            // A zero byte parts the name from the content, so that bytes cannot move from one to
            // the other unnoticed. It is built by count because a "\0" literal would convert to an
            // empty string.
            fnv.Add(std::string(1, '\0'));
            fnv.Add(platform::Files::ReadAll(file.string()).value_or(""));
        }
    }
    return fnv.Hex();
}

// Thrown by the field readers with the name of the field at fault.
struct Bad {
    std::string what;
};

// Returns a reference into j, so j must outlive it. On a value that is not an object, find gives
// end() and the field counts as missing.
const Json& Field(const Json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) throw Bad{"no \"" + std::string(name) + "\""};
    return *it;
}
int64_t Int(const Json& j, const char* name, int64_t lo, int64_t hi) {
    const Json& v = Field(j, name);
    if (!v.is_number_integer()) throw Bad{"\"" + std::string(name) + "\" is not a whole number"};
    // The library keeps non-negative whole numbers as unsigned. One above INT64_MAX would turn
    // negative in the conversion below and could then pass a range with a negative lower end, so
    // it is refused first.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        throw Bad{"\"" + std::string(name) + "\" is out of range"};
    const int64_t x = v.get<int64_t>();
    if (x < lo || x > hi) throw Bad{"\"" + std::string(name) + "\" is out of range"};
    return x;
}
// Whole numbers pass too, so 2 is read as 2.0. No range is checked here; the caller does that
// where it matters.
double Real(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if (!v.is_number()) throw Bad{"\"" + std::string(name) + "\" is not a number"};
    return v.get<double>();
}
std::string Text(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if (!v.is_string()) throw Bad{"\"" + std::string(name) + "\" is not a text"};
    return v.get<std::string>();
}
bool Flag(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if (!v.is_boolean()) throw Bad{"\"" + std::string(name) + "\" is not true or false"};
    return v.get<bool>();
}

// The actions ParseReplay accepts. A new one also needs its branch in the player's Apply and, if
// it carries arguments, a place in the conditions of ReplayToJson; otherwise its arguments are
// dropped on saving.
const char* const OPS[] = {"buy",       "buyLevel", "drop",       "fight",       "booster",  "boosterVideo",
                           "coinVideo", "batty", "daily", "idle", "newUnit", "summon", "shopBooster", "boosterGrant", "cheatCoin", "cheatGem", "cheatSpawn", "cheatDelete", "timeScale"};
constexpr int64_t MAX_FRAMES = 10'000'000;  // about 46 hours at 60 frames a second

}  // namespace

const std::string& ContentVersion() {
    static const std::string version = ComputeContentVersion();
    return version;
}

std::string StateText() {
    std::ostringstream out;
    if (GameManager* gm = GameManager::I())
        out << "stage " << static_cast<int>(gm->Stage) << " won " << gm->lastBattleWon << " level " << gm->levelIndex
            << "\n";
    // Side, row, column, kind, level, hit points: the order of the tuple is the sort order. Player
    // units (0) come before enemies (1), and the order of Monster::All has no effect on the text.
    std::vector<std::tuple<int, int, int, int, int, int64_t>> units;
    for (const Monster* m : Monster::All) {
        const CellPos c = m->XZCellPos();
        units.emplace_back(m->IsEnemy ? 1 : 0, c.y, c.x, static_cast<int>(m->Type()), m->Level, m->Hp);
    }
    std::sort(units.begin(), units.end());
    // Column is printed before row, though the sort goes by row first. A player unit of kind 1 and
    // level 3 at x 2, y 5 with 40 hit points gives "player 1 L3 at 2,5 hp 40".
    for (const auto& [enemy, row, col, kind, level, hp] : units)
        out << (enemy ? "enemy " : "player ") << kind << " L" << level << " at " << col << "," << row << " hp " << hp
            << "\n";
    const std::shared_ptr<UserData> user = UserData::Cache();
    out << "coin " << user->Coin() << " gem " << user->Gem() << " record level " << user->level << " boosters";
    for (int32_t n : user->boosterRemaining) out << " " << n;
    out << "\n";
    return out.str();
}

std::string StateHash() {
    Fnv fnv;
    fnv.Add(StateText());
    return fnv.Hex();
}

std::string ReplayToJson(const BattleReplay& r) {
    Json j;
    j["format"] = BattleReplay::FORMAT;
    j["content"] = r.content;
    j["mode"] = r.mode;
    j["level"] = r.level;
    j["onStart"] = r.onStart;
    j["seed"] = r.seed;
    j["utcTicks"] = r.utcTicks;
    j["ads"] = r.ads;
    // The record is held as JSON text but stored as a nested object, not as a quoted string. The
    // text must therefore parse; an empty one becomes {}, since ParseReplay insists on an object.
    j["record"] = Json::parse(r.record.empty() ? std::string("{}") : r.record);
    if (r.mode == "pvp") {
        j["leaderboard"] = Json::parse(r.leaderboard.empty() ? std::string("{}") : r.leaderboard);
        j["opponent"] = Json::parse(r.opponent.empty() ? std::string("{}") : r.opponent);
    }
    Json board = Json::array();
    // Six numbers in the order ParseReplay reads them: an enemy of kind 1, level 3 at x 2, y 5
    // with 40 hit points becomes [1,1,3,2,5,40].
    for (const ReplayUnit& u : r.board) board.push_back({u.enemy ? 1 : 0, u.kind, u.level, u.x, u.y, u.hp});
    j["board"] = board;
    j["lastWon"] = r.lastWon;
    const ReplayTime& t = r.start;
    j["start"] = {{"delta", t.delta},         {"unscaledDelta", t.unscaledDelta},
                  {"time", t.time},           {"unscaledTime", t.unscaledTime},
                  {"realtime", t.realtime},   {"fixedTime", t.fixedTime},
                  {"fixedAccumulator", t.fixedAccumulator}, {"timeScale", t.timeScale},
                  {"frame", t.frame},         {"fixedSteps", t.fixedSteps}};
    // Exactly one of the two is written, and ParseReplay tells the kind of clock by whether "step"
    // is there.
    if (r.step > 0) j["step"] = r.step;
    else j["clock"] = r.clock;
    j["frames"] = r.frames;
    j["ended"] = r.ended;
    Json actions = Json::array();
    for (const ReplayAction& a : r.actions) {
        Json x = {{"frame", a.frame}, {"op", a.op}};
        // Zero values of utc and the arguments an action does not use are left out; the reader's
        // defaults fill them in as 0.
        if (a.utc != 0) x["utc"] = a.utc;
        if (a.op == "buy" || a.op == "booster" || a.op == "boosterVideo" || a.op == "timeScale" || a.op == "daily" ||
            a.op == "idle" || a.op == "newUnit" || a.op == "shopBooster" || a.op == "boosterGrant")
            x["a"] = a.a;
        if (a.op == "buyLevel" || a.op == "cheatSpawn" || a.op == "summon") x.update({{"a", a.a}, {"b", a.b}});
        if (a.op == "drop") x.update({{"a", a.a}, {"b", a.b}, {"c", a.c}, {"d", a.d}});
        actions.push_back(x);
    }
    j["actions"] = actions;
    j["hash"] = r.hash;
    j["endState"] = r.endState;
    if (!r.trail.empty()) j["trail"] = r.trail;
    return j.dump() + "\n";
}

// Checks run from the outside in: JSON at all, then format, then content version, then the fields.
// The replay is returned only when every check passed; otherwise error holds the first fault.
std::optional<BattleReplay> ParseReplay(const std::string& text, std::string& error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // A cut file ends inside the JSON: say so in the player's words.
        const bool cut = e.id == 101 && e.byte >= text.size();
        // Id 101 is the library's syntax error and byte is where it stopped reading. Stopping at
        // or past the end of the text means that the input ran out; stopping earlier means that
        // something inside is wrong.
        error = cut ? "the replay is truncated (the JSON ends early)" : "the replay is damaged (not JSON: " +
                                                                              std::string(e.what()) + ")";
        return std::nullopt;
    }
    try {
        if (!j.is_object()) throw Bad{"not a JSON object"};
        // The full range is allowed here so that a foreign number reaches the comparison: format 2
        // is reported as another format, not as a value out of range.
        const int64_t format = Int(j, "format", INT64_MIN, INT64_MAX);
        if (format != BattleReplay::FORMAT)
            throw Bad{"format " + std::to_string(format) + ", this game reads format " +
                      std::to_string(BattleReplay::FORMAT)};
        BattleReplay r;
        r.content = Text(j, "content");
        // Returns directly instead of throwing, because the catch below would call the file
        // damaged, and a replay from other content is intact.
        if (r.content != ContentVersion()) {
            error = "the replay is from another content version (" + r.content + "; this game's content is " +
                    ContentVersion() + ")";
            return std::nullopt;
        }
        r.mode = Text(j, "mode");
        if (r.mode != "campaign" && r.mode != "pvp") throw Bad{"\"mode\" is neither \"campaign\" nor \"pvp\""};
        r.level = static_cast<int>(Int(j, "level", 0, 1'000'000));
        r.onStart = Flag(j, "onStart");
        // A seed may use all 64 bits, which Int would refuse above INT64_MAX, so it has its own
        // check.
        const Json& seed = Field(j, "seed");
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
            throw Bad{"\"seed\" is not a whole number of 0 or more"};
        r.seed = seed.get<uint64_t>();
        r.utcTicks = Int(j, "utcTicks", 0, INT64_MAX);
        r.ads = Text(j, "ads");
        if (r.ads != "normal" && r.ads != "unavailable" && r.ads != "instant") throw Bad{"\"ads\" is not a video mode"};
        const Json& record = Field(j, "record");
        if (!record.is_object()) throw Bad{"\"record\" is not a JSON object"};
        r.record = record.dump();
        if (r.mode == "pvp") {
            // Both are checked before the [] lookups below, which would otherwise insert a null
            // for a missing key.
            for (const char* name : {"leaderboard", "opponent"})
                if (!Field(j, name).is_object()) throw Bad{"\"" + std::string(name) + "\" is not a JSON object"};
            r.leaderboard = j["leaderboard"].dump();
            r.opponent = j["opponent"].dump();
        }
        const Json& board = Field(j, "board");
        if (!board.is_array()) throw Bad{"\"board\" is not a list"};
        for (const Json& u : board) {
            if (!u.is_array() || u.size() != 6) throw Bad{"a unit of \"board\" is not a list of 6 numbers"};
            int64_t v[6];
            for (size_t i = 0; i < 6; ++i) {
                if (!u[i].is_number_integer()) throw Bad{"a unit of \"board\" holds a value that is not a whole number"};
                v[i] = u[i].get<int64_t>();
            }
            // Cells may lie outside the positive range, down to -100. These limits also make the
            // casts to int below lossless; hit points stay 64-bit and may be zero or negative, for
            // a unit that was already dead.
            const bool cellOk = v[3] >= -100 && v[3] <= 100 && v[4] >= -100 && v[4] <= 100;
            if (v[0] < 0 || v[0] > 1 || v[1] < 0 || v[1] > 1 || v[2] < 0 || v[2] > 1000 || !cellOk)
                throw Bad{"a unit of \"board\" is out of range"};
            r.board.push_back({v[0] == 1, static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
                               static_cast<int>(v[4]), v[5]});
        }
        r.lastWon = Flag(j, "lastWon");
        const Json& t = Field(j, "start");
        if (!t.is_object()) throw Bad{"\"start\" is not a JSON object"};
        // The order must follow the members of ReplayTime, as this is an aggregate. The time scale
        // was widened from float to double on saving, so narrowing it gives the same value back.
        r.start = {Real(t, "delta"),    Real(t, "unscaledDelta"),   Real(t, "time"),
                   Real(t, "unscaledTime"), Real(t, "realtime"), Real(t, "fixedTime"),
                   Real(t, "fixedAccumulator"), static_cast<float>(Real(t, "timeScale")),
                   Int(t, "frame", 0, INT64_MAX), Int(t, "fixedSteps", 0, INT64_MAX)};
        r.frames = Int(j, "frames", 0, MAX_FRAMES);
        if (j.contains("step")) {
            r.step = Real(j, "step");
            // Zero is refused because a step of 0 in memory means that the clock list is used, and
            // that list is not read in this branch.
            if (!(r.step > 0 && r.step < 1)) throw Bad{"\"step\" is not a frame's length"};
        } else {
            const Json& clock = Field(j, "clock");
            if (!clock.is_array()) throw Bad{"\"clock\" is not a list"};
            for (const Json& v : clock) {
                if (!v.is_number()) throw Bad{"\"clock\" holds a value that is not a number"};
                r.clock.push_back(v.get<double>());
            }
            // The player reads one clock entry for each frame without checking, so there must be
            // at least that many; extra ones do no harm. With 90 readings for 120 frames the error
            // says 90 of 120.
            if (static_cast<int64_t>(r.clock.size()) < r.frames)
                throw Bad{"truncated: the clock has " + std::to_string(r.clock.size()) + " of " +
                          std::to_string(r.frames) + " frames"};
        }
        r.ended = Flag(j, "ended");
        const Json& actions = Field(j, "actions");
        if (!actions.is_array()) throw Bad{"\"actions\" is not a list"};
        int64_t last = 0;
        for (const Json& x : actions) {
            if (!x.is_object()) throw Bad{"an action is not a JSON object"};
            ReplayAction a;
            // The previous action's frame is the lower limit, so frames never go back: 5, 5, 9 is
            // accepted, 5 then 4 is not. The player walks the list with one cursor and would get
            // stuck on an action whose frame has passed.
            a.frame = Int(x, "frame", last, r.frames);
            last = a.frame;
            a.op = Text(x, "op");
            if (std::find(std::begin(OPS), std::end(OPS), a.op) == std::end(OPS))
                throw Bad{"unknown action \"" + a.op + "\""};
            // Pointers into this action, paired by index with the names, so that one loop fills
            // the four arguments. A missing one stays 0.
            int* args[] = {&a.a, &a.b, &a.c, &a.d};
            const char* names[] = {"a", "b", "c", "d"};
            for (int i = 0; i < 4; ++i)
                if (x.contains(names[i])) *args[i] = static_cast<int>(Int(x, names[i], -100000, 100000));
            if (x.contains("utc")) a.utc = Int(x, "utc", INT64_MIN / 2, INT64_MAX / 2);
            r.actions.push_back(a);
        }
        r.hash = Text(j, "hash");
        if (j.contains("endState")) r.endState = Text(j, "endState");
        if (j.contains("trail")) {
            const Json& trail = j["trail"];
            if (!trail.is_array()) throw Bad{"\"trail\" is not a list"};
            for (const Json& h : trail) {
                if (!h.is_string()) throw Bad{"\"trail\" holds a value that is not a text"};
                r.trail.push_back(h.get<std::string>());
            }
        }
        return r;
    } catch (const Bad& bad) {
        error = "the replay is damaged: " + bad.what;
        return std::nullopt;
    }
}

std::optional<BattleReplay> LoadReplay(const std::string& path, std::string& error) {
    std::optional<std::string> text = platform::Files::ReadAll(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::optional<BattleReplay> r = ParseReplay(*text, error);
    // On failure the parser has already set error; the path is put in front so that the line tells
    // which file is meant.
    if (!r) error = path + ": " + error;
    return r;
}

bool SaveReplay(const BattleReplay& replay, const std::string& path, std::string& error) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A failure to make the folder is not reported here: the write that follows decides the
    // result. A bare file name has no parent and needs no folder.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!platform::Files::WriteAtomic(path, ReplayToJson(replay))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
