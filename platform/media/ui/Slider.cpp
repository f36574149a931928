/*
 * Keeps a value within its range and mirrors it into the anchors of the fill and handle. Pointer
 * input becomes a 0..1 fraction in SetFromScreen and then goes through SetValue, so clamping,
 * rounding and notifying happen on one path.
 */
#include "platform/media/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/media/ui/RectTransform.h"

namespace platform {

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0, which also avoids dividing by zero.
    if (maxValue <= minValue) return 0.f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp needs its low bound first, so the limits are ordered here.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compares stored values: with wholeNumbers, 2.2 and then 2.4 both store 2 and notify once at
    // most.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0.f;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::SetFromScreen(glm::vec2 screen) {
    // The fill's own width changes with the value, so its parent is measured.
    RectTransform* area = fillRect && fillRect->parentRect() ? fillRect->parentRect() : GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->ScreenRect();
    if (r.width <= 0) return;
    SetNormalizedValue(std::clamp((screen.x - r.x) / r.width, 0.f, 1.f));
}

bool Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreen(e.position);
    return true;
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace platform
