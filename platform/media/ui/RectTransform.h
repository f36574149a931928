#pragma once
// The layout of a UI element, in canvas units (the canvas is 1080 x 1920 reference
// units scaled to the window; y grows upwards, origin at the canvas's bottom-left).
// The element's rect is placed in its parent's rect by anchors (fractions of the
// parent), offsets from them and a pivot. The object's Transform local scale scales
// the element about its pivot (so scale tweens and punches work on UI too).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/media/Geometry.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f};  // pivot relative to the anchors' reference point
    glm::vec2 sizeDelta{100.f, 100.f};   // size minus the anchors' span

    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // Helpers for building layouts.
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }
    // Stretch over the parent with insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent, with a size and position.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = {0.5f, 0.5f});
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rect relative to the pivot (x, y are negative for a centred pivot), unscaled.
    Rect rect() const;
    // The rect in canvas units, with the scales of this element and its parents applied.
    Rect WorldRect() const;
    // The rect in screen pixels (bottom-left origin).
    Rect ScreenRect() const;
    // World position of the pivot in canvas units.
    glm::vec2 WorldPivot() const;
    // Total scale from the canvas down to this element.
    glm::vec2 WorldScale() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    RectTransform* parentRect() const;  // null at the top
    Canvas* canvas() const;
    // Converts between screen pixels and canvas units.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
};

}  // namespace platform
