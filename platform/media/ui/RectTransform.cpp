/*
 * Computes where UI elements lie from anchors, pivot, offsets and scale. The rect queries go
 * through the free function Place(), which recurses up the parent rects to a canvas or, failing
 * that, to the screen size. Nothing is cached, so a changed field shows in the next query, and a
 * deeper element costs more steps. The setters only rewrite the public layout fields.
 */
#include "platform/media/ui/RectTransform.h"

#include "platform/core/Input.h"
#include "platform/media/ui/Canvas.h"

namespace platform {
namespace {

// Canvas-unit size of the screen when an element sits under no canvas.
glm::vec2 ScreenCanvasSize() {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float s = std::min(sw / 1080.f, sh / 1920.f);
    return s > 0 ? glm::vec2(sw, sh) / s : glm::vec2(1080.f, 1920.f);
}

struct Placed {
    glm::vec2 lowerLeft;  // world (canvas units)
    glm::vec2 scale;      // world scale
    glm::vec2 size;       // unscaled size
};

Placed Place(const RectTransform& rt) {
    // A canvas object ignores its own layout fields and starts a fresh coordinate space at the
    // origin, unscaled.
    if (Canvas* c = rt.gameObject()->GetComponent<Canvas>()) return {{0.f, 0.f}, {1.f, 1.f}, c->size()};
    Placed parent;
    if (RectTransform* p = rt.parentRect()) parent = Place(*p);
    else parent = {{0.f, 0.f}, {1.f, 1.f}, ScreenCanvasSize()};
    // Under an unscaled 1080 x 1920 parent at the origin, centred anchors and pivot with position
    // (0, 50) and size 100 x 100 put the pivot at (540, 1010) and the lower-left corner at (490,
    // 960).
    glm::vec2 aMin = parent.size * rt.anchorMin, aMax = parent.size * rt.anchorMax;
    glm::vec2 size = (aMax - aMin) + rt.sizeDelta;
    glm::vec2 pivotLocal = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
    glm::vec3 ls = rt.transform().localScale();
    glm::vec2 scale = parent.scale * glm::vec2(ls.x, ls.y);
    // Only the parent's scale moves the pivot; the element's own scale acts around it, so at local
    // scale 2 that corner shifts to (440, 910) while the pivot stays.
    glm::vec2 pivotWorld = parent.lowerLeft + pivotLocal * parent.scale;
    return {pivotWorld - size * rt.pivot * scale, scale, size};
}

}  // namespace

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Moves one corner and keeps the opposite one: at width 100, pivot 0.5 and position 0, going
    // from -50 to -30 gives width 80 and position 10, with the right edge still at 50.
    glm::vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Unequal insets shift the centre: left 100 and right 20 in a 1080 parent give width 960 and
    // position 40, so the rect spans 100 to 1060.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    int i = horizontal ? 0 : 1;
    glm::vec2 parentSize = parentRect() ? parentRect()->rect().size() : ScreenCanvasSize();
    if (canvas() && !parentRect()) parentSize = canvas()->size();
    // The anchors' span already supplies part of the size: 500 wanted across a full 1080 span
    // needs -580.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

Rect RectTransform::rect() const {
    Placed p = platform::Place(*this);
    return {-p.size.x * pivot.x, -p.size.y * pivot.y, p.size.x, p.size.y};
}

Rect RectTransform::WorldRect() const {
    Placed p = platform::Place(*this);
    return {p.lowerLeft.x, p.lowerLeft.y, p.size.x * p.scale.x, p.size.y * p.scale.y};
}

glm::vec2 RectTransform::WorldScale() const { return platform::Place(*this).scale; }

glm::vec2 RectTransform::WorldPivot() const {
    Placed p = platform::Place(*this);
    return p.lowerLeft + p.size * pivot * p.scale;
}

Rect RectTransform::ScreenRect() const {
    Rect r = WorldRect();
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : std::min(Screen::width() / 1080.f, Screen::height() / 1920.f);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const { return ScreenRect().Contains(screen); }

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

glm::vec2 RectTransform::ScreenToCanvas(glm::vec2 screen) const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : std::min(Screen::width() / 1080.f, Screen::height() / 1920.f);
    return s > 0 ? screen / s : screen;
}

}  // namespace platform
