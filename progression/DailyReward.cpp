/*
 * Pays out the daily units and keeps the record's claim count and time stamp in step. Both buttons
 * end in Claim, which checks the wait and the room, places the units and only then moves the count
 * and the stamp. ClaimFree calls it directly; ClaimWithRewardVideo checks first, shows the video
 * and calls it on completion. The state lives in UserData, and CanClaim may repair and save it, so
 * even a query can write.
 */
#include "progression/DailyReward.h"

#include <algorithm>
#include <climits>

#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "foundation/DateTime.h"
#include "platform/core/Log.h"
#include "progression/RewardHud.h"
#include "progression/RewardTimes.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"
#include "services/ServicesManager.h"

namespace {

// The cell (0, 0) is a filler: Place reads just the type and level and finds the cell itself.
MonsterIngameData Unit(MonsterType type, int32_t level) { return MonsterIngameData(type, level, MyVector2Int(0, 0)); }

std::vector<CellPos> TakenCells(const UserData& userData) {
    std::vector<CellPos> taken;
    taken.reserve(userData.units.size());
    for (const MonsterIngameData& u : userData.units) taken.push_back(u.xzPos);
    return taken;
}

// One unit onto a free cell: through the board when there is one (it records and saves),
// otherwise into the record with the same cell preference as the board.
bool Place(const MonsterIngameData& unit, UserData& userData) {
    // Returns here so that the unit is not added to the record a second time below.
    if (GameManager* board = GameManager::I()) return board->SpawnMonster(unit.type, userData, unit.level);
    const auto cell = Cell::FirstFreeMyPos(TakenCells(userData), unit.type == MonsterType::Melee);
    if (!cell) return false;
    userData.units.emplace_back(unit.type, unit.level, MyVector2Int(*cell));
    return true;
}

// Day index 6 holds two units, so it needs 2 cells, or 4 with a video; the other days need 1 or 2.
// The day must already be within 0 to 6.
size_t UnitsNeeded(bool isVideo, int day) {
    return DailyReward::arrReward()[day].size() * (isVideo ? DailyReward::VIDEO_RATIO : 1);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::array<std::vector<MonsterIngameData>, DailyReward::DAY_COUNT>& DailyReward::arrReward() {
    static const std::array<std::vector<MonsterIngameData>, DAY_COUNT> days = {{
        {Unit(MonsterType::Melee, 0)},
        {Unit(MonsterType::Melee, 1)},
        {Unit(MonsterType::Melee, 2)},
        {Unit(MonsterType::Melee, 3)},
        {Unit(MonsterType::Melee, 4)},
        {Unit(MonsterType::Melee, 5)},
        {Unit(MonsterType::Ranged, 5), Unit(MonsterType::Ranged, 6)},
    }};
    return days;
}

// A count of 9 gives day 2. The negative case is split off because -1 % 7 is -1 in C++, which
// would index outside the table.
int DailyReward::DayIndex(const UserData& userData) {
    return userData.dailyRewardIndex < 0 ? 0 : userData.dailyRewardIndex % DAY_COUNT;
}

bool DailyReward::CanClaim(UserData& userData) {
    if (RewardTimes::IsDamaged(userData.claimDailyRewardTime) || userData.dailyRewardIndex < 0) {
        if (RewardTimes::Repair(userData)) userData.Save();
    }
    // The comparison is strict: exactly 23 hours is still too early.
    return RewardTimes::Since(userData.claimDailyRewardTime).TotalHours() > HOURS_BETWEEN_CLAIMS;
}

// A count of 9 marks slots 0 and 1 as claimed and highlights slot 2 if the wait is over. After the
// seventh claim the day is 0 again, so no slot is marked.
std::array<DailyReward::Slot, DailyReward::DAY_COUNT> DailyReward::Slots(UserData& userData) {
    const int day = DayIndex(userData);
    const bool open = CanClaim(userData);
    std::array<Slot, DAY_COUNT> slots;
    for (int i = 0; i < DAY_COUNT; ++i) slots[i] = {i < day, open && i == day};
    return slots;
}

// Counts the cells that no unit stands on instead of subtracting the squad's size, so two units on
// one cell take up one, and a unit outside the player's half takes none.
int DailyReward::FreeCells(const UserData& userData) {
    const std::vector<CellPos> taken = TakenCells(userData);
    return static_cast<int>(std::count_if(Cell::AllMyPos().begin(), Cell::AllMyPos().end(), [&](const CellPos& c) {
        return std::find(taken.begin(), taken.end(), c) == taken.end();
    }));
}

DailyReward::Result DailyReward::Claim(bool isVideo, UserData& userData) {
    ReplayRecorder::Note("daily", isVideo ? 1 : 0);
    if (!CanClaim(userData)) return Result::NotAvailable;
    // Taken before the count moves. At INT32_MAX the day is 1, so the restart below sets the count
    // to 2, the day that follows.
    const int day = DayIndex(userData);
    // Checked for all units together before the first is placed, so a lack of room refuses the
    // claim whole and leaves the wait untouched.
    if (static_cast<size_t>(FreeCells(userData)) < UnitsNeeded(isVideo, day)) return Result::NotEnoughSpace;
    for (int round = 0; round < (isVideo ? VIDEO_RATIO : 1); ++round)
        for (const MonsterIngameData& unit : arrReward()[day])
            if (!Place(unit, userData))
                platform::Log::Error("DailyReward.Claim: no free cell left for a day-" + std::to_string(day + 1) + " unit");
    // The count only grows; at the top of the range it restarts on the same day of the cycle.
    userData.dailyRewardIndex = userData.dailyRewardIndex == INT32_MAX ? day + 1 : userData.dailyRewardIndex + 1;
    userData.claimDailyRewardTime = Tessera::DateTime::UtcNow().Ticks();
    userData.Save();
    // Units are paid, not coins, so the balance before and after is the same.
    RewardHud::AfterPayment(userData.Coin(), userData.Coin());
    return Result::Paid;
}

DailyReward::Result DailyReward::ClaimFree() {
    auto userData = UserData::Load();
    if (!CanClaim(*userData)) return Result::NotAvailable;
    const Result result = Claim(false, *userData);
    if (result == Result::NotEnoughSpace) RewardHud::Toast(RewardHud::NOT_ENOUGH_SPACE);
    // Claim has already raised the count, so 1 is taken off to log the claim just made. Widening
    // to 64 bits first keeps the level's + 1 from overflowing.
    if (result == Result::Paid)
        ServicesManager::LogEvent(CLAIM_EVENT, {{"level", int64_t{userData->level} + 1},
                                                {"day", int64_t{userData->dailyRewardIndex} - 1}});
    return result;
}

bool DailyReward::ClaimWithRewardVideo(std::function<void(Result)> onDone) {
    auto userData = UserData::Load();
    if (!CanClaim(*userData)) return false;
    // Asked before the video, so the player does not watch one for units that cannot be placed.
    if (static_cast<size_t>(FreeCells(*userData)) < UnitsNeeded(true, DayIndex(*userData))) {
        RewardHud::Toast(RewardHud::NOT_ENOUGH_SPACE);
        return false;
    }
    AdsManager* ads = AdsManager::I();
    // Loads the record again and lets Claim repeat its checks, since the squad or the stamp may
    // have changed while the video ran.
    auto complete = [onDone = std::move(onDone)] {
        const Result result = Claim(true, *UserData::Load());
        if (result == Result::NotEnoughSpace) RewardHud::Toast(RewardHud::NOT_ENOUGH_SPACE);
        if (onDone) onDone(result);
    };
    if (!ads || !ads->ShowRewardedAd(complete, VIDEO_PLACEMENT, {})) {
        RewardHud::Toast(RewardHud::NO_VIDEO);
        return false;
    }
    // True means that a video was asked for, not that anything was paid; the outcome comes through
    // onDone.
    return true;
}
