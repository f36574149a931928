#pragma once
// The unit card popup: two tabs (warriors = melee, rangers = ranged), each with one card per
// unit level. Card i shows unit level i; levels above the best owned unit of that kind are
// silhouettes. SummonPopup is the game's version: its cards are SummonCards bought for gems,
// and its shop button opens the booster shop.
#include <vector>

#include "battle/GameTypes.h"
#include "platform/core/Object.h"
#include "ui/CardItem.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class CardPopup : public PopupSingleton<CardPopup> {
public:
    platform::Ref<platform::GameObject> listWarrior, listRanger;
    std::vector<platform::Ref<CardItem>> arrWarriorCardItem, arrRangeCardItem;
    platform::Ref<platform::GameObject> highlightTabWarrior, highlightTabRanger;
    platform::Ref<platform::Button> tabWarrior, tabRanger, closeButton;
    platform::Ref<platform::Text> gemText;  // the player's gems, kept fresh while open

    void BtnChooseWarrior();
    void BtnChooseRanger();
    void OnBtnChooseClick(const std::vector<platform::Ref<CardItem>>& cardItems, MonsterType type);
    // The tab shown now.
    MonsterType ShownType() const { return shownType_; }

    void Start() override;
    void Update() override;

protected:
    void LoadData() override { BtnChooseWarrior(); }

private:
    MonsterType shownType_ = MonsterType::Melee;
};

class SummonPopup : public CardPopup {
public:
    static constexpr int SHOW_ON_LEVEL = 1;  // the HUD's summon button shows from this level index

    platform::Ref<platform::Button> shopButton;

    // Opens the booster shop over the popup.
    void ShowGemShop();

    void Start() override;
    // The popup as the host opens it: shown through its CardPopup base.
    static PopupTemplate<CardPopup> Template();
};
