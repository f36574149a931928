#pragma once
// A horizontal slider: the fill rect's right anchor and the handle follow the value.
#include "platform/media/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable {
public:
    Slider() { pressedOffset = {0.f, 0.f}; }
    float minValue = 0.f, maxValue = 1.f;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);                 // clamps (and rounds), notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    bool OnPointerDown(PointerEventData&) override;
    bool OnBeginDrag(PointerEventData&) override { return IsInteractable(); }
    void OnDrag(PointerEventData&) override;
    void LateUpdate() override { UpdateVisuals(); }
    void UpdateVisuals();

private:
    void SetFromScreen(glm::vec2 screen);
    float value_ = 0.f;
};

}  // namespace platform
