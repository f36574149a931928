#pragma once
// The logic of a two-state image button, independent of the UI types: a subclass connects
// it to a button (ListenToButton) and an image (ShowSprite). SwapImageToggle.h binds it to
// the engine's Button and Image.
#include <functional>
#include <utility>

#include "platform/core/Component.h"

namespace Tessera {

template <class SpriteT>
class BasicSwapImageToggle : public platform::Component {
public:
    bool isOn = true;
    SpriteT onImage{};
    SpriteT offImage{};
    std::function<void(bool)> onValueChanged;  // may be empty

    // Finds the button, shows the image of the current state, listens to the button.
    void Awake() override {
        if (FindButton()) ListenToButton([this] { OnClick(); });
        ShowCurrent();
    }

    // Flips the state, swaps the image, then reports the new state.
    void OnClick() {
        isOn = !isOn;
        ShowCurrent();
        if (onValueChanged) onValueChanged(isOn);
    }

    // Shows the image of the current state (after isOn was set from outside).
    void ShowCurrent() { ShowSprite(isOn ? onImage : offImage); }

protected:
    // Looks up the button on the same object; false when there is none.
    virtual bool FindButton() = 0;
    virtual void ListenToButton(std::function<void()> onClick) = 0;
    virtual void ShowSprite(const SpriteT& sprite) = 0;
};

}  // namespace Tessera
