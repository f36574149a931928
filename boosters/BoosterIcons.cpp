/*
 * Draws the booster sprites as pixel images and keeps each sprite after its first request. Shapes
 * are yes/no tests on points of a unit square; Fill turns a test into edge coverage and Blend lays
 * the colour over what is already there. An icon is therefore a stack of fills painted back to
 * front, the outline first and the highlights last. The getters pass such a drawing function to
 * the sprite atlas and hold the returned sprite in function-local statics.
 */
#include "boosters/BoosterIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

using namespace platform;

namespace {

constexpr int SIZE = 128;
constexpr int SUPERSAMPLE = 4;

// Source-over of a colour with coverage onto one pixel.
void Blend(ImageData& img, int x, int y, Color c, float coverage) {
    if (coverage <= 0.f) return;
    Color dst = img.GetPixel(x, y);
    // The image holds straight alpha, so the colour sums are divided by the resulting alpha. White
    // at coverage 0.5 over an empty pixel gives alpha 0.5 and still pure white, not grey.
    const float a = c.a * coverage;
    const float outA = a + dst.a * (1.f - a);
    Color out;
    if (outA > 0.f) {
        out.r = (c.r * a + dst.r * dst.a * (1.f - a)) / outA;
        out.g = (c.g * a + dst.g * dst.a * (1.f - a)) / outA;
        out.b = (c.b * a + dst.b * dst.a * (1.f - a)) / outA;
    }
    out.a = outA;
    img.SetPixel(x, y, out);
}

// Fills the shape (a test in unit coordinates, y down) with antialiased edges.
void Fill(ImageData& img, const std::function<bool(glm::vec2)>& inside, Color c) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SUPERSAMPLE; ++sy)
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid inside the pixel. Eight hits of
                    // 16 give coverage 0.5.
                    glm::vec2 p((x + (sx + 0.5f) / SUPERSAMPLE) / img.width, (y + (sy + 0.5f) / SUPERSAMPLE) / img.height);
                    hits += inside(p) ? 1 : 0;
                }
            Blend(img, x, y, c, static_cast<float>(hits) / (SUPERSAMPLE * SUPERSAMPLE));
        }
}

using Polygon = std::vector<glm::vec2>;

// Even-odd rule: a ray towards larger x flips the answer at each edge it crosses. The test on y
// comes first, so horizontal edges never reach the division by b.y - a.y.
bool InPolygon(const Polygon& poly, glm::vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float EdgeDistance(const Polygon& poly, glm::vec2 p) {
    float best = 1e9f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[j], ab = poly[i] - poly[j];
        // Clamping t keeps the nearest point on the segment. Neighbouring points must differ,
        // because the squared edge length is the divisor.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// A polygon with a dark outline of width w around it.
void OutlinedPolygon(ImageData& img, const Polygon& poly, Color fill, Color outline, float w) {
    // The dark fill covers the polygon grown by w, then the colour covers all but a strip of 0.35
    // w inside the edge. With w = 0.05 the visible outline is 0.05 + 0.0175 = 0.0675 wide, about
    // 8.6 of 128 pixels.
    Fill(img, [&](glm::vec2 p) { return InPolygon(poly, p) || EdgeDistance(poly, p) < w; }, outline);
    Fill(img, [&](glm::vec2 p) { return InPolygon(poly, p) && EdgeDistance(poly, p) > w * 0.35f; }, fill);
}

const Color OUTLINE = HexColor(0x1E1B33);

ImageData ThunderIcon() {
    ImageData img(SIZE, SIZE);
    const Polygon bolt = {{0.60f, 0.05f}, {0.20f, 0.55f}, {0.46f, 0.55f}, {0.34f, 0.95f},
                          {0.82f, 0.40f}, {0.55f, 0.40f}, {0.72f, 0.05f}};
    OutlinedPolygon(img, bolt, HexColor(0xFFD633), OUTLINE, 0.05f);
    const Polygon shine = {{0.60f, 0.12f}, {0.34f, 0.48f}, {0.42f, 0.48f}, {0.64f, 0.14f}};
    Fill(img, [&](glm::vec2 p) { return InPolygon(shine, p); }, Color(1.f, 1.f, 0.9f, 0.85f));
    return img;
}

ImageData HealIcon() {
    ImageData img(SIZE, SIZE);
    auto plus = [](glm::vec2 p, float arm, float len) {
        const glm::vec2 d = glm::abs(p - glm::vec2(0.5f));
        return (d.x < arm && d.y < len) || (d.y < arm && d.x < len);
    };
    Fill(img, [&](glm::vec2 p) { return plus(p, 0.19f, 0.43f); }, OUTLINE);
    Fill(img, [&](glm::vec2 p) { return plus(p, 0.145f, 0.385f); }, HexColor(0x5BE37A));
    Fill(img, [&](glm::vec2 p) { return plus(p, 0.06f, 0.30f); }, Color(1.f, 1.f, 1.f, 0.55f));
    return img;
}

// A heater shield: flat top, straight sides, curving to a point at the bottom.
bool InShield(glm::vec2 p, float inset) {
    // The tip moves up 1.6 times as far as the sides move in: an inset of 0.10 gives top 0.18,
    // half-width 0.27 and tip 0.79.
    const float top = 0.08f + inset, half = 0.37f - inset, tip = 0.95f - inset * 1.6f, waist = 0.50f;
    const float dx = std::abs(p.x - 0.5f);
    if (p.y < top || p.y > tip) return false;
    if (p.y <= waist) return dx < half;
    // Quarter ellipse: t runs from 0 at the waist, full width, to 1 at the tip, width 0. Halfway
    // down, t = 0.5 leaves 0.866 of the half-width.
    const float t = (p.y - waist) / (tip - waist);
    return dx < half * std::sqrt(std::max(0.f, 1.f - t * t));
}

ImageData ShieldIcon() {
    ImageData img(SIZE, SIZE);
    Fill(img, [](glm::vec2 p) { return InShield(p, 0.f); }, OUTLINE);
    Fill(img, [](glm::vec2 p) { return InShield(p, 0.045f); }, HexColor(0xE8F4FF));
    Fill(img, [](glm::vec2 p) { return InShield(p, 0.10f); }, HexColor(0x3C8DEB));
    Fill(img, [](glm::vec2 p) { return InShield(p, 0.10f) && p.x < 0.5f; }, Color(1.f, 1.f, 1.f, 0.22f));
    return img;
}

ImageData Disc(Color c) {
    ImageData img(SIZE, SIZE);
    Fill(img, [](glm::vec2 p) { return glm::length(p - glm::vec2(0.5f)) < 0.49f; }, c);
    Fill(img, [](glm::vec2 p) { return glm::length(p - glm::vec2(0.5f, 0.44f)) < 0.36f; }, Color(1.f, 1.f, 1.f, 0.12f));
    return img;
}

// The modulo keeps an unlisted value inside the colour table: 3 reads entry 0.
size_t Index(BoosterType type) { return static_cast<size_t>(type) % BOOSTER_TYPE_COUNT; }

SpritePtr Cached(std::map<BoosterType, SpritePtr>& cache, BoosterType type, const std::string& name,
                 const std::function<ImageData()>& draw) {
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    SpritePtr s = SpriteAtlas::AddLazy(name, SIZE, SIZE, draw);
    cache[type] = s;
    return s;
}

}  // namespace

namespace BoosterIcons {

Color BoosterColor(BoosterType type) {
    static const std::array<Color, BOOSTER_TYPE_COUNT> colors = {HexColor(0x6A4FD8), HexColor(0x2FA85A),
                                                                 HexColor(0x2D7FD6)};
    return colors[Index(type)];
}

SpritePtr GetBoosterIcon(BoosterType type) {
    static std::map<BoosterType, SpritePtr> cache;
    return Cached(cache, type, std::string("Boosters/") + BoosterTypeName(type), [type] {
        switch (type) {
            case BoosterType::Heal: return HealIcon();
            case BoosterType::Shield: return ShieldIcon();
            default: return ThunderIcon();
        }
    });
}

SpritePtr GetBoosterBGIcon(BoosterType type) {
    // A map of its own, since the icon cache uses the same keys; the BG suffix keeps the atlas
    // names apart.
    static std::map<BoosterType, SpritePtr> cache;
    return Cached(cache, type, std::string("Boosters/") + BoosterTypeName(type) + "BG", [type] {
        Color c = BoosterColor(type);
        return Disc(Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.f));
    });
}

// One face for all types; the caller tints it with BoosterColor.
SpritePtr GetBoosterBG(BoosterType) { return SpriteFactory::RoundedButton(36, 14); }

SpritePtr TutorialPointer() {
    static SpritePtr sprite;
    if (sprite) return sprite;
    sprite = SpriteAtlas::AddLazy("Boosters/TutorialPointer", SIZE, SIZE, [] {
        ImageData img(SIZE, SIZE);
        const Polygon arrow = {{0.36f, 0.06f}, {0.64f, 0.06f}, {0.64f, 0.50f}, {0.88f, 0.50f},
                               {0.50f, 0.94f}, {0.12f, 0.50f}, {0.36f, 0.50f}};
        OutlinedPolygon(img, arrow, Colors::white, OUTLINE, 0.06f);
        return img;
    });
    return sprite;
}

}  // namespace BoosterIcons
