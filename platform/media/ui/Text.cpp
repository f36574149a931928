/*
 * Lays out text in its rect and returns quads in canvas space. Layout caches the result in local
 * units under a Key of its inputs: moving or scaling the rect only reruns ToCanvas, while a change
 * of text, style, rect size or screen scale runs LayoutLocal again. With bestFit on, LayoutLocal
 * takes its font size from EffectiveFontSize, which does a trial layout for each size it tries.
 */
#include "platform/media/ui/Text.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/RectTransform.h"

namespace platform {
namespace {
float CanvasScale(const Component& c) {
    if (Canvas* cv = c.gameObject()->GetComponentInParent<Canvas>()) return cv->scaleFactor();
    // Without a canvas, a 1080 x 1920 layout is fitted to the screen: 540 x 1200 gives min(0.5,
    // 0.625) = 0.5.
    return std::min(Screen::width() / 1080.f, Screen::height() / 1920.f);
}
}  // namespace

float Text::EffectiveFontSize() {
    if (!bestFit) return fontSize;
    FontPtr f = font ? font : Font::Default();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return fontSize;
    Rect r = rt->rect();
    Rect area(0, 0, r.width, r.height);
    TextSettings st;
    st.text = text;
    st.wrap = wrap;
    st.richText = richText;
    st.lineSpacing = lineSpacing;
    st.pixelsPerUnit = CanvasScale(*this);
    // Each step drops about 8% and rounds down: 48, 44, 40, 36. The minimum is returned without a
    // trial, so text may still overflow at that size.
    for (float size = fontSize; size > minFontSize; size = std::floor(size * 0.92f)) {
        st.fontSize = size;
        TextLayout l = LayoutText(*f, st, area);
        if (l.size.x <= r.width + 0.5f && l.size.y <= r.height + 0.5f) return size;
    }
    return minFontSize;
}

Text::Key Text::MakeKey(const Font* f, float scale, float width, float height) const {
    // The values must follow the field order of Key. Anything new that shapes the layout has to go
    // into both, or a stale layout is reused.
    return Key{text,        fontSize,    scale,     width,   height,   lineSpacing, outlineWidth,
               minFontSize, alignment,   wrap,      richText, bestFit, outline,     color,
               outlineColor, f};
}

TextLayout Text::Layout() {
    FontPtr f = font ? font : Font::Default();
    RectTransform* rt = rectTransform();
    if (!f || !rt || text.empty()) return {};
    float cs = CanvasScale(*this);
    Rect local = rt->rect();
    Key key = MakeKey(f.get(), cs, local.width, local.height);
    TextLayout l;
    if (hasCache_ && key == cacheKey_) {
        l = cache_;
    } else {
        l = LayoutLocal(*f, cs, local);
        cache_ = l;
        cacheKey_ = key;
        hasCache_ = true;
    }
    return ToCanvas(std::move(l), *rt, cs);
}

TextLayout Text::LayoutLocal(Font& f, float cs, const Rect& local) {
    TextSettings st;
    st.text = text;
    st.fontSize = EffectiveFontSize();
    st.pixelsPerUnit = cs;
    st.alignment = alignment;
    st.wrap = wrap;
    st.richText = richText;
    st.lineSpacing = lineSpacing;
    st.color = color;
    if (outline) {
        // Never thinner than one pixel: a width of 4 at scale 0.1 rounds to 0 and is raised to 1.
        st.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * cs)));
        st.outlineColor = outlineColor;
    }
    return LayoutText(f, st, Rect(0, 0, local.width, local.height));
}

TextLayout Text::ToCanvas(TextLayout l, RectTransform& rtRef, float cs) {
    RectTransform* rt = &rtRef;
    // Into canvas space: scaled about the rect's lower-left, snapped to whole screen pixels
    // when unscaled so glyphs stay crisp.
    Rect world = rt->WorldRect();
    glm::vec2 scale = rt->WorldScale();
    bool unscaled = std::fabs(scale.x - 1.f) < 1e-4f && std::fabs(scale.y - 1.f) < 1e-4f;
    for (TextQuad& q : l.quads) {
        q.rect = Rect(world.x + q.rect.x * scale.x, world.y + q.rect.y * scale.y, q.rect.width * scale.x,
                      q.rect.height * scale.y);
        if (unscaled && cs > 0) {
            // At scale 0.5, an x of 10.6 is pixel 5.3, which rounds to 5 and becomes 10 again in
            // canvas units.
            q.rect.x = std::round(q.rect.x * cs) / cs;
            q.rect.y = std::round(q.rect.y * cs) / cs;
        }
    }
    l.size *= scale;
    return l;
}

glm::vec2 Text::PreferredSize() { return Layout().size; }

}  // namespace platform
