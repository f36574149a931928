/*
 * Pays the new-unit coin gift either at once or after a rewarded video, depending on the record's
 * isFirstNewHero flag. Both routes of Claim end in Pay, which loads the record itself, so the
 * video route does not carry a record across the wait.
 */
#include "progression/NewUnitReward.h"

#include <limits>

#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "progression/RewardHud.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"

bool NewUnitReward::IsCelebrated(MonsterType type, int level) { return !(type == MonsterType::Melee && level == 1); }

bool NewUnitReward::IsFree(const UserData& userData) { return !userData.isFirstNewHero; }

int64_t NewUnitReward::Amount(const UserData& userData) {
    const int64_t reward = userData.GetReward(true);
    // The largest reward that can be multiplied without overflow: 1844674407370955161 x 5 still
    // fits, one more would not. A negative reward pays 0.
    constexpr int64_t most = std::numeric_limits<int64_t>::max() / REWARD_RATIO;
    if (reward > most) return std::numeric_limits<int64_t>::max();
    return reward < 0 ? 0 : reward * REWARD_RATIO;
}

void NewUnitReward::Pay(bool useFreeClaim) {
    ReplayRecorder::Note("newUnit", useFreeClaim ? 1 : 0);
    auto user = UserData::Load();
    const int64_t amount = Amount(*user);
    const int64_t before = user->Coin();
    if (useFreeClaim) user->isFirstNewHero = true;
    user->AddCoin(amount, COIN_REASON);
    user->Save();
    if (UIManager* hud = UIManager::I()) {
        hud->SetCoinAndButton();
        // Rolls to the balance read back, not before + amount, because AddCoin may have saturated.
        hud->TweenCoin(before, user->Coin());
    }
}

bool NewUnitReward::Claim(std::function<void()> onPaid) {
    if (IsFree(*UserData::Load())) {
        Pay(true);
        if (onPaid) onPaid();
        return true;
    }
    auto paid = [onPaid = std::move(onPaid)] {
        Pay(false);
        if (onPaid) onPaid();
    };
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->ShowRewardedAd(paid, VIDEO_PLACEMENT, {})) {
        RewardHud::Toast(RewardHud::NO_VIDEO);
        return false;
    }
    // True here means the video request was accepted; the coins come only when paid runs.
    return true;
}
