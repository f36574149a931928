#pragma once
// UI text: SDL_ttf glyphs from the shared atlas, aligned and wrapped in its rect,
// with rich-text colour tags and an optional outline (white numbers with a dark edge).
#include <string>

#include "platform/media/Font.h"
#include "platform/media/ui/Graphic.h"

namespace platform {
class RectTransform;
}

namespace platform {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string t, float size = 48.f, Color c = Colors::white) : text(std::move(t)), fontSize(size) {
        color = c;
        raycastTarget = false;
    }

    std::string text;
    float fontSize = 48.f;          // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.f;
    // Shrinks the font (down to minFontSize) until the text fits its rect.
    bool bestFit = false;
    float minFontSize = 20.f;
    bool outline = false;
    Color outlineColor{0.1f, 0.1f, 0.15f, 1.f};
    float outlineWidth = 4.f;       // canvas units
    FontPtr font;                   // null: Font::Default()

    // Layout at the current screen scale, in canvas units (the same space as WorldRect).
    TextLayout Layout();
    // Size the text takes (canvas units) when laid out in the current rect width.
    glm::vec2 PreferredSize();
    float EffectiveFontSize();      // after best fit

private:
    // The last layout in local units, reused while nothing that shapes it changes.
    struct Key {
        std::string text;
        float fontSize, scale, width, height, lineSpacing, outlineWidth, minFontSize;
        TextAnchor alignment;
        bool wrap, richText, bestFit, outline;
        Color color, outlineColor;
        const Font* font;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const Font* f, float scale, float width, float height) const;
    TextLayout LayoutLocal(Font& f, float cs, const Rect& local);
    static TextLayout ToCanvas(TextLayout l, RectTransform& rt, float cs);
    bool hasCache_ = false;
    Key cacheKey_{};
    TextLayout cache_;
};

}  // namespace platform
