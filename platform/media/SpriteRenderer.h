#pragma once
// Sprites and text in the 3D world, drawn after opaque meshes, sorted back to
// front, batched through the shared atlas.
#include <string>

#include "platform/core/Component.h"
#include "platform/media/Font.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"

namespace platform {

// A sprite on the object's XY plane (facing -z), sized sprite pixels / pixelsPerUnit
// times the transform's scale, or `size` when set.
class SpriteRenderer : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(SpriteRenderer); }
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s, Color c = Colors::white) : sprite(std::move(s)), color(c) {}
    SpritePtr sprite;
    Color color = Colors::white;
    glm::vec2 size{0.f};        // world size; zero: from the sprite
    bool billboard = false;     // true: always faces the camera
    bool flat = false;          // true: lies on the XZ plane (blob shadows, ground marks)
    bool flipX = false;
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0;       // higher draws later at equal distance
    bool overlay = false;       // true: drawn over the world's meshes (no depth test): overhead bars
    glm::vec2 WorldSize() const;
};

// Turns its object to face the main camera every LateUpdate (health bars, labels).
class Billboard : public Component {
public:
    void LateUpdate() override;
};

// Text in the world. `characterSize` is the world height of one line at fontSize 100.
class TextMesh : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(TextMesh); }
    std::string text;
    Color color = Colors::white;
    float fontSize = 48.f;
    float characterSize = 1.f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool billboard = true;
    bool richText = true;
    int outline = 0;            // raster pixels
    Color outlineColor = Colors::black;
    int sortingOrder = 0;
    bool overlay = false;       // true: drawn over the world's meshes (no depth test)
    FontPtr font;               // null: Font::Default()

    // The glyphs of the current settings, laid out again only when one of them changed (the
    // renderer draws from it every frame); empty without a font.
    const TextLayout& Layout();

private:
    struct Settings {
        std::string text;
        Color color, outlineColor;
        float fontSize = 0.f;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        bool richText = false;
        int outline = 0;
        const Font* font = nullptr;
        bool operator==(const Settings& o) const {
            auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
            return text == o.text && same(color, o.color) && same(outlineColor, o.outlineColor) && fontSize == o.fontSize &&
                   anchor == o.anchor && richText == o.richText && outline == o.outline && font == o.font;
        }
    };
    Settings laidOut_;
    bool hasLayout_ = false;
    TextLayout layout_;
};

}  // namespace platform
