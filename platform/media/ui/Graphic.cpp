/*
 * Resolves how canvas groups affect an element by climbing from the object itself towards the
 * root. Alpha multiplies along the way, while the two flags fail at the first enabled group that
 * turns them off. Disabled groups have no influence.
 */
#include "platform/media/ui/Graphic.h"

#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaOf(gameObject()); }

float CanvasGroup::AlphaOf(const GameObject* o) {
    float a = 1.f;
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
        if (CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            a *= g->alpha;
            // Breaking after the multiplication keeps this group's own alpha: 0.8 ignoring a
            // parent of 0.5 gives 0.8, not 0.4.
            if (g->ignoreParentGroups) break;
        }
    }
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* o) {
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
        if (CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* o) {
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
        if (CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

}  // namespace platform
