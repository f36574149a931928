#pragma once
// The UI ray cast and the pointer dispatch. Works headless: layout and hit tests
// need no GL, so tests and bots click buttons through Input injection.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

namespace platform {

class UIBehaviour;

class EventSystem {
public:
    // True when the pointer is over a UI element that takes ray casts.
    static bool IsPointerOverGameObject();
    // Topmost element under a screen point (drawing order, clipping and canvas groups
    // respected); null through a gap.
    static GameObject* RaycastTopmost(glm::vec2 screen);
    // Every element under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(glm::vec2 screen);
    // The element holding the keyboard focus (an input field), or null.
    static UIBehaviour* selected();
    static void SetSelected(UIBehaviour* b);
    // Dispatches this frame's pointer to the UI; the first Canvas::Update of a frame calls it.
    static void Process();
    // Forgets presses, drags and focus (scene reload, tests).
    static void Reset();
};

namespace UI {
inline bool IsPointerOverUI() { return EventSystem::IsPointerOverGameObject(); }
}  // namespace UI

}  // namespace platform
