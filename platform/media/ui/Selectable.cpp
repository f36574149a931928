/*
 * Tracks whether an element is pressed and gates its tint and clicks on IsInteractable, which is
 * worked out on each call, not stored.
 */
#include "platform/media/ui/Selectable.h"

#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/RectTransform.h"

namespace platform {

RectTransform* UIBehaviour::rectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

Color Selectable::StateTint() const {
    // Checked first, so an element disabled while held shows as disabled.
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    return normalColor;
}

bool Selectable::OnPointerDown(PointerEventData&) {
    // A disabled element still takes the press, which keeps it from its parent.
    if (IsInteractable()) pressed_ = true;
    return true;
}

bool Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    return true;
}

bool Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
    return true;
}

}  // namespace platform
