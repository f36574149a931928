#pragma once
// Boosters bought in the shop: for gems, or for a rewarded video when the gems are short.
// A booster is offered from campaign level index levelUnlock on (the shop compares the
// record's level index; the battle's bar compares the level number, so at level number
// levelUnlock the booster already works in a fight but is still locked here).
//
// A purchase for gems raises the owned count and takes the price in one save, so a failed
// save never keeps the gems without the booster (the store retries and tells the player).
#include <functional>

#include "boosters/BoosterSkill.h"

class UserData;

class BoosterPurchase {
public:
    static constexpr const char* NOT_ENOUGH_GEM = "NOT ENOUGH GEM";
    static constexpr const char* VIDEO_PLACEMENT = "BuyBooster";
    static constexpr const char* GEM_REASON = "BuyBooster";

    static bool IsLocked(const BoosterSkill& booster, const UserData& userData);
    // The row offers a video in place of the price.
    static bool OffersVideo(const BoosterSkill& booster, const UserData& userData);

    enum class Result { Bought, NotEnoughGems, Locked };
    // Too few gems: "NOT ENOUGH GEM", nothing taken. Otherwise the count + 1, the gems - price,
    // saved; the booster bar and the HUD's gem counter refreshed.
    static Result BuyForGems(const BoosterSkill& booster);
    // Asks for a video that grants one booster when watched; onGranted (may be empty) runs
    // after the grant. False, with "REWARD VIDEO NOT AVAILABLE", when no video is ready.
    static bool BuyForVideo(const BoosterSkill& booster, std::function<void()> onGranted = {});
    // One more booster of that type in the reloaded record, saved; the bar refreshed.
    static void Grant(BoosterType type);
};
