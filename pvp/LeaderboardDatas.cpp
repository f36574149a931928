/*
 * Keeps a simulated leaderboard: it invents the generated players, ranks them together with the
 * real one, drifts their trophies and picks PvP opponents. RankBoard is the centre: it sorts the
 * shared entries of playerInfo and otherInfo and writes places into them, so a new trophy count
 * shows on the board only after the next ranking. The band sheet is read in both directions, from
 * rank to a random trophy count for generated players and from trophies to a rank for the real
 * one. Init has to run after a load, because Repair restores the non-null entries, unique names
 * and full player count that the other methods build on.
 */
#include "pvp/LeaderboardDatas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using Ledgerline::RandomNameDataSheet;
using Ledgerline::RankConvertScoreSheet;

namespace {

// Counted in the shuffled order of UpdateLeaderOtherInfo, so which players rise changes from one
// refresh to the next.
constexpr int kRiserCount = 50;
constexpr int kDriftMin = 10;  // inclusive
constexpr int kDriftMax = 30;  // exclusive

// An empty string is blank too, since the search then finds nothing.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Must pass before a row is indexed. rank holds the worst (largest) rank first and the best
// second, while trophy holds the lowest count first and the highest second.
bool IsBand(const RankConvertScoreSheet& row) { return row.rank.size() == 2 && row.trophy.size() == 2; }

// Every row of the name sheet, ordered by a random key from a freshly seeded generator
// (equal keys keep the sheet's order).
std::vector<RandomNameDataSheet> ShuffledNameRows() {
    platform::Rng rng = platform::Rng::FreshlySeeded();
    // Pointers are sorted instead of rows, so each row is copied just once, in its final order.
    std::vector<std::pair<uint64_t, const RandomNameDataSheet*>> keyed;
    for (const auto& [id, row] : RandomNameDataSheet::GetDictionary()) keyed.emplace_back(rng.NextU64(), &row);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RandomNameDataSheet> rows;
    rows.reserve(keyed.size());
    for (const auto& [key, row] : keyed) rows.push_back(*row);
    return rows;
}

// A name of the form "Player N" that is not in `used`; only for a name sheet too short to
// give every generated player a name of its own (the data check refuses such a sheet).
std::string SpareName(const std::unordered_set<std::string>& used) {
    // Ends because `used` is finite. The name is not added to `used` here: a caller that needs
    // several must insert each one, or it gets the same name again.
    for (int n = 1;; ++n) {
        std::string name = "Player " + std::to_string(n);
        if (!used.count(name)) return name;
    }
}

std::string AnyCountry() {
    std::string region = LeaderboardDatas::GetAndroidRegionCode();
    return region.empty() ? "US" : region;
}

}  // namespace

std::string LeaderboardDatas::GetAndroidRegionCode() { return platform::Device::CountryCode(); }
std::string LeaderboardDatas::GetAndroidRegionDisplayName() { return platform::Device::CountryDisplayName(); }

std::shared_ptr<LeaderInfo> LeaderboardDatas::PlayerInfo() {
    // Other methods go through this getter rather than the field, so a record without a player
    // entry gets one before it is read.
    if (!playerInfo) {
        playerInfo = std::make_shared<LeaderInfo>("YOU", GetAndroidRegionCode(), -1, 0, true);
        playerInfo->rank = DEFAULT_RANK;
        Save();
    }
    return playerInfo;
}

void LeaderboardDatas::Init() {
    PlayerInfo();
    if (otherInfo.empty()) NewInfo(LEADERBOARD_NUMBER);
    const std::string repaired = Repair();
    if (!repaired.empty()) platform::Log::Warning("Leaderboard record repaired: " + repaired);
    // Ranked here, saved by the caller right after (the game's start-up): a save of its own
    // would write the same record twice on every start.
    RankBoard();
}

std::vector<RandomNameDataSheet> LeaderboardDatas::GetRandomPlayerInfo() {
    std::vector<RandomNameDataSheet> rows = ShuffledNameRows();
    if (rows.size() > static_cast<size_t>(LEADERBOARD_NUMBER)) rows.resize(LEADERBOARD_NUMBER);
    return rows;
}

// The list is extended, not replaced, and i + 1 serves as the typical rank, so the first player
// added gets trophies of the best band.
void LeaderboardDatas::NewInfo(int amount) {
    // Names already taken (the player's, earlier generated players') are skipped, so a
    // sheet that repeats a name never puts it on the board twice.
    std::unordered_set<std::string> used;
    used.insert(PlayerInfo()->name);
    for (const auto& e : otherInfo)
        if (e) used.insert(e->name);
    std::vector<RandomNameDataSheet> rows = ShuffledNameRows();
    size_t next = 0;
    // `next` moves only forward, so a sheet row is used or skipped once. When the rows run out,
    // the remaining players get "Player N" names.
    for (int i = 0; i < amount; ++i) {
        while (next < rows.size() && (IsBlank(rows[next].name) || used.count(rows[next].name))) ++next;
        std::string name, country;
        if (next < rows.size()) {
            name = rows[next].name;
            country = rows[next].country;
            ++next;
        } else {
            name = SpareName(used);
            country = AnyCountry();
        }
        used.insert(name);
        otherInfo.push_back(std::make_shared<LeaderInfo>(name, country, -1, GetPlayerRandomTrophyFromRank(i + 1), false));
    }
    UpdateLeaderboard();
}

// Takes the first band that holds the rank. Since rank[1] is the better end, a band of {200, 101}
// holds ranks 101 to 200.
int LeaderboardDatas::GetPlayerRandomTrophyFromRank(int rank) {
    if (rank >= DEFAULT_RANK) return 0;
    for (const auto& [id, band] : RankConvertScoreSheet::GetDictionary()) {
        if (!IsBand(band)) continue;
        if (band.rank[1] <= rank && rank <= band.rank[0]) return platform::Random::Range(band.trophy[0], band.trophy[1]);
    }
    return 0;  // a rank no band holds (the data check refuses gaps in 1..4999)
}

// Moves up from the worst rank by the count's share of the band's highest count. For a band with
// ranks {200, 101} and trophies {1000, 2000}, 1500 trophies give 0.75 * 99 = 74.25, cut to 74, so
// rank 126; 2000 trophies give the best rank, 101.
int LeaderboardDatas::BandRank(int trophies) {
    const RankConvertScoreSheet* found = nullptr;
    for (const auto& [id, band] : RankConvertScoreSheet::GetDictionary()) {
        if (IsBand(band) && band.trophy[0] <= trophies && trophies <= band.trophy[1]) {
            found = &band;
            break;
        }
    }
    // Asks for Null so that a missing row can be told apart and reported as 0.
    if (!found) found = RankConvertScoreSheet::Get(0, Ledgerline::DefaultReturnKind::Null);
    if (!found || !IsBand(*found)) return 0;
    const int worst = found->rank[0];
    const int best = found->rank[1];
    // Single precision, truncated toward zero, as the bands were tuned with.
    const float fraction = found->trophy[1] > 0 ? static_cast<float>(trophies) / static_cast<float>(found->trophy[1]) : 0.f;
    const float step = std::trunc(fraction * static_cast<float>(worst - best));
    // The fallback row can give a step far beyond int, and converting such a float is undefined,
    // so it is limited first.
    int rank = worst - static_cast<int>(std::clamp(step, -1e9f, 1e9f));
    // The fallback band may not hold the count: stay within the band and the rank range.
    rank = std::clamp(rank, std::min(worst, best), std::max(worst, best));
    // The lower limit of 1 also keeps a real rank distinct from 0, which callers read as "no
    // band".
    return std::clamp(rank, 1, DEFAULT_RANK);
}

void LeaderboardDatas::UpdateMyTrophy(int trophyChange) {
    std::shared_ptr<LeaderInfo> me = PlayerInfo();
    // Added in 64 bits so that a count near the int32 limit cannot overflow before it is clamped.
    // A loss of 15 from 10 trophies gives -5, stored as 0.
    const int64_t sum = static_cast<int64_t>(me->trophy) + trophyChange;
    me->trophy = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    // This rank lasts only while the player is off the board: the ranking below replaces it with
    // the place when the player makes the top 100.
    if (int rank = BandRank(me->trophy)) me->rank = rank;
    else platform::Log::Error("RankConvertScoreSheet has no band for " + std::to_string(me->trophy) +
                              " trophies and no row with id 0; rank kept at " + std::to_string(me->rank));
    Save();
    UpdateLeaderboard();
}

// The player goes in first and the sort is stable, which is what puts the player ahead of equals.
// With 100 generated players there are 101 candidates, so one is cut; an entry that is cut keeps
// the rank it had.
void LeaderboardDatas::RankBoard() {
    std::vector<std::shared_ptr<LeaderInfo>> all;
    all.reserve(otherInfo.size() + 1);
    all.push_back(PlayerInfo());
    for (const auto& e : otherInfo)
        if (e) all.push_back(e);
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    if (all.size() > static_cast<size_t>(LEADERBOARD_NUMBER)) all.resize(LEADERBOARD_NUMBER);
    for (size_t i = 0; i < all.size(); ++i) all[i]->rank = static_cast<int32_t>(i + 1);
    allLeaderDatas = std::move(all);
}

void LeaderboardDatas::UpdateLeaderboard() {
    RankBoard();
    Save();
}

// A loaded record holds copies on its board: put the players themselves back on it.
void LeaderboardDatas::Relink() {
    // An empty board counts as not linked, so it is built here as well.
    bool linked = !allLeaderDatas.empty();
    for (const auto& e : allLeaderDatas) {
        if (!linked) break;
        // Compares pointers, not contents: a loaded copy with equal values is still a different
        // object, and changes to it would not reach the player.
        linked = e && (e == playerInfo || std::find(otherInfo.begin(), otherInfo.end(), e) != otherInfo.end());
    }
    if (!linked) RankBoard();
}

void LeaderboardDatas::UpdateLeaderOtherInfo() {
    // Without this the drift could land on loaded copies, which the next ranking throws away.
    Relink();
    std::vector<std::pair<float, LeaderInfo*>> keyed;
    // Generated players that are off the board do not drift.
    for (const auto& e : allLeaderDatas)
        if (!e->realPlayer) keyed.emplace_back(platform::Random::value(), e.get());
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        LeaderInfo& e = *keyed[i].second;
        const int d = platform::Random::Range(kDriftMin, kDriftMax);
        const int64_t moved = static_cast<int64_t>(e.trophy) + (static_cast<int>(i) < kRiserCount ? d : -d);
        // The clamp also lifts low counts: 2055 - 20 = 2035 becomes 2049, and so does an entry
        // that stood at 1000.
        e.trophy = static_cast<int32_t>(std::clamp<int64_t>(moved, DRIFT_MIN_TROPHY, DRIFT_MAX_TROPHY));
    }
}

// Returns names in random order. Inserting each accepted name into `taken` also drops repeats
// within the sheet. The playerInfo field is read directly because PlayerInfo() may create and save
// an entry, which a const method cannot do.
std::vector<std::string> LeaderboardDatas::UnusedNames(const std::vector<std::shared_ptr<LeaderInfo>>& used) const {
    std::unordered_set<std::string> taken;
    for (const auto& e : used)
        if (e) taken.insert(e->name);
    if (playerInfo) taken.insert(playerInfo->name);
    std::vector<std::string> names;
    for (const RandomNameDataSheet& row : ShuffledNameRows())
        if (!IsBlank(row.name) && taken.insert(row.name).second) names.push_back(row.name);
    return names;
}

LeaderInfo LeaderboardDatas::GetEnemyByPlayerRank() {
    const int rank = PlayerInfo()->rank;
    Relink();
    if (rank >= 1 && rank <= LEADERBOARD_NUMBER && !allLeaderDatas.empty()) {
        // Negative draws end at index 0 after the clamp, so the leader comes up more often than
        // its neighbours. At rank 10 a draw of 0.25 gives 2.5, rounded to 2, the third entry.
        const float f = platform::Random::Range(-0.3f, 0.7f);
        const int index = static_cast<int>(std::nearbyint(f * static_cast<float>(rank)));  // halves to even
        const int last = std::min<int>(LEADERBOARD_NUMBER, static_cast<int>(allLeaderDatas.size())) - 1;
        return *allLeaderDatas[std::clamp(index, 0, last)];
    }
    // Off the board the opponent is made up for this call and is not added to otherInfo. Its
    // trophies come from the band of the player's rank, so a new player at 5000 meets an opponent
    // with 0.
    std::vector<std::string> names = UnusedNames(allLeaderDatas);
    std::string name;
    if (!names.empty()) {
        name = names.front();
    } else {
        std::unordered_set<std::string> taken;
        // No null test is needed, as Relink leaves only real entries on the board.
        for (const auto& e : allLeaderDatas) taken.insert(e->name);
        name = SpareName(taken);
    }
    // One country per row, so a country of many rows is drawn more often.
    std::vector<std::string> countries;
    for (const auto& [id, row] : RandomNameDataSheet::GetDictionary()) countries.push_back(row.country);
    std::string country = countries.empty() ? AnyCountry()
                                            : countries[platform::Random::Range(0, static_cast<int>(countries.size()))];
    return LeaderInfo(name, country, -1, GetPlayerRandomTrophyFromRank(rank), false);
}

// Fixes the record in place and describes what it changed. The steps depend on their order: null
// entries go first because later loops dereference each one, and the surplus is cut before the
// missing count is taken.
std::string LeaderboardDatas::Repair() {
    std::vector<std::string> fixes;
    auto note = [&fixes](size_t count, const std::string& what) {
        if (count) fixes.push_back(std::to_string(count) + " " + what);
    };
    const size_t before = otherInfo.size();
    std::erase_if(otherInfo, [](const auto& e) { return !e; });
    note(before - otherInfo.size(), "empty entries dropped");
    if (otherInfo.size() > static_cast<size_t>(LEADERBOARD_NUMBER)) {
        note(otherInfo.size() - LEADERBOARD_NUMBER, "surplus generated players dropped");
        otherInfo.resize(LEADERBOARD_NUMBER);
    }

    std::shared_ptr<LeaderInfo> me = PlayerInfo();
    size_t flags = 0, negative = 0, badRank = 0;
    if (!me->realPlayer) me->realPlayer = true, ++flags;
    if (IsBlank(me->name)) me->name = "YOU", ++flags;
    // Trophies are corrected before the rank, because the new rank is computed from them.
    auto fixNumbers = [&](LeaderInfo& e) {
        if (e.trophy < 0) e.trophy = 0, ++negative;
        if (e.rank < 1 || e.rank > DEFAULT_RANK) {
            const int band = BandRank(e.trophy);
            e.rank = band ? band : DEFAULT_RANK;
            ++badRank;
        }
    };
    fixNumbers(*me);

    // Starts with the player's name, so a generated player who shares it is the one renamed. Among
    // generated players the first holder keeps the name.
    std::unordered_set<std::string> taken{me->name};
    // Renaming waits until the loop has seen every name; otherwise a replacement could equal the
    // name of a later entry.
    std::vector<LeaderInfo*> renamed;
    for (const auto& e : otherInfo) {
        if (e->realPlayer) e->realPlayer = false, ++flags;
        if (e->avatarID != -1) e->avatarID = -1, ++flags;
        fixNumbers(*e);
        if (IsBlank(e->name) || !taken.insert(e->name).second) renamed.push_back(e.get());
    }
    note(flags, "wrong player flags");
    note(negative, "negative trophy counts set to 0");
    note(badRank, "ranks outside 1-5000 recomputed");

    std::vector<std::string> spare = UnusedNames(otherInfo);
    size_t nextSpare = 0;
    // Serves both the renamed and the added players. It records each name it hands out, so no two
    // calls return the same one.
    auto freshName = [&]() {
        while (nextSpare < spare.size() && taken.count(spare[nextSpare])) ++nextSpare;
        std::string name = nextSpare < spare.size() ? spare[nextSpare++] : SpareName(taken);
        taken.insert(name);
        return name;
    };
    for (LeaderInfo* e : renamed) e->name = freshName();
    note(renamed.size(), "empty or duplicate names replaced");

    // Cannot wrap below zero, since the list was cut to 100 above. With 97 players left, 3 are
    // added with trophies typical of ranks 98, 99 and 100.
    const size_t missing = LEADERBOARD_NUMBER - otherInfo.size();
    if (missing) {
        std::vector<std::string> countries;
        for (const auto& [id, row] : RandomNameDataSheet::GetDictionary()) countries.push_back(row.country);
        for (size_t i = otherInfo.size(); i < static_cast<size_t>(LEADERBOARD_NUMBER); ++i) {
            std::string country = countries.empty() ? AnyCountry()
                                                    : countries[platform::Random::Range(0, static_cast<int>(countries.size()))];
            otherInfo.push_back(std::make_shared<LeaderInfo>(freshName(), country, -1,
                                                             GetPlayerRandomTrophyFromRank(static_cast<int>(i) + 1), false));
        }
        note(missing, "generated players added");
    }
    if (winStreak < 0) winStreak = 0, fixes.push_back("negative win streak set to 0");
    if (firstThreeWinCount < 0) firstThreeWinCount = 0, fixes.push_back("negative protected win count set to 0");

    // Stays empty when nothing was changed, which Init takes as no warning. Otherwise it reads
    // like "2 negative trophy counts set to 0, 3 generated players added".
    std::string text;
    for (const std::string& f : fixes) text += (text.empty() ? "" : ", ") + f;
    return text;
}
