/*
 * Extends CardItem with a gem price, a tag and a buy button. Start connects the button to
 * OnBuyClick, Init looks up the price for the card's level, and SetUI uses that price and the
 * unlocked level to decide whether the button can be pressed.
 */
#include "ui/SummonCard.h"

#include <string>

#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/Text.h"
#include "progression/SummonPurchase.h"
#include "ui/AudioManager.h"

using namespace platform;

void SummonCard::Start() {
    // A button assigned beforehand is kept; otherwise the card's own component is used.
    if (!mainButton) mainButton = GetComponent<Button>();
    if (Button* b = mainButton.get()) b->onClick.AddListener([this] { OnBuyClick(); });
}

void SummonCard::Init() {
    CardItem::Init();
    const std::optional<int64_t> p = SummonPurchase::Price(level);
    // -1 marks a missing price, so a price of 0 still counts as offered in SetUI.
    price = p.value_or(-1);
    if (Text* t = txtPrice.get()) t->text = p ? std::to_string(*p) : "-";
}

void SummonCard::SetUI(int newLevel, int maxLevelUnlocked, MonsterType newType, bool cache) {
    // Runs first because the lines below read the members level and price, not the arguments.
    CardItem::SetUI(newLevel, maxLevelUnlocked, newType, cache);
    if (GameObject* tag = newTag.get()) tag->SetActive(level == maxLevelUnlocked);
    const bool offered = Unlocked(maxLevelUnlocked) && price >= 0;
    if (Button* b = mainButton.get()) b->interactable = offered;
    if (Image* bar = priceBar.get()) bar->color = offered ? UIStyle::gem : Color(0.36f, 0.40f, 0.50f, 1.f);
}

void SummonCard::OnBuyClick() {
    // The click sounds before the purchase is tried, so it is heard whatever the outcome.
    AudioManager::PlayClick();
    SummonPurchase::Buy(type, level);
}
