#pragma once
// Pointer handling for UI elements, and the interactive base (Selectable) with its
// button. Event flow (see EventSystem): the press goes to the nearest object up the
// hierarchy from the topmost hit that handles presses; a release over the same object
// without a drag in between is a click; drags go to the nearest drag handler.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/media/Color.h"
#include "platform/media/ui/UIEvent.h"

namespace platform {

class Graphic;

struct PointerEventData {
    glm::vec2 position{0.f};       // screen pixels, bottom-left origin
    glm::vec2 delta{0.f};          // since the last event, screen pixels
    glm::vec2 pressPosition{0.f};
    float scroll = 0.f;
    bool dragging = false;
};

// Subclass to receive pointer events; each handler returns whether it took the event
// (false passes it to the parent).
class RectTransform;

class UIBehaviour : public Component {
public:
    RectTransform* rectTransform() const;
    virtual bool OnPointerDown(PointerEventData&) { return false; }
    virtual bool OnPointerUp(PointerEventData&) { return false; }
    virtual bool OnPointerClick(PointerEventData&) { return false; }
    virtual bool OnBeginDrag(PointerEventData&) { return false; }
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual bool OnScroll(PointerEventData&) { return false; }
    // Called when another element takes the keyboard focus.
    virtual void OnDeselect() {}
};

class Selectable : public UIBehaviour {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;        // tinted by the state colours (null: none)
    Color normalColor = Colors::white;
    Color pressedColor{0.85f, 0.85f, 0.85f, 1.f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    // While pressed the element and its children are drawn moved by this (canvas units).
    glm::vec2 pressedOffset{0.f, -8.f};

    // Interactable here and in every enclosing CanvasGroup.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // The tint multiplying the target graphic's colour for the current state.
    Color StateTint() const;

    bool OnPointerDown(PointerEventData&) override;
    bool OnPointerUp(PointerEventData&) override;
    void OnDisable() override { pressed_ = false; }

protected:
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    UIEvent<> onClick;
    bool OnPointerClick(PointerEventData&) override;
};

}  // namespace platform
