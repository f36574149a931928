#pragma once
// An image: a sprite (or plain colour) stretched, nine-sliced or filled over its rect.
#include "platform/media/Sprite.h"
#include "platform/media/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 starts at the bottom, 1 right, 2 top, 3 left.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Image() = default;
    explicit Image(SpritePtr s, Color c = Colors::white) : sprite(std::move(s)) { color = c; }

    SpritePtr sprite;              // null: a plain colour rect
    Type type = Type::Simple;      // a sprite with a border defaults to sliced when set by SetSprite
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;        // 0..1
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.f;  // sliced borders: canvas units per sprite pixel

    void SetSprite(SpritePtr s);   // also picks Sliced for a bordered sprite
    // Resizes the rect to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace platform
