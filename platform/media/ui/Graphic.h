#pragma once
// Base of the visible UI elements (Image, Text). Needs a RectTransform on its object.
#include "platform/core/Component.h"
#include "platform/media/Color.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Colors::white;
    bool raycastTarget = true;  // false: the UI ray cast passes through it

    RectTransform* rectTransform() const;
    // Colour alpha times every enclosing CanvasGroup's alpha.
    float EffectiveAlpha() const;
};

}  // namespace platform
