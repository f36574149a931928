/*
 * Moves a content rect under a viewport by adding to its anchoredPosition. Drags, the wheel and
 * the glide after a drag go through MoveContent, which applies the axis switches, clamps against
 * the world rects and reports the change. A drag also feeds velocity_, which LateUpdate spends
 * once the drag has ended. SetNormalizedPosition places the content directly and leaves velocity_
 * alone.
 */
#include "platform/media/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/RectTransform.h"

namespace platform {
namespace {
float ScaleOf(const Component& c) {
    Canvas* cv = c.gameObject()->GetComponentInParent<Canvas>();
    return cv ? cv->scaleFactor() : 1.f;
}
}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewport ? viewport : GetComponent<RectTransform>();
    if (!content || !view) return {0.f, 0.f};
    Rect v = view->WorldRect(), c = content->WorldRect();
    glm::vec2 out(0.f);
    // Content 1000 wide in a 400 wide viewport has 600 of travel; with its left edge 150 beyond
    // the viewport's, x is 150 / 600 = 0.25.
    if (c.width > v.width) out.x = std::clamp((v.x - c.x) / (c.width - v.width), 0.f, 1.f);
    if (c.height > v.height) out.y = std::clamp((v.y - c.y) / (c.height - v.height), 0.f, 1.f);
    else out.y = 1.f;
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    RectTransform* view = viewport ? viewport : GetComponent<RectTransform>();
    if (!content || !view) return;
    Rect v = view->WorldRect(), c = content->WorldRect();
    glm::vec2 delta(0.f);
    // Solves normalizedPosition for the content's edge, then moves by the distance from where that
    // edge is now.
    if (horizontal && c.width > v.width) delta.x = (v.x - p.x * (c.width - v.width)) - c.x;
    if (vertical && c.height > v.height) delta.y = (v.y - p.y * (c.height - v.height)) - c.y;
    content->anchoredPosition += delta;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(glm::vec2 d) {
    RectTransform* view = viewport ? viewport : GetComponent<RectTransform>();
    if (!content || !view) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    content->anchoredPosition += d;
    // Clamp: the content covers the viewport where it is larger, else sticks to the top / left.
    Rect v = view->WorldRect(), c = content->WorldRect();
    // The rects are read after the move, so fix is just the overshoot: a left edge 30 inside the
    // viewport's gives -30.
    glm::vec2 fix(0.f);
    if (c.width > v.width) {
        if (c.x > v.x) fix.x = v.x - c.x;
        else if (c.xMax() < v.xMax()) fix.x = v.xMax() - c.xMax();
    } else {
        fix.x = v.x - c.x;
    }
    if (c.height > v.height) {
        if (c.y > v.y) fix.y = v.y - c.y;
        else if (c.yMax() < v.yMax()) fix.y = v.yMax() - c.yMax();
    } else {
        fix.y = v.yMax() - c.yMax();
    }
    if (!horizontal) fix.x = 0;
    if (!vertical) fix.y = 0;
    content->anchoredPosition += fix;
    // Reaching an edge ends the glide on that axis only.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    if (d != glm::vec2(0.f) || fix != glm::vec2(0.f)) onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!content) return false;
    dragging_ = true;
    velocity_ = glm::vec2(0.f);
    return true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    glm::vec2 d = e.delta / ScaleOf(*this);
    MoveContent(d);
    // The floor keeps a frame of zero length from dividing by zero below.
    float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
    velocity_ = glm::mix(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

bool ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return false;
    velocity_ = glm::vec2(0.f);
    // The single wheel value drives x only when the view is purely horizontal; MoveContent drops y
    // if vertical is off.
    MoveContent(glm::vec2(horizontal && !vertical ? e.scroll * scrollSensitivity : 0.f, -e.scroll * scrollSensitivity));
    return true;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia || velocity_ == glm::vec2(0.f)) return;
    float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of 1000
    // is 135 one second later.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.f) velocity_ = glm::vec2(0.f);
}

}  // namespace platform
