/*
 * Checks a parsed data set against the rules the game depends on and collects the violations
 * instead of stopping at the first. Validate runs one check function per group of sheets; each
 * passes its arrays through Checker::Common and runs its row checks only on arrays that come back
 * non-null. All of them append through one Checker to the same vector, so the call order decides
 * the issue order. Rank and trophy ranges are gathered as intervals and tested for gaps by
 * FirstUncovered.
 */
#include "data/DataValidator.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Ledgerline {
namespace {

// A boss doubles the sum of up to 15 ranged rows in 32-bit arithmetic.
constexpr int64_t BOSS_SAFE_RANGED_VALUE = std::numeric_limits<int32_t>::max() / 30;
// A squad's total health (up to 15 units) must stay in 64 bits.
constexpr int64_t SQUAD_SAFE_HP = std::numeric_limits<int64_t>::max() / 15;

std::string Str(int64_t v) { return std::to_string(v); }

// Labels and stores the issues of one Validate call. It keeps references to the options and the
// vector, so both must outlive it.
class Checker {
public:
    Checker(const ValidationOptions& options, std::vector<DataIssue>& out) : options_(options), out_(out) {}

    void AtRow(const char* sheet, int row, std::string key, std::string rule) {
        out_.push_back({options_.file, sheet, row, std::move(key), std::move(rule)});
    }
    void AtSheet(const char* sheet, std::string rule) { out_.push_back({options_.file, sheet, -1, "", std::move(rule)}); }

    // Presence, at least one row, unique keys. Returns the rows when they can be checked further.
    template <class Row>
    const std::vector<Row>* Common(const std::optional<std::vector<Row>>& rows, const char* sheet, const char* keyName) {
        if (!rows) {
            AtSheet(sheet, "the array is missing");
            return nullptr;
        }
        if (rows->empty()) {
            AtSheet(sheet, "the sheet has no rows; every sheet needs at least one");
            return nullptr;
        }
        std::unordered_map<int32_t, int> firstRow;
        for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
            int32_t key = (*rows)[i].Key();
            // emplace leaves an existing entry alone, so each repeat is reported against the first
            // row with that key: keys 4, 7, 4, 4 give issues at rows 2 and 3, both naming row 0.
            auto [it, fresh] = firstRow.emplace(key, i);
            if (!fresh) AtRow(sheet, i, KeyText(keyName, key), "duplicate key: " + std::string(keyName) + " " + Str(key) +
                                                                   " is already used by row " + Str(it->second));
        }
        // Duplicates do not stop the later checks. The pointer leads into the caller's set and is
        // valid only as long as that set is.
        return &*rows;
    }

    static std::string KeyText(const char* keyName, int32_t key) { return std::string(keyName) + " " + Str(key); }

    const ValidationOptions& options() const { return options_; }

private:
    const ValidationOptions& options_;
    std::vector<DataIssue>& out_;
};

// The first value of [lo, hi] that no interval covers, if any. Intervals are inclusive.
std::optional<int64_t> FirstUncovered(std::vector<std::pair<int64_t, int64_t>> intervals, int64_t lo, int64_t hi) {
    // The vector is a by-value copy, so sorting leaves the caller's list alone. With 1..10 and
    // 12..20 for lo 1 and hi 20, next moves from 1 to 11, 12 is above 11, and 11 is returned.
    std::sort(intervals.begin(), intervals.end());
    int64_t next = lo;  // smallest value not yet known to be covered
    for (const auto& [a, b] : intervals) {
        // Later intervals start no earlier, so none of them can fill the hole at next.
        if (a > next) break;
        // max keeps next from moving back when an interval lies inside an earlier one: after
        // 1..100, 5..10 leaves it at 101. b + 1 cannot overflow, since the callers pass bounds
        // widened from 32-bit fields.
        next = std::max(next, b + 1);
        if (next > hi) return std::nullopt;
    }
    return next <= hi ? std::optional<int64_t>(next) : std::nullopt;
}

// Unit levels must be exactly 0..n-1; returns n, or -1 when they are not.
template <class Row>
int CheckUnitLevels(Checker& c, const std::vector<Row>& rows, const char* sheet) {
    // A set, so that a duplicate level, already reported by Common, does not inflate the count.
    std::unordered_set<int32_t> levels;
    bool negative = false;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i].level < 0) {
            c.AtRow(sheet, i, Checker::KeyText("level", rows[i].level), "a unit level must not be negative");
            negative = true;
        }
        levels.insert(rows[i].level);
    }
    // With levels -1, 0, 1 the count of 3 would make level 2 look missing, so the gap search is
    // skipped.
    if (negative) return -1;
    // Distinct non-negative levels are exactly 0..count-1 if each of those is present. Levels 0,
    // 1, 3 give count 3, and the search stops at the missing 2; row order does not matter.
    int count = static_cast<int>(levels.size());
    for (int level = 0; level < count; ++level) {
        if (levels.count(level) == 0) {
            c.AtSheet(sheet, "unit level " + Str(level) + " is missing: unit levels must run 0, 1, 2, ... without gaps");
            return -1;
        }
    }
    return count;
}

// Runs even when the level numbering failed. ranged adds the tighter 32-bit limits, because a boss
// is computed from ranged rows; a ranged hp above SQUAD_SAFE_HP therefore gives two issues.
template <class Row>
void CheckUnitStats(Checker& c, const std::vector<Row>& rows, const char* sheet, bool ranged) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[i];
        std::string key = Checker::KeyText("level", r.level);
        if (r.hp < 1) c.AtRow(sheet, i, key, "hp must be at least 1, is " + Str(r.hp));
        else if (r.hp > SQUAD_SAFE_HP)
            c.AtRow(sheet, i, key, "hp " + Str(r.hp) + " is above " + Str(SQUAD_SAFE_HP) +
                                     ": a squad's total health must fit in 64 bits");
        if (r.damage < 1) c.AtRow(sheet, i, key, "damage must be at least 1, is " + Str(r.damage));
        // The limit is 2147483647 / 30 = 71582788: 15 rows doubled count as 30 values, and 30 *
        // 71582788 = 2147483640 still fits.
        if (ranged && r.hp > BOSS_SAFE_RANGED_VALUE)
            c.AtRow(sheet, i, key, "hp " + Str(r.hp) + " is above " + Str(BOSS_SAFE_RANGED_VALUE) +
                                     ": a boss doubles the sum of up to 15 ranged rows in 32 bits");
        if (ranged && r.damage > BOSS_SAFE_RANGED_VALUE)
            c.AtRow(sheet, i, key, "damage " + Str(r.damage) + " is above " + Str(BOSS_SAFE_RANGED_VALUE) +
                                     ": a boss doubles the sum of up to 15 ranged rows in 32 bits");
    }
}

// Checks the three level sheets one by one, then compares their level counts. A count stays -1 if
// its sheet is missing, empty or misnumbered, and the comparisons skip it, so one such fault does
// not also show up as a count mismatch.
void CheckLevelSheets(Checker& c, const SerializableSet& set) {
    int melee = -1, ranged = -1, summon = -1;
    if (const auto* rows = c.Common(set.MeleeDatas, "MeleeDatas", "level")) {
        melee = CheckUnitLevels(c, *rows, "MeleeDatas");
        CheckUnitStats(c, *rows, "MeleeDatas", false);
    }
    if (const auto* rows = c.Common(set.RangedDatas, "RangedDatas", "level")) {
        ranged = CheckUnitLevels(c, *rows, "RangedDatas");
        CheckUnitStats(c, *rows, "RangedDatas", true);
    }
    if (const auto* rows = c.Common(set.SummonDatas, "SummonDatas", "level")) {
        summon = CheckUnitLevels(c, *rows, "SummonDatas");
        for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
            const auto& r = (*rows)[i];
            if (r.price < 1)
                c.AtRow("SummonDatas", i, Checker::KeyText("level", r.level), "price must be at least 1 gem, is " + Str(r.price));
        }
    }
    // Only MeleeDatas is compared with the models; the other two sheets are tied to it by the
    // comparison below.
    const std::optional<int>& models = c.options().unitLevelCount;
    if (melee > 0 && models && melee != *models)
        c.AtSheet("MeleeDatas", "has " + Str(melee) + " unit levels but the unit models have " + Str(*models));
    // MeleeDatas is the reference: 10 melee and 9 summon levels give one issue, on SummonDatas.
    // Without a valid melee count nothing is compared.
    auto same = [&](int count, const char* sheet) {
        if (melee > 0 && count > 0 && count != melee)
            c.AtSheet(sheet, "has " + Str(count) + " unit levels but MeleeDatas has " + Str(melee) +
                               ": every unit level needs a row in MeleeDatas, RangedDatas and SummonDatas");
    };
    same(ranged, "RangedDatas");
    same(summon, "SummonDatas");
}

// Tests the form only, not whether such a country exists. The size test comes first and keeps the
// indexes in range.
bool IsCountryCode(const std::string& s) {
    return s.size() == 2 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z';
}

void CheckNames(Checker& c, const SerializableSet& set) {
    const auto* rows = c.Common(set.RandomNameDatas, "RandomNameDatas", "id");
    if (!rows) return;
    // Names are compared as exact strings; blank ones are left out and do not count towards the
    // minimum.
    std::unordered_set<std::string> distinct;
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
        const auto& r = (*rows)[i];
        std::string key = Checker::KeyText("id", r.id);
        if (r.name.find_first_not_of(" \t\r\n") == std::string::npos) c.AtRow("RandomNameDatas", i, key, "the name is empty");
        else distinct.insert(r.name);
        if (!IsCountryCode(r.country))
            c.AtRow("RandomNameDatas", i, key,
                  "country \"" + r.country + "\" is not a two-letter upper-case ISO country code");
    }
    if (static_cast<int>(distinct.size()) < MIN_DISTINCT_NAMES)
        c.AtSheet("RandomNameDatas", "needs more than " + Str(MIN_DISTINCT_NAMES - 1) + " distinct names, has " +
                                       Str(static_cast<int64_t>(distinct.size())));
}

void CheckBoosterUse(Checker& c, const SerializableSet& set) {
    const char* sheet = "PvpBoosterUseChanges";
    const auto* rows = c.Common(set.PvpBoosterUseChanges, sheet, "id");
    if (!rows) return;
    const int boosters = c.options().boosterCount;
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
        const auto& r = (*rows)[i];
        std::string key = Checker::KeyText("id", r.id);
        if (r.condition < 0) c.AtRow(sheet, i, key, "condition (a win streak) must not be negative, is " + Str(r.condition));
        // Compares with the neighbour in array order, strictly: conditions 0, 3, 3 give an issue
        // at row 2. A search that takes the first row at or above the streak would never reach the
        // second 3.
        if (i > 0 && r.condition <= (*rows)[i - 1].condition)
            c.AtRow(sheet, i, key, "condition " + Str(r.condition) + " is not above the previous row's " +
                                     Str((*rows)[i - 1].condition) + ": rows must rise by win streak");
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // reported too.
        if (!(r.change >= 0.0f && r.change <= 1.0f))
            c.AtRow(sheet, i, key, "change " + std::to_string(r.change) + " is not a chance between 0 and 1");
        if (r.useTime < 0 || r.useTime > boosters)
            c.AtRow(sheet, i, key, "useTime " + Str(r.useTime) + " is outside 0.." + Str(boosters) + " (the number of boosters)");
    }
}

void CheckPvpLevels(Checker& c, const SerializableSet& set) {
    const char* sheet = "PvpLevelDatas";
    const auto* rows = c.Common(set.PvpLevelDatas, sheet, "id");
    if (!rows) return;
    const std::optional<int>& levels = c.options().levelCount;
    std::vector<std::pair<int64_t, int64_t>> covered;
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
        const auto& r = (*rows)[i];
        std::string key = Checker::KeyText("id", r.id);
        if (r.rankCondition.size() != 2) {
            c.AtRow(sheet, i, key, "rankCondition must hold two ranks [worst, best], holds " + Str(r.rankCondition.size()));
        } else if (r.rankCondition[1] < 1 || r.rankCondition[0] < r.rankCondition[1]) {
            c.AtRow(sheet, i, key, "rankCondition [" + Str(r.rankCondition[0]) + ", " + Str(r.rankCondition[1]) +
                                     "] must be [worst, best] with worst >= best >= 1");
        } else {
            // Swapped from [worst, best] to the ascending order FirstUncovered needs: [5000, 3001]
            // becomes 3001..5000. Rows that failed above are left out, so their ranks can show up
            // as a gap as well.
            covered.emplace_back(r.rankCondition[1], r.rankCondition[0]);
        }
        if (r.campaignLevelMin < 0)
            c.AtRow(sheet, i, key, "campaignLevelMin " + Str(r.campaignLevelMin) + " is not a campaign level index");
        // The maximum is excluded, so it may equal the level count: with 100 levels, a maximum of
        // 100 ends at index 99.
        if (r.campaignLevelMax <= r.campaignLevelMin)
            c.AtRow(sheet, i, key, "campaignLevelMax " + Str(r.campaignLevelMax) + " must be above campaignLevelMin " +
                                     Str(r.campaignLevelMin) + " (the maximum is excluded)");
        else if (levels && r.campaignLevelMax > *levels)
            c.AtRow(sheet, i, key, "campaignLevelMax " + Str(r.campaignLevelMax) + " is beyond the campaign level list (" +
                                     Str(*levels) + " levels)");
    }
    // Only the first gap is named; overlapping rows and ranks above the limit pass.
    if (auto gap = FirstUncovered(covered, 1, PVP_LEVEL_MAX_RANK))
        c.AtSheet(sheet, "no row covers rank " + Str(*gap) + ": rows must cover every rank from 1 to " + Str(PVP_LEVEL_MAX_RANK));
}

// rank and trophy are tested independently, so a row with a bad rank still adds its trophy
// interval, and the other way round.
void CheckRankBands(Checker& c, const SerializableSet& set) {
    const char* sheet = "RankConvertScores";
    const auto* rows = c.Common(set.RankConvertScores, sheet, "id");
    if (!rows) return;
    std::vector<std::pair<int64_t, int64_t>> ranks, trophies;
    bool hasZero = false;
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
        const auto& r = (*rows)[i];
        std::string key = Checker::KeyText("id", r.id);
        hasZero = hasZero || r.id == 0;
        if (r.rank.size() != 2) {
            c.AtRow(sheet, i, key, "rank must hold two ranks [worst, best], holds " + Str(r.rank.size()));
        } else if (r.rank[1] < 1 || r.rank[0] < r.rank[1]) {
            c.AtRow(sheet, i, key, "rank [" + Str(r.rank[0]) + ", " + Str(r.rank[1]) +
                                     "] must be [worst, best] with worst >= best >= 1");
        } else {
            ranks.emplace_back(r.rank[1], r.rank[0]);
        }
        // Unlike rank, where [1, 1] is a valid band of one rank, the two trophy counts must
        // differ.
        if (r.trophy.size() != 2) {
            c.AtRow(sheet, i, key, "trophy must hold two counts [fewest, most], holds " + Str(r.trophy.size()));
        } else if (r.trophy[0] < 0 || r.trophy[1] <= r.trophy[0]) {
            c.AtRow(sheet, i, key, "trophy [" + Str(r.trophy[0]) + ", " + Str(r.trophy[1]) +
                                     "] must be [fewest, most] with 0 <= fewest < most");
        } else {
            trophies.emplace_back(r.trophy[0], r.trophy[1]);
        }
    }
    if (!hasZero) c.AtSheet(sheet, "no row has id 0 (the band used for a trophy count that no band holds)");
    if (auto gap = FirstUncovered(ranks, 1, RANK_BAND_MAX_RANK))
        c.AtSheet(sheet, "no band covers rank " + Str(*gap) + ": bands must cover every rank from 1 to " + Str(RANK_BAND_MAX_RANK));
    if (auto gap = FirstUncovered(trophies, 0, RANK_BAND_MAX_TROPHY))
        c.AtSheet(sheet, "no band covers " + Str(*gap) + " trophies: bands must cover every count from 0 to " +
                           Str(RANK_BAND_MAX_TROPHY));
}

}  // namespace

// Each check runs whatever the earlier ones found. Their order matters to LoadGameData, whose
// error text shows the first issue.
std::vector<DataIssue> Validate(const SerializableSet& set, const ValidationOptions& options) {
    std::vector<DataIssue> issues;
    Checker c(options, issues);
    CheckLevelSheets(c, set);
    CheckNames(c, set);
    CheckBoosterUse(c, set);
    CheckPvpLevels(c, set);
    CheckRankBands(c, set);
    return issues;
}

// Leaves the other options at their defaults: no comparison with the unit models, 3 boosters and
// the default file label.
std::vector<DataIssue> Validate(const SerializableSet& set, std::optional<int> levelCount) {
    ValidationOptions options;
    options.levelCount = levelCount;
    return Validate(set, options);
}

}  // namespace Ledgerline
