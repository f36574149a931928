#include "progression/UserData.h"

#include <cmath>
#include <limits>

#include "boosters/BoosterType.h"
#include "data/DataSheets.h"
#include "platform/core/Log.h"
#include "progression/RemoteValueSource.h"

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

int64_t SaturateTo64(__int128 v, const char* what) {
    if (v > kInt64Max || v < kInt64Min) {
        platform::Log::Error(std::string(what) + ": amount beyond the 64-bit range, capped");
        return v > 0 ? kInt64Max : kInt64Min;
    }
    return static_cast<int64_t>(v);
}

// The current UTC time minus a stored tick count, without overflowing on damaged values.
Tessera::TimeSpan SinceTicks(int64_t ticks) {
    const int64_t now = Tessera::DateTime::UtcNow().Ticks();
    int64_t span = 0;
    if (__builtin_sub_overflow(now, ticks, &span)) span = ticks < 0 ? kInt64Max : kInt64Min;
    return Tessera::TimeSpan(span);
}

}  // namespace

int64_t UserData::ToInt64Checked(double value, const char* what) {
    if (std::isnan(value)) {
        platform::Log::Error(std::string(what) + ": amount is not a number, using 0");
        return 0;
    }
    // 2^63 is exactly representable; every double below it (and at or above -2^63) converts.
    constexpr double kLimit = 9223372036854775808.0;
    const double rounded = std::nearbyint(value);  // default rounding mode: halves to even
    if (rounded >= kLimit || rounded < -kLimit) {
        platform::Log::Error(std::string(what) + ": amount beyond the 64-bit range, capped");
        return rounded > 0 ? kInt64Max : kInt64Min;
    }
    return static_cast<int64_t>(rounded);
}

// No bound check on the balance (callers test it before spending); only a sum that would
// leave the 64-bit range saturates instead of wrapping.
void UserData::AddCoin(int64_t number, const std::string& why) {
    (void)why;
    if (__builtin_add_overflow(coin, number, &coin)) coin = number > 0 ? kInt64Max : kInt64Min;
}

void UserData::AddGem(int64_t number, const std::string& why) {
    (void)why;
    if (__builtin_add_overflow(gem, number, &gem)) gem = number > 0 ? kInt64Max : kInt64Min;
}

int64_t UserData::CalCost(MonsterType type) const {
    double worth = 0.0;
    for (const MonsterIngameData& u : units)
        if (u.type == type) worth += std::pow(2.0, u.level);
    const int64_t s = ToInt64Checked(worth, "CalCost");
    return SaturateTo64(static_cast<__int128>(COST_BASE) + static_cast<__int128>(COST_PER_INC) * s, "CalCost");
}

int64_t UserData::CalCost(MonsterType type, int32_t unitLevel) const {
    if (unitLevel == 0) return CalCost(type);
    if (unitLevel < 0 || unitLevel > 62) {
        platform::Log::Error("CalCost: no price for unit level " + std::to_string(unitLevel));
        return kInt64Max;  // unaffordable
    }
    const __int128 a = static_cast<__int128>(1) << unitLevel;
    const __int128 b = CalCost(type);
    return SaturateTo64(a * b + static_cast<__int128>(COST_PER_INC) * (a * (a - 1) / 2), "CalCost");
}

double UserData::REWARD_RATIO() {
    return RemoteValueSource::Get(RemoteValueSource::REWARD_RATIO_KEY, RemoteValueSource::REWARD_RATIO_DEFAULT);
}

int64_t UserData::GetReward(bool isWin) const {
    (void)isWin;  // a loss pays the same as a win
    const int32_t L = level;
    const double v = REWARD_RATIO() * static_cast<double>(REWARD_BASE) *
                     std::pow(static_cast<double>(REWARD_PER_INC), static_cast<double>(L)) *
                     static_cast<double>(L / 5 + 1);
    if (L < REWARD_CAP_FROM_LEVEL) return ToInt64Checked(v, "GetReward");
    // The cap is applied before the conversion: the same result as capping the rounded
    // amount (the cap is a whole number), but the uncapped amount of high levels, which
    // leaves the 64-bit range from level index 342 on, is never converted.
    const double cap = static_cast<double>(L) * L * L * 10.0;
    return ToInt64Checked(std::min(v, cap), "GetReward");
}

int32_t UserData::GetMaxLevel(MonsterType type) const {
    int32_t best = 0;
    for (const MonsterIngameData& u : units)
        if (u.type == type && u.level > best) best = u.level;
    return best;
}

int64_t UserData::PlayerHP() const {
    int64_t total = 0;
    for (const MonsterIngameData& u : units) {
        const int64_t hp = u.type == MonsterType::Melee
                               ? Ledgerline::MeleeDataSheet::Get(u.level, Ledgerline::DefaultReturnKind::Exception)->hp
                               : Ledgerline::RangedDataSheet::Get(u.level, Ledgerline::DefaultReturnKind::Exception)->hp;
        total += hp;
    }
    return total;
}

const std::vector<int32_t>& UserData::BoosterRemainingTime() {
    if (boosterRemaining.empty()) {
        boosterRemaining.assign(BOOSTER_TYPE_COUNT, 0);
        boosterRemaining[static_cast<size_t>(BoosterType::Thunder)] = 1;
        Save();
    } else if (boosterRemaining.size() < static_cast<size_t>(BOOSTER_TYPE_COUNT)) {
        boosterRemaining.resize(BOOSTER_TYPE_COUNT, 0);
        Save();
    }
    return boosterRemaining;
}

Tessera::TimeSpan UserData::IdleOffsetTime() const { return SinceTicks(claimIdleRewardTime); }

Tessera::TimeSpan UserData::DailyOffsetTime() const { return SinceTicks(claimDailyRewardTime); }
