#include "progression/IdleReward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/replay/ReplayRecorder.h"
#include "foundation/DateTime.h"
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "progression/RewardHud.h"
#include "progression/RewardTimes.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"

namespace {

// The video claim's amount, saturating: a damaged record's reward may already be the 64-bit maximum.
int64_t Doubled(int64_t amount) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max() / IdleReward::VIDEO_REWARD_RATIO;
    return amount > most ? std::numeric_limits<int64_t>::max() : amount * IdleReward::VIDEO_REWARD_RATIO;
}

}  // namespace

double IdleReward::GetSpeed(const UserData& userData) {
    const int64_t reward = userData.GetReward(true);
    // The rate is computed in single precision, then rounded to cents (halves to even).
    // Doubling in float equals doubling in 64 bits, rounded, and cannot overflow at a saturated reward.
    const float perSecond = static_cast<float>(REWARD_RATIO) * static_cast<float>(reward) / static_cast<float>(MAX_IDLE_SECONDS);
    return std::nearbyint(static_cast<double>(perSecond) * 100.0) / 100.0;
}

double IdleReward::AccruedSeconds(const UserData& userData) {
    return std::min(RewardTimes::Since(userData.claimIdleRewardTime).TotalSeconds(),
                    static_cast<double>(MAX_IDLE_SECONDS));
}

int64_t IdleReward::GetReward(const UserData& userData) {
    return UserData::ToInt64Checked(std::ceil(AccruedSeconds(userData) * GetSpeed(userData)), "IdleReward");
}

std::string IdleReward::TimeText(const UserData& userData) {
    const auto total = static_cast<int>(AccruedSeconds(userData));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string IdleReward::RewardText(const UserData& userData) { return Tessera::Utils::NumberToKMB(GetReward(userData)); }

std::string IdleReward::RateText(const UserData& userData) {
    return "(+" + Tessera::Utils::NumberToKMB(static_cast<int64_t>(std::nearbyint(GetSpeed(userData) * 10.0)));
}

int64_t IdleReward::Claim(bool withVideo) {
    ReplayRecorder::Note("idle", withVideo ? 1 : 0);
    auto userData = UserData::Load();
    if (userData->claimIdleRewardTime == 0) {
        platform::Log::Warning("IdleReward.Claim: the idle reward is still locked; nothing paid");
        return 0;
    }
    // A stamp after now (clock set back) or a damaged one restarts accrual from now, paying nothing.
    RewardTimes::Repair(*userData);
    int64_t amount = GetReward(*userData);
    if (withVideo) amount = Doubled(amount);
    userData->AddCoin(amount, "IdleReward");
    userData->claimIdleRewardTime = Tessera::DateTime::UtcNow().Ticks();
    userData->Save();
    RewardHud::AfterPayment(userData->Coin() - amount, userData->Coin());
    return amount;
}

bool IdleReward::ClaimWithRewardVideo(std::function<void(int64_t)> onPaid) {
    const int64_t shown = GetReward(*UserData::Cache());
    AdsManager* ads = AdsManager::I();
    auto complete = [onPaid = std::move(onPaid)] {
        const int64_t paid = Claim(true);
        if (onPaid) onPaid(paid);
    };
    if (!ads || !ads->ShowRewardedAd(complete, VIDEO_PLACEMENT, {{"reward", Doubled(shown)}})) {
        RewardHud::Toast(RewardHud::NO_VIDEO);
        return false;
    }
    return true;
}
