#pragma once
// Alpha and interactivity over a subtree.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;      // false: buttons and fields below do not react
    bool blocksRaycasts = true;    // false: the UI ray cast passes through the subtree
    bool ignoreParentGroups = false;

    // Product of this and the enclosing groups' values for a UI object.
    static float AlphaOf(const GameObject* o);
    static bool InteractableOf(const GameObject* o);
    static bool BlocksRaycastsOf(const GameObject* o);
};

}  // namespace platform
