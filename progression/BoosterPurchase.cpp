/*
 * Sells one booster at a time, for gems at once or through a rewarded ad whose callback grants it
 * later. Both ways load the record, raise the count through AddOne, save, and refresh the booster
 * bar last, so the bar is redrawn after the record has changed.
 */
#include "progression/BoosterPurchase.h"

#include <algorithm>
#include <cstdint>

#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "boosters/BoosterActiveManager.h"
#include "progression/RewardHud.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"

namespace {

void RefreshBar() {
    if (BoosterActiveManager* bar = BoosterActiveManager::I()) bar->RefreshBoosterUI();
}

// Count + 1 on a loaded record (a missing list completed, a damaged negative count taken
// as 0); no save.
void AddOne(BoosterType type, UserData& user) {
    user.BoosterRemainingTime();
    const auto i = static_cast<size_t>(type);
    if (i >= user.boosterRemaining.size()) return;
    int32_t& count = user.boosterRemaining[i];
    // Widened to 64 bits so that the + 1 cannot overflow: -3 becomes 1, and INT32_MAX stays where
    // it is.
    count = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(count, 0) + 1, INT32_MAX));
}

}  // namespace

bool BoosterPurchase::IsLocked(const BoosterSkill& booster, const UserData& userData) {
    return userData.level < booster.levelUnlock;
}

bool BoosterPurchase::OffersVideo(const BoosterSkill& booster, const UserData& userData) {
    // Strictly less: with a price of 50, 49 gems bring the video and 50 buy the booster, the same
    // test BuyForGems makes.
    return userData.Gem() < booster.price;
}

BoosterPurchase::Result BoosterPurchase::BuyForGems(const BoosterSkill& booster) {
    ReplayRecorder::Note("shopBooster", static_cast<int>(booster.type));
    auto user = UserData::Load();
    if (IsLocked(booster, *user)) return Result::Locked;
    if (user->Gem() < booster.price) {
        RewardHud::Toast(NOT_ENOUGH_GEM);
        return Result::NotEnoughGems;
    }
    AddOne(booster.type, *user);
    user->AddGem(-int64_t{booster.price}, GEM_REASON);
    user->Save();
    RefreshBar();
    if (UIManager* hud = UIManager::I()) hud->UpdateGemText();
    return Result::Bought;
}

bool BoosterPurchase::BuyForVideo(const BoosterSkill& booster, std::function<void()> onGranted) {
    const BoosterType type = booster.type;
    // Captures the type by value, since the callback may run after the caller's booster reference
    // has ended.
    auto granted = [type, onGranted = std::move(onGranted)] {
        Grant(type);
        if (onGranted) onGranted();
    };
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->ShowRewardedAd(granted, VIDEO_PLACEMENT, {})) {
        RewardHud::Toast(RewardHud::NO_VIDEO);
        return false;
    }
    return true;
}

void BoosterPurchase::Grant(BoosterType type) {
    ReplayRecorder::Note("boosterGrant", static_cast<int>(type));
    // Loads afresh, as the record may have changed while the ad was playing.
    auto user = UserData::Load();
    AddOne(type, *user);
    user->Save();
    RefreshBar();
}
