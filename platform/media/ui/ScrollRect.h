#pragma once
// Scrolls its content rect inside its viewport by dragging and the mouse wheel,
// clamped to the content's extent, with a little inertia. The viewport clips.
#include <glm/glm.hpp>

#include "platform/media/ui/Selectable.h"

namespace platform {

class RectTransform;

class ScrollRect : public UIBehaviour {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;   // null: this element's rect
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;     // velocity kept per second
    float scrollSensitivity = 60.f;      // canvas units per wheel step
    UIEvent<glm::vec2> onValueChanged;

    // 0..1 per axis: (0, 0) shows the bottom-left of the content, (0, 1) its top.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    void StopMovement() { velocity_ = glm::vec2(0.f); }

    bool OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    bool OnScroll(PointerEventData&) override;
    void LateUpdate() override;

private:
    void MoveContent(glm::vec2 deltaCanvas);
    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
};

}  // namespace platform
