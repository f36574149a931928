#pragma once
// The main button of a buy group: buys a level-0 unit of its kind, or upgrades the
// weakest unit of that kind when the squad fills every cell. Shows the price, the "+1"
// badge and, in upgrade mode, the upgrade icon.
#include <cstdint>

#include "battle/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace platform {
class Image;
class Text;
class Button;
}  // namespace platform

class BuyUnitButton : public platform::Component {
public:
    MonsterType type = MonsterType::Melee;  // set by the HUD at start (group i buys kind i)
    platform::Ref<platform::Image> background;
    platform::SpritePtr baseBackground;
    platform::Ref<platform::Image> coinIcon;
    platform::Ref<platform::Text> costText;
    platform::Ref<platform::Text> number;
    platform::Ref<platform::Image> upgradeIcon;

    // The button's click action.
    void OnClick();
    // Shows a price; isUpgrade shows the upgrade icon.
    void SetUI(int64_t cost, bool isUpgrade);

    // Binds OnClick to the Button on this object.
    void Awake() override;
};
