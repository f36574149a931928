#pragma once
// Sprites: rectangles of a texture, with nine-slice borders. Sprites made in
// code (rounded rectangles, circles, gradients, icons) and small PNGs share
// atlas pages, so the UI draws in few batches. Sprites are looked up by a path
// under assets/ (without ".png"); a missing one reads as null, never an error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/media/Geometry.h"
#include "platform/media/Texture.h"

namespace platform {

struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;                      // pixels in the texture, y from the top
    glm::vec4 border{0.f};          // nine-slice border in pixels: left, bottom, right, top
    float pixelsPerUnit = 100.f;    // world size = pixels / pixelsPerUnit (sprite renderers)
    glm::vec2 pivot{0.5f, 0.5f};
    // Every pixel has full alpha (said by the code that makes the sprite): an image of it at full
    // opacity hides what is drawn behind it.
    bool opaque = false;

    // u0, v0 (top-left), u1, v1 (bottom-right) in the texture.
    glm::vec4 uv() const;
    glm::vec2 size() const { return {rect.width, rect.height}; }
    bool hasBorder() const { return border != glm::vec4(0.f); }
    // A sprite made by SpriteAtlas::AddLazy gets its area of an atlas page here (texture and
    // rect's corner), the first time it is drawn (the renderer calls this before it reads the
    // texture or uv()) or read: art that is never drawn takes no room, and the art of the first
    // frames shares few pages. Copies of the sprite get the same area. Any other sprite, or a
    // second call, does nothing. False when no page has room for it.
    bool Place();
    bool placed() const { return !pending || texture != nullptr; }
    // ... and its pixels here (placed first), the first time it is drawn (the renderer calls
    // this) or read; any other sprite, or a second call, does nothing. Returns the texture.
    Texture* Realise();
    bool realised() const { return !pending || !pending->paint; }
    // For Resources::Get<Sprite>: assets/<path>.png packed into the atlas; null when missing.
    static std::shared_ptr<Sprite> LoadResource(const std::string& path);

    // The painter of a sprite whose area is reserved but not drawn yet; shared by copies of
    // the sprite, so it runs once.
    struct Pending {
        std::function<ImageData()> paint;
        int x = 0, y = 0, w = 0, h = 0;  // the area, padding included (x, y once placed)
        std::string cacheKey;             // empty: painted on every run
        TexturePtr page;                  // the atlas page of the area; null until placed
    };
    std::shared_ptr<Pending> pending;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Shared atlas pages (1024 x 1024) for code-made sprites, small images and glyphs. A page is
// held in full by the driver once drawn from (a software renderer clears all of it), so pages
// are no larger than the game's art needs: a few are filled as sprites arrive.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Copies the image into a page (with a 1-pixel padding); images larger than 512 get a
    // texture of their own.
    static SpritePtr Add(const std::string& name, const ImageData& image, glm::vec4 border = glm::vec4(0.f));
    // The same for an image of w x h pixels that `paint` makes when the sprite is first drawn
    // (Sprite::Realise): art nobody looks at costs nothing at start, not even room in a page
    // (the area is taken then, Sprite::Place; the size is known at once). `paint` must return an
    // image of that size (another size is logged and leaves the area clear); it is kept with
    // what it captures until then. Larger than 512 is painted at once, like Add. `paint` may
    // run on another thread beside other painters (RealiseAll): it reads only what it
    // captured and constant data, and realises no other sprite.
    // With a `cacheKey` (one that names these pixels alone: the painter and all it captures),
    // the pixels are taken from the painted-art cache when it has them (PaintedArtCache.h).
    static SpritePtr AddLazy(const std::string& name, int w, int h, std::function<ImageData()> paint,
                             glm::vec4 border = glm::vec4(0.f), const std::string& cacheKey = {});
    // Realise for each of these, the painters side by side on a few threads (a frame's new
    // art at once); the pages are edited on the calling thread.
    static void RealiseAll(const std::vector<SpritePtr>& sprites);
    // Puts new pixels of the sprite's size in the sprite's place (a picture that arrives after
    // its sprite was handed out; placed first). False when the size differs.
    static bool Replace(Sprite& sprite, const ImageData& image);
    // Reserves a w x h area; returns the page and the top-left corner, or null when full.
    static Texture* Allocate(int w, int h, int& x, int& y, TexturePtr* page = nullptr);
    static const std::vector<TexturePtr>& Pages();
};

// Icons drawn in code.
enum class IconKind { Coin, Gem, Lock, Video, Arrow, Star, Heart, Check, Cross, Trophy };

namespace SpriteFactory {
SpritePtr White();                         // a white square (opaque)
// White rounded rectangle, nine-sliced with a border of `radius` pixels; antialiased.
SpritePtr RoundedRect(int radius = 32);
// Rounded rectangle with a darker bottom edge (buttons): tint it with the button colour.
SpritePtr RoundedButton(int radius = 32, int bottomEdge = 14);
// Rounded rectangle with a soft shadow around it (panels); nine-sliced.
SpritePtr SoftShadowPanel(int radius = 32, int shadow = 24);
SpritePtr Circle(int diameter = 128);      // white disc, antialiased edge
SpritePtr Ring(int diameter = 128, int thickness = 12);
SpritePtr SoftCircle(int diameter = 64);   // radial falloff: particles, blob shadows
// Vertical gradient (top colour to bottom colour), stretchable; opaque when both colours are.
SpritePtr VerticalGradient(Color top, Color bottom, int height = 64);
SpritePtr Icon(IconKind kind, int size = 128);
}  // namespace SpriteFactory

class Sprites {
public:
    // Registered sprites first, then the built-in names below, then assets/<path>.png.
    // Built-in: "UI/White", "UI/RoundedRect", "UI/Button", "UI/Panel", "UI/Circle", "UI/Ring",
    // "UI/SoftCircle", "UI/Gradient", "Icons/Coin", "Icons/Gem", "Icons/Lock", "Icons/Video",
    // "Icons/Arrow", "Icons/Star", "Icons/Heart", "Icons/Check", "Icons/Cross", "Icons/Trophy".
    static SpritePtr Get(const std::string& path);
    static void Register(const std::string& path, SpritePtr sprite);
    static void RegisterGenerator(const std::string& path, std::function<SpritePtr()> make);
    static void ClearCache();
};

}  // namespace platform
