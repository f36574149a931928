/*
 * Finds the UI elements under the pointer and turns mouse state into press, drag, click, scroll
 * and focus callbacks. Ray casts walk the canvases into a hit list, and Process() offers the
 * topmost hit to its handlers, climbing the parents until one accepts. The press, drag and focus
 * targets live in one shared State between frames, so later frames can follow up a press.
 * Process() must run once a frame, since it reads per-frame button edges.
 */
#include "platform/media/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Graphic.h"
#include "platform/media/ui/Mask.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"

namespace platform {
namespace {

// Each target is held in a Ref and null-checked after get(), since a gesture spans several frames.
struct State {
    Ref<UIBehaviour> press;
    Ref<UIBehaviour> drag;
    Ref<UIBehaviour> selected;
    Ref<GameObject> pressHit;
    glm::vec2 pressPos{0.f}, lastPos{0.f};
    bool pointerDown = false;
    bool dragging = false;
};

State& S() {
    static State s;
    return s;
}

std::vector<Canvas*> CanvasesTopFirst() {
    Scene* scene = Scene::Current();
    if (!scene) return {};
    auto all = scene->FindObjectsOfType<Canvas>();
    // Nested canvases belong to their root canvas's tree.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](Canvas* c) {
                                 Transform* p = c->transform().parent();
                                 return !c->enabled() || (p && p->gameObject()->GetComponentInParent<Canvas>());
                             }),
              all.end());
    // Reversing the stable sort also puts the later of two equal canvases on top: A, B, C with
    // orders 0, 5, 0 sort to A, C, B and end as B, C, A.
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::reverse(all.begin(), all.end());
    return all;
}

bool HasMask(const GameObject* o) {
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) return true;
    if (auto* m = o->GetComponent<Mask>(); m && m->enabled()) return true;
    return false;
}

// Appends hits in drawing order, parent before children; RaycastAll() reverses them. An inactive
// object or a group that lets rays pass cuts off its whole subtree. Both p and clip are in canvas
// units.
void Collect(GameObject* o, glm::vec2 p, const Rect& clip, bool clipped, std::vector<GameObject*>& hits) {
    if (!o->activeInHierarchy()) return;
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    Rect r = rt ? rt->WorldRect() : Rect();
    if (rt) {
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget && r.Contains(p) && (!clipped || clip.Contains(p))) {
                hits.push_back(o);
                break;
            }
        }
    }
    Rect childClip = clip;
    bool childClipped = clipped;
    // The mask limits only the children; the element itself was tested against the inherited clip.
    // Nested masks intersect: x 0..100 and 50..200 leave 50..100.
    if (rt && HasMask(o)) {
        childClip = clipped ? clip.Intersect(r) : r;
        childClipped = true;
    }
    for (Transform* c : o->transform().children()) Collect(c->gameObject(), p, childClip, childClipped, hits);
}

// Asks each active behaviour from the hit upwards and stops at the first whose callback returns
// true, so a child with no interest lets its parent handle the event. A null start returns null.
template <class F>
UIBehaviour* Bubble(GameObject* from, F&& f) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (UIBehaviour* b : t->gameObject()->GetComponents<UIBehaviour>())
            if (b->isActiveAndEnabled() && f(b)) return b;
    }
    return nullptr;
}

bool IsUnder(GameObject* hit, const Component* c) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == c->gameObject()) return true;
    return false;
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<GameObject*> out;
    for (Canvas* c : CanvasesTopFirst()) {
        std::vector<GameObject*> hits;
        glm::vec2 p = screen / c->scaleFactor();
        Collect(c->gameObject(), p, Rect(), false, hits);
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

GameObject* EventSystem::RaycastTopmost(glm::vec2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::IsPointerOverGameObject() { return RaycastTopmost(Input::mousePosition()) != nullptr; }

UIBehaviour* EventSystem::selected() { return S().selected.get(); }

void EventSystem::SetSelected(UIBehaviour* b) {
    State& s = S();
    UIBehaviour* old = s.selected.get();
    // The new selection is stored before OnDeselect() runs, because an InputField clears the
    // selection there if it still finds itself selected.
    s.selected = b;
    if (old && old != b) old->OnDeselect();
}

void EventSystem::Reset() { S() = State{}; }

void EventSystem::Process() {
    State& s = S();
    glm::vec2 pos = Input::mousePosition();
    PointerEventData e;
    e.position = pos;
    e.pressPosition = s.pressPos;

    if (float wheel = Input::mouseScrollDelta(); wheel != 0.f) {
        e.scroll = wheel;
        Bubble(RaycastTopmost(pos), [&](UIBehaviour* b) { return b->OnScroll(e); });
    }

    if (Input::GetMouseButtonDown(0)) {
        GameObject* hit = RaycastTopmost(pos);
        s.pressHit = hit;
        s.pressPos = s.lastPos = pos;
        s.pointerDown = true;
        s.dragging = false;
        s.drag = nullptr;
        e.pressPosition = pos;
        s.press = Bubble(hit, [&](UIBehaviour* b) { return b->OnPointerDown(e); });
        // A press that the focused element does not take, even on empty space, removes its focus.
        if (UIBehaviour* sel = s.selected.get(); sel && sel != s.press.get()) SetSelected(nullptr);
    }

    // The release frame is included, so movement that arrives together with the button-up still
    // counts towards a drag.
    if (s.pointerDown && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        e.delta = pos - s.lastPos;
        // On a screen 1920 high the pointer must move 19.2 pixels; on one 600 high the minimum of
        // 8 applies.
        const float threshold = std::max(8.f, Screen::height() * 0.01f);
        if (!s.dragging && glm::length(pos - s.pressPos) >= threshold) {
            UIBehaviour* d = Bubble(s.pressHit.get(), [&](UIBehaviour* b) { return b->OnBeginDrag(e); });
            if (d) {
                s.drag = d;
                s.dragging = true;
                e.dragging = true;
                if (UIBehaviour* p = s.press.get(); p && p != d) {  // a drag cancels the press
                    p->OnPointerUp(e);
                    s.press = nullptr;
                }
            }
        }
        if (s.dragging && e.delta != glm::vec2(0.f))
            if (UIBehaviour* d = s.drag.get()) {
                e.dragging = true;
                d->OnDrag(e);
            }
        s.lastPos = pos;
    }

    if (Input::GetMouseButtonUp(0) && s.pointerDown) {
        e.delta = glm::vec2(0.f);
        if (UIBehaviour* p = s.press.get()) {
            p->OnPointerUp(e);
            // A click needs a release over the pressed element or a descendant, with no drag under
            // way; if nothing accepted the drag, a long movement can still end in a click.
            if (!s.dragging && IsUnder(RaycastTopmost(pos), p)) p->OnPointerClick(e);
        }
        if (s.dragging)
            if (UIBehaviour* d = s.drag.get()) d->OnEndDrag(e);
        s.press = nullptr;
        s.drag = nullptr;
        s.pressHit = nullptr;
        s.dragging = false;
        s.pointerDown = false;
    }
}

}  // namespace platform
