#pragma once
// A unit card of the summon popup: its gem price, the "new" tag on the best level the player
// owns of that kind, and the card itself as the buy button, enabled for every level up to
// that best one. A level without a price is not offered (the button stays off).
#include <cstdint>

#include "platform/core/Object.h"
#include "ui/CardItem.h"

namespace platform {
class Button;
class GameObject;
class Image;
}  // namespace platform

class SummonCard : public CardItem {
public:
    platform::Ref<platform::Text> txtPrice;
    platform::Ref<platform::Image> priceBar;     // greyed while the card cannot be bought
    platform::Ref<platform::GameObject> newTag;
    platform::Ref<platform::Button> mainButton;  // the card's own button, taken at start
    int64_t price = -1;                          // gems; -1: the level has no price

    void SetUI(int level, int maxLevelUnlocked, MonsterType type, bool cache) override;
    void Init() override;
    // The card's button: buys a unit of the card's kind and level (SummonPurchase).
    void OnBuyClick();

    void Start() override;
};
