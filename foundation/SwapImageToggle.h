#pragma once
// A two-state image button on the engine's UI: put it on an object with a platform::Button;
// the button's target graphic (an Image), or else the object's Image, shows onImage while
// isOn and offImage otherwise. Header-only, so the foundation library itself needs no
// rendering; code that uses it links platform_media.
#include "foundation/SwapImageToggleBase.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"

namespace Tessera {

class SwapImageToggle : public BasicSwapImageToggle<platform::SpritePtr> {
protected:
    bool FindButton() override {
        button = GetComponent<platform::Button>();
        return button != nullptr;
    }
    void ListenToButton(std::function<void()> onClick) override { button->onClick.AddListener(std::move(onClick)); }
    void ShowSprite(const platform::SpritePtr& sprite) override {
        platform::Image* image = button ? dynamic_cast<platform::Image*>(button->targetGraphic) : nullptr;
        if (!image) image = GetComponent<platform::Image>();
        if (image) image->SetSprite(sprite);
    }

private:
    platform::Button* button = nullptr;
};

}  // namespace Tessera
