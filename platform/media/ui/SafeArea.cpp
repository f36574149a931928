/*
 * Turns the screen's safe area from pixels into anchor fractions, on Awake and again on each
 * Update, so a rotation or resize is picked up.
 */
#include "platform/media/ui/SafeArea.h"

#include "platform/core/Input.h"
#include "platform/media/ui/RectTransform.h"

namespace platform {

void SafeAreaFitter::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return;
    SafeArea a = Screen::safeArea();
    // An area from x 50, 900 wide, on a 1000 pixel screen gives anchors 0.05 and 0.95.
    rt->anchorMin = {a.x / w, a.y / h};
    rt->anchorMax = {(a.x + a.width) / w, (a.y + a.height) / h};
    rt->sizeDelta = {0.f, 0.f};
    rt->anchoredPosition = {0.f, 0.f};
    rt->pivot = {0.5f, 0.5f};
}

}  // namespace platform
