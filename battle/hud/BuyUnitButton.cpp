/*
 * Passes a buy button's click to UIManager with the button's unit kind and redraws the button from
 * a price and mode it is given; it decides neither itself.
 */
#include "battle/hud/BuyUnitButton.h"

#include "foundation/Utils.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "battle/hud/UIManager.h"

using namespace platform;

void BuyUnitButton::Awake() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { OnClick(); });
}

void BuyUnitButton::OnClick() {
    if (UIManager* ui = UIManager::I()) ui->OnSpawnClick(type);
}

void BuyUnitButton::SetUI(int64_t cost, bool isUpgrade) {
    if (Image* icon = upgradeIcon.get()) icon->gameObject()->SetActive(isUpgrade);
    if (Image* icon = coinIcon.get()) icon->gameObject()->SetActive(true);
    if (Text* t = number.get()) t->text = "+1";
    if (Text* t = costText.get()) t->text = Tessera::Utils::NumberToKMB(cost);
    // Background and scale are reset too, so a refresh undoes any earlier change to them.
    if (Image* bg = background.get()) bg->SetSprite(baseBackground);
    transform().SetLocalScale({1.f, 1.f, 1.f});
}
