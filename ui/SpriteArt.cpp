/*
 * Paints the interface's sprites from signed distance functions. Sprite functions hand Lazily a
 * name, a size and a drawing lambda, which SpriteAtlas runs later on a fresh Painter. The lambda
 * stacks layers: a distance becomes opacity in Cover and Over blends the colour onto the pixels
 * already there, so call order is stacking order. Compound shapes come from combining distances:
 * min joins two, max intersects them, and a negated distance cuts one away. DrawGameSprite gathers
 * sprites into lists read by index. MapPicture, MapArrow and Crown keep theirs in statics, while
 * Gear, BattleEmblem and Bat register theirs on each call.
 */
#include "ui/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/media/Color.h"
#include "platform/media/Texture.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

// ---- a small painter: signed distances in pixels, y down ----

float Clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
// Turns a distance into opacity over a ramp one pixel wide, centred on the edge: -0.5 or less
// gives 1, 0 gives 0.5, and 0.5 or more gives 0. This ramp is the antialiasing, so distances have
// to be in pixels.
float Cover(float d) { return Clamp01(0.5f - d); }
float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
// half reaches to the outer edge, rounding included: r is added to q and taken off again, which
// carves the corners out of the box instead of growing it. With half {18, 50} and r 8, a point 18
// px right of the centre has q = {8, -42}, and 8 + 0 - 8 = 0 puts it on the edge. r should not
// exceed the smaller half size.
float SdRoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}
// Signed distance to a polygon (negative inside).
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // d holds squared distances, so one square root at the end is enough. v needs at least one
    // point. The first point is not repeated at the end of the list: j starts at the last vertex,
    // which supplies the closing edge.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // Counts the edges crossed by a ray going right from p and flips the sign at each; an odd
        // count means inside, whichever way round the points run. Using >= at one end and < at the
        // other counts a shared vertex once. For p = (125, 72) in the triangle (119, 64), (146,
        // 72), (119, 82), just the edge between the last two points flips s, so p is inside
        // although it is level with a corner.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Source-over blending with straight alpha: colours are weighted by alpha and the sum is divided
// by the resulting alpha. White at 0.5 over a clear pixel gives a = 0.5 and rgb = 0.5 / 0.5 = 1,
// so soft edges keep their full colour and do not pick up the clear pixel's.
Color Over(Color dst, Color src) {
    float a = src.a + dst.a * (1.f - src.a);
    // Both layers are fully transparent here; returning early avoids a division by zero.
    if (a <= 0.f) return Colors::clear;
    glm::vec3 rgb = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.f - src.a)) / a;
    return {rgb, a};
}
// k below 1 darkens and above 1 lightens. The clamp keeps the channels in 0..1, and alpha passes
// through unchanged.
Color Shade(Color c, float k) { return {glm::clamp(glm::vec3(c) * k, 0.f, 1.f), c.a}; }
// Scales alpha alone, which serves both edge coverage in Fill and translucent layers such as the
// gloss in Badge.
Color Cov(Color c, float cover) { return {glm::vec3(c), c.a * cover}; }

// A canvas with layers painted by distance functions.
class Painter {
public:
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Colors::clear) {}
    // Samples distance at pixel centres, hence the + 0.5. The function is used at once and not
    // kept, so a layer's lambda may capture locals by reference, unlike the drawing lambda given
    // to Lazily.
    template <class F> void Fill(Color c, F distance) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float cover = Cover(distance(glm::vec2(x + 0.5f, y + 0.5f)));
                if (cover > 0.f) At(x, y) = Over(At(x, y), Cov(c, cover));
            }
    }
    // Fill limited to the pixels of a box (x0, y0, x1, y1): the shape lies inside it.
    template <class F> void FillIn(Color c, glm::vec4 box, F distance) {
        // The box must also leave room for the half pixel of soft edge, or the shape is cut off
        // square. It is held to the canvas, so it may run past the sides. The + 1 takes in the
        // pixel holding the far edge: box.z = 222 lets x reach 222.
        const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
        const int x1 = std::min(w_, static_cast<int>(box.z) + 1), y1 = std::min(h_, static_cast<int>(box.w) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float cover = Cover(distance(glm::vec2(x + 0.5f, y + 0.5f)));
                if (cover > 0.f) At(x, y) = Over(At(x, y), Cov(c, cover));
            }
    }
    // A shape with a darker outline of `outline` pixels and a lighter top half.
    template <class F> void Badge(Color c, float outline, F distance) {
        // Subtracting outline from the distance grows the shape by that much, so the dark copy
        // shows as a rim outside the face. The shape needs that much free space before the canvas
        // edge.
        Fill(Shade(c, 0.55f), [&](glm::vec2 p) { return distance(p) - outline; });
        Fill(c, distance);
        // The gloss is the shape shrunk by half the outline and cut at the middle of the canvas,
        // not of the shape. The coin in Bat, at y 178 to 234 of 256, lies wholly below that height
        // and gets none; the jewels of the crown lie wholly above it and are glossed all over.
        Fill(Cov(Colors::white, 0.18f), [&](glm::vec2 p) { return std::max(distance(p) + outline * 0.5f, p.y - h_ * 0.5f); });
    }
    ImageData Image() const {
        ImageData img(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) img.SetPixel(x, y, px_[static_cast<size_t>(y * w_ + x)]);
        return img;
    }
    float w() const { return static_cast<float>(w_); }
    float h() const { return static_cast<float>(h_); }

private:
    Color& At(int x, int y) { return px_[static_cast<size_t>(y * w_ + x)]; }
    int w_, h_;
    std::vector<Color> px_;
};

// A w x h sprite that `draw` paints on a Painter the first time the sprite is drawn (or that
// the painted-art cache gives back: each name here stands for one picture).
template <class F>
SpritePtr Lazily(const std::string& name, int w, int h, glm::vec4 border, F draw) {
    // draw runs after the function that built it has returned, so it is copied into the closure
    // and must hold its own data by value. Whatever changes the picture, such as a type or an
    // index, has to be part of the name, or two pictures would share one cache key.
    return SpriteAtlas::AddLazy(name, w, h, [w, h, draw] {
        Painter p(w, h);
        draw(p);
        return p.Image();
    }, border, "SpriteArt/" + name);
}

// ---- shapes on a 128 x 128 icon (scaled by s = size / 128) ----

constexpr int ICON = 128;

std::vector<glm::vec2> Bolt() { return {{70, 6}, {26, 72}, {58, 72}, {46, 122}, {102, 48}, {68, 48}, {86, 6}}; }
std::vector<glm::vec2> ShieldShape() { return {{64, 8}, {112, 24}, {106, 78}, {64, 120}, {22, 78}, {16, 24}}; }
// Five corners around the centre: a flat top from -0.5r to 0.5r, the widest points at 0.35r above
// the centre, and the tip r below it. For {64, 66} and r 40 the top edge lies at y 26 from x 44 to
// 84, and the tip at (64, 106).
std::vector<glm::vec2> Gem(glm::vec2 at, float r) {
    return {at + glm::vec2(-r, -0.35f * r), at + glm::vec2(-0.5f * r, -r), at + glm::vec2(0.5f * r, -r),
            at + glm::vec2(r, -0.35f * r), at + glm::vec2(0.f, r)};
}
std::vector<glm::vec2> Arrow(bool up) {
    // Listed pointing up, with the tip at y 10. For a down arrow y becomes 128 - y, so the tip
    // lands at y 118. The mirroring reverses the order of the points, which does not affect the
    // sign from SdPolygon.
    std::vector<glm::vec2> a = {{64, 10}, {116, 66}, {84, 66}, {84, 118}, {44, 118}, {44, 66}, {12, 66}};
    if (!up)
        for (auto& p : a) p.y = 128.f - p.y;
    return a;
}

SpritePtr BoosterIcon(BoosterType type) {
    // The enum's number goes into the name. A value without a case in the switch would leave the
    // canvas clear.
    return Lazily("Booster/Icon" + std::to_string(static_cast<int>(type)), ICON, ICON, glm::vec4(0.f), [=](Painter& p) {
        switch (type) {
            case BoosterType::Thunder:
                p.Badge(UIStyle::gold, 5.f, [](glm::vec2 q) { return SdPolygon(q, Bolt()); });
                break;
            case BoosterType::Heal:
                p.Badge(HexColor(0x4CC85A), 5.f, [](glm::vec2 q) {
                    // The smaller of two distances is their union, so both bars form one cross
                    // with a single outline around it.
                    return std::min(SdRoundBox(q, {64, 64}, {18, 50}, 8), SdRoundBox(q, {64, 64}, {50, 18}, 8));
                });
                break;
            case BoosterType::Shield:
                p.Badge(HexColor(0x3FA9F5), 5.f, [](glm::vec2 q) { return SdPolygon(q, ShieldShape()); });
                p.Fill(Cov(Colors::white, 0.8f), [](glm::vec2 q) { return SdSegment(q, {64, 30}, {64, 96}, 5); });
                break;
        }
    });
}

// Shared by BoosterIconBG and BoosterBG, so that a booster's tile and panel match. A value without
// a case ends up white.
Color BoosterColor(BoosterType type) {
    switch (type) {
        case BoosterType::Thunder: return HexColor(0x7B4FD6);
        case BoosterType::Heal: return HexColor(0x2F9E5B);
        case BoosterType::Shield: return HexColor(0x2F6FD6);
    }
    return Colors::white;
}

SpritePtr BoosterIconBG(BoosterType type) {
    return Lazily("Booster/IconBG" + std::to_string(static_cast<int>(type)), ICON, ICON, glm::vec4(0.f), [=](Painter& p) {
        // 54 plus the 6 px outline reaches 60 px from the centre, leaving 4 px clear on each side.
        p.Badge(BoosterColor(type), 6.f, [](glm::vec2 q) { return SdRoundBox(q, {64, 64}, {54, 54}, 24); });
    });
}

// A wide panel in the booster's colour, lighter at the top (shop rows and cards).
SpritePtr BoosterBG(BoosterType type) {
    // The 32 px border holds the corners: the dark box starts at x 4 and its 28 px curve ends at
    // 32, so stretching the middle does not distort it.
    return Lazily("Booster/BG" + std::to_string(static_cast<int>(type)), 256, 128, glm::vec4(32.f), [=](Painter& p) {
        const Color c = BoosterColor(type);
        // This box spans y 6 to 126 and the face over it 4 to 116, so 10 px of the dark colour
        // stay visible below as a lip.
        p.Fill(Shade(c, 0.6f), [](glm::vec2 q) { return SdRoundBox(q, {128, 66}, {124, 60}, 28); });
        p.Fill(c, [](glm::vec2 q) { return SdRoundBox(q, {128, 60}, {122, 56}, 26); });
        p.Fill(Cov(Colors::white, 0.15f), [](glm::vec2 q) { return std::max(SdRoundBox(q, {128, 60}, {122, 56}, 26), q.y - 60.f); });
    });
}

// A leaderboard row: rounded, with a darker bottom edge; nine-sliced.
SpritePtr RowBG(const std::string& name, Color c) {
    // The corner curve ends at x 2 + 24 = 26, inside the 30 px border. The dark box runs down to y
    // 94 and the face to 86, which makes the bottom edge 8 px high.
    return Lazily(name, 128, 96, glm::vec4(30.f), [=](Painter& p) {
        p.Fill(Shade(c, 0.62f), [](glm::vec2 q) { return SdRoundBox(q, {64, 50}, {62, 44}, 24); });
        p.Fill(c, [](glm::vec2 q) { return SdRoundBox(q, {64, 44}, {62, 42}, 24); });
        p.Fill(Cov(Colors::white, 0.16f), [](glm::vec2 q) { return std::max(SdRoundBox(q, {64, 44}, {60, 40}, 22), q.y - 40.f); });
    });
}

SpritePtr ButtonFace(const std::string& name, Color c) {
    // The curves end 32 px in from the sides, inside the 34 px borders. The dark box ends at y 126
    // and the face at 116, so the lip is 10 px high.
    return Lazily(name, 128, 128, glm::vec4(34.f, 40.f, 34.f, 34.f), [=](Painter& p) {
        p.Fill(Shade(c, 0.6f), [](glm::vec2 q) { return SdRoundBox(q, {64, 68}, {62, 58}, 30); });
        p.Fill(c, [](glm::vec2 q) { return SdRoundBox(q, {64, 60}, {62, 56}, 30); });
        p.Fill(Cov(Colors::white, 0.2f), [](glm::vec2 q) { return std::max(SdRoundBox(q, {64, 60}, {58, 52}, 26), q.y - 52.f); });
    });
}

// Campaign level group status: 0 passed (a tick), 1 locked (a lock), 2 current (a star).
SpritePtr LevelStatus(int status) {
    return Lazily("LevelStatus/" + std::to_string(status), ICON, ICON, glm::vec4(0.f), [=](Painter& p) {
        // status indexes this array directly, so it must be 0, 1 or 2.
        const Color ring[] = {UIStyle::go, HexColor(0x8C93A3), UIStyle::gold};
        p.Badge(ring[status], 6.f, [](glm::vec2 q) { return SdCircle(q, {64, 64}, 56); });
        const Color ink = Colors::white;
        if (status == 1) {
            p.Fill(ink, [](glm::vec2 q) { return SdRoundBox(q, {64, 78}, {28, 22}, 6); });
            // The shackle: abs turns the circle into a ring reaching 6 px to either side of radius
            // 18, and max keeps the part above y 62. The lock's body starts at y 56, so the two
            // overlap and leave no gap.
            p.Fill(ink, [](glm::vec2 q) { return std::max(std::abs(SdCircle(q, {64, 56}, 18)) - 6.f, q.y - 62.f); });
            // The same 0.55 that Badge uses for its outline, so the keyhole matches the rim.
            p.Fill(Shade(ring[1], 0.55f), [](glm::vec2 q) { return SdCircle(q, {64, 76}, 6); });
        } else if (status == 2) {
            std::vector<glm::vec2> star;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, alternating between radius 40 and 17. The quarter
                // turn taken off starts them at the top, since y runs down: i = 0 gives (64, 26),
                // and i = 1 gives about (74, 52).
                float a = 3.14159265f * (static_cast<float>(i) / 5.f) - 1.5707963f;
                float r = i % 2 == 0 ? 40.f : 17.f;
                star.push_back({64.f + r * std::cos(a), 66.f + r * std::sin(a)});
            }
            p.Fill(ink, [&](glm::vec2 q) { return SdPolygon(q, star); });
        } else {
            // The strokes share the point (56, 86), so their round ends merge into one smooth
            // corner.
            p.Fill(ink, [](glm::vec2 q) { return std::min(SdSegment(q, {38, 66}, {56, 86}, 9), SdSegment(q, {56, 86}, {92, 44}, 9)); });
        }
    });
}

SpritePtr PvpArrow(bool win) {
    return Lazily(win ? "Pvp/ArrowUp" : "Pvp/ArrowDown", ICON, ICON, glm::vec4(0.f), [=](Painter& p) {
        // Built once per painting, outside the lambda that runs for each pixel.
        const std::vector<glm::vec2> shape = Arrow(win);
        p.Badge(win ? UIStyle::go : UIStyle::warning, 5.f, [&](glm::vec2 q) { return SdPolygon(q, shape); });
    });
}

// Gem shop offers, from a single gem to a heap.
SpritePtr GemOffer(int index) {
    return Lazily("GemShop/" + std::to_string(index), ICON, ICON, glm::vec4(0.f), [=](Painter& p) {
        struct G { glm::vec2 at; float r; };
        const std::vector<std::vector<G>> heaps = {
            {{{64, 66}, 40}},
            {{{46, 74}, 30}, {{82, 60}, 30}},
            {{{38, 82}, 26}, {{90, 82}, 26}, {{64, 54}, 30}},
            {{{30, 90}, 22}, {{64, 92}, 24}, {{98, 90}, 22}, {{46, 58}, 24}, {{82, 56}, 26}},
        };
        // An index above 3 gets the largest heap. There is no lower limit, so index must be 0 or
        // more.
        const auto& heap = heaps[static_cast<size_t>(std::min(index, 3))];
        // Gems are painted in list order, so a later one covers those it overlaps; the upper gems
        // come last and sit in front.
        for (const G& g : heap) {
            std::vector<glm::vec2> poly = Gem(g.at, g.r);
            p.Badge(UIStyle::gem, 4.f, [&](glm::vec2 q) { return SdPolygon(q, poly); });
            // A glint near the upper left facet, sized by g.r so that it suits small and large
            // gems. For the single gem of radius 40 it runs from (44, 46) to (58, 36), 3.2 px to
            // either side.
            p.Fill(Cov(Colors::white, 0.55f), [&](glm::vec2 q) {
                return SdSegment(q, g.at + glm::vec2(-0.5f * g.r, -0.5f * g.r), g.at + glm::vec2(-0.15f * g.r, -0.75f * g.r), g.r * 0.08f);
            });
        }
    });
}

// ---- the campaign map ----

// A level group's landscape in the palette of the board's decoration for those levels.
struct MapTheme {
    Color skyTop, skyBottom, hills, ground, leaves, trunk, rock;
};

// The table is built on the first call and lives as long as the process, so the returned reference
// stays valid. Themes out of range take the nearest entry: 7 gives the last one, -1 the first.
const MapTheme& Theme(int theme) {
    static const MapTheme themes[] = {
        {HexColor(0x7CC7F0), HexColor(0xCDEBFA), HexColor(0x6FB85F), HexColor(0x8BCB6A), HexColor(0x3F8F44), HexColor(0x7A5230), HexColor(0x9C9A92)},
        {HexColor(0xF2A65A), HexColor(0xFBE0B0), HexColor(0xC9893E), HexColor(0xD9B45A), HexColor(0xD9702B), HexColor(0x6E4626), HexColor(0xA08C7A)},
        {HexColor(0x8FB8DE), HexColor(0xE4F1FA), HexColor(0xB9D3E6), HexColor(0xF1F7FB), HexColor(0x5E8FA8), HexColor(0x5D4A3A), HexColor(0xB6C4CF)},
        {HexColor(0x6FC3E0), HexColor(0xF6E7C1), HexColor(0xD9B06A), HexColor(0xEBCB86), HexColor(0x8E9C3A), HexColor(0x8A6236), HexColor(0xC79F62)},
    };
    return themes[static_cast<size_t>(std::clamp(theme, 0, 3))];
}

// The scenery in PaintMapPicture uses plain coordinates laid out for this size; changing these
// constants alone would move the frame but not the hills, trees or banner.
constexpr int MAP_W = 240, MAP_H = 150;

void PaintMapPicture(Painter& p, const MapTheme& t) {
    // The picture's rounded outline, 1 px inside the canvas. Sky and land layers are intersected
    // with it; the sun, trees, rock and banner are not, and stay inside through their coordinates.
    auto frame = [](glm::vec2 q) { return SdRoundBox(q, {MAP_W * 0.5f, MAP_H * 0.5f}, {MAP_W * 0.5f - 1.f, MAP_H * 0.5f - 1.f}, 18.f); };
    // Sky: two bands blended by height, then the sun.
    p.Fill(t.skyBottom, frame);
    // skyTop covers the base coat at 0.85 down to y 40 and at 0.45 from there to 70, so the sky
    // changes in steps and not as a gradient.
    p.FillIn(Cov(t.skyTop, 0.85f), {0, 0, MAP_W, 70}, [&](glm::vec2 q) { return std::max(frame(q), q.y - 40.f); });
    p.FillIn(Cov(t.skyTop, 0.45f), {0, 30, MAP_W, 80}, [&](glm::vec2 q) { return std::max(frame(q), std::max(q.y - 70.f, 40.f - q.y)); });
    p.FillIn(Cov(Colors::white, 0.9f), {170, 8, 222, 60}, [](glm::vec2 q) { return SdCircle(q, {196, 34}, 18); });
    p.FillIn(Cov(Colors::white, 0.35f), {160, 0, 232, 70}, [](glm::vec2 q) { return SdCircle(q, {196, 34}, 28); });
    // Far hills, then the ground with a lit edge.
    auto inside = [&](float d, glm::vec2 q) { return std::max(d, frame(q)); };
    // The boxes follow from the circles: centre (50, 150) with radius 90 reaches up to y 60 and
    // right to x 140, and the box adds 2 px for the soft edge. Move a hill and its box has to move
    // too.
    p.FillIn(Shade(t.hills, 0.92f), {0, 58, 142, MAP_H}, [&](glm::vec2 q) { return inside(SdCircle(q, {50, 150}, 90), q); });
    p.FillIn(t.hills, {83, 63, MAP_W, MAP_H}, [&](glm::vec2 q) { return inside(SdCircle(q, {185, 165}, 100), q); });
    // A circle far larger than the canvas gives a gentle dome: its top is at y 420 - 318 = 102 in
    // the middle and falls to about 125 at the sides.
    p.FillIn(t.ground, {0, 90, MAP_W, MAP_H}, [&](glm::vec2 q) { return inside(SdCircle(q, {120, 420}, 318), q); });
    // The lit edge is the ground circle minus one set lower, whose top is at y 426 - 314 = 112, so
    // the strip is 10 px thick in the middle.
    p.FillIn(Cov(Colors::white, 0.18f), {0, 98, MAP_W, 118}, [&](glm::vec2 q) {
        return inside(std::max(SdCircle(q, {120, 420}, 318), -SdCircle(q, {120, 426}, 314)), q);
    });
    // Trees: a trunk and two stacked cones; a rock.
    struct Tree { float x, y, s; };
    const Tree trees[] = {{40, 118, 1.0f}, {70, 128, 0.8f}, {198, 124, 0.9f}, {222, 132, 0.7f}};
    for (const Tree& tr : trees) {
        const float s = tr.s;
        // One box for trunk and leaves. At the smallest scale, 0.7, the lower cone needs 14 + 2 +
        // 0.5 = 16.5 px to each side and the box gives 16.8, so wider cones need a wider box.
        const glm::vec4 box(tr.x - 24 * s, tr.y - 62 * s, tr.x + 24 * s, tr.y + 4);
        p.FillIn(t.trunk, box, [&](glm::vec2 q) { return SdRoundBox(q, {tr.x, tr.y - 6 * s}, {4 * s, 9 * s}, 2); });
        for (int k = 0; k < 2; ++k) {
            // The second cone sits lower and is wider. For s = 1 and y = 118 the first spans y 60
            // to 98 with half width 14, the second 78 to 106 with half width 20. It is painted
            // later and a little darker, so it covers the foot of the first.
            const float top = tr.y - (58 - 18 * k) * s, base = tr.y - (20 - 8 * k) * s, half = (14 + 6 * k) * s;
            std::vector<glm::vec2> cone = {{tr.x, top}, {tr.x + half, base}, {tr.x - half, base}};
            // Taking 2 off the distance grows the cone by 2 px and rounds its corners.
            p.FillIn(Shade(t.leaves, 1.f - 0.12f * k), box, [&](glm::vec2 q) { return SdPolygon(q, cone) - 2.f; });
        }
    }
    // The darker copy sits 3 px lower than the rock itself and shows as its shaded underside.
    p.FillIn(Shade(t.rock, 0.75f), {130, 118, 170, 140}, [](glm::vec2 q) { return SdRoundBox(q, {150, 131}, {16, 8}, 8); });
    p.FillIn(t.rock, {130, 114, 170, 138}, [](glm::vec2 q) { return SdRoundBox(q, {150, 128}, {15, 8}, 8); });
    // A banner on a pole: the group's battlefield.
    p.FillIn(HexColor(0x6B4A2B), {112, 60, 122, 122}, [](glm::vec2 q) { return SdSegment(q, {117, 64}, {117, 118}, 2.5f); });
    std::vector<glm::vec2> flag = {{119, 64}, {146, 72}, {119, 82}};
    p.FillIn(UIStyle::warning, {114, 60, 150, 86}, [&](glm::vec2 q) { return SdPolygon(q, flag); });
    // A soft inner rim keeps the picture readable on any frame.
    p.Fill(Cov(Colors::black, 0.18f), [&](glm::vec2 q) { return std::max(frame(q), -(frame(q) + 4.f)); });
}

}  // namespace

namespace SpriteArt {

// Made once and shared: every scene's map hands out the same sprites.
SpritePtr MapPicture(int theme) {
    // Clamped before use as an index, so an out-of-range theme shares the sprite of the nearest
    // valid one.
    const int t = std::clamp(theme, 0, 3);
    static SpritePtr pictures[4];
    // The slot is filled on the first request for a theme. No lock guards the array, so calls have
    // to come from one thread.
    if (!pictures[t])
        pictures[t] = Lazily("Map/Group" + std::to_string(t), MAP_W, MAP_H, glm::vec4(0.f),
                             [t](Painter& p) { PaintMapPicture(p, Theme(t)); });
    return pictures[t];
}

SpritePtr MapArrow() {
    static const SpritePtr arrow = Lazily("Map/Arrow", ICON, ICON, glm::vec4(0.f), [](Painter& p) {
        // The tip at y 122 plus the 6 px outline reaches 128, the canvas's bottom edge, so the
        // sprite's bottom centre is the point that the arrow marks.
        const std::vector<glm::vec2> shape = {{64, 122}, {118, 62}, {86, 62}, {86, 8}, {42, 8}, {42, 62}, {10, 62}};
        // The shadow: sampling 4 px higher moves the shape 4 px down, and taking 4 off the
        // distance makes it that much larger.
        p.Fill(Cov(Colors::black, 0.25f), [&](glm::vec2 q) { return SdPolygon(q - glm::vec2(0, 4), shape) - 4.f; });
        p.Badge(UIStyle::gold, 6.f, [&](glm::vec2 q) { return SdPolygon(q, shape); });
    });
    return arrow;
}


SpritePtr Gear() {
    return Lazily("Icons/Gear", ICON, ICON, glm::vec4(0.f), [=](Painter& p) {
        const glm::vec2 c{64, 64};
        auto gear = [c](glm::vec2 q) {
            glm::vec2 d = q - c;
            float a = std::atan2(d.y, d.x);
            // Eight teeth: the radius steps between 40 and 54 with rounded flanks.
            float tooth = std::cos(a * 8.f);
            // The wave is steepened by 2.2 and clamped, which gives flat tops and gaps with short
            // slopes between them. r runs from 44 - 9 = 35 to 44 + 9 = 53.
            float r = 44.f + 9.f * std::clamp(tooth * 2.2f, -1.f, 1.f);
            // Keeps what is inside the toothed edge and outside a hole of radius 22. The distance
            // is taken along the radius, so it is approximate on the slopes of the teeth.
            return std::max(glm::length(d) - r, 22.f - glm::length(d));
        };
        p.Fill(Shade(Colors::white, 0.62f), [&](glm::vec2 q) { return gear(q - glm::vec2(0, 4)); });
        p.Fill(Colors::white, gear);
    });
}

SpritePtr BattleEmblem() {
    return Lazily("Pvp/BattleEmblem", 256, 256, glm::vec4(0.f), [](Painter& p) {
        const glm::vec2 c{128, 128};
        // A red round badge with a gold rim, and two crossed swords over it.
        p.Fill(Shade(UIStyle::gold, 0.6f), [&](glm::vec2 q) { return SdCircle(q, c + glm::vec2(0, 6), 118.f); });
        // The gold disc lies 6 px above its dark copy. The red badge with its outline reaches
        // radius 102, so 16 px of gold remain visible as the rim.
        p.Fill(UIStyle::gold, [&](glm::vec2 q) { return SdCircle(q, c, 118.f); });
        p.Badge(HexColor(0xC8322B), 6.f, [&](glm::vec2 q) { return SdCircle(q, c, 96.f); });
        const Color blade = HexColor(0xE8EEF5), edge = HexColor(0x8796A8), hilt = HexColor(0x6B3E1E);
        // The sword whose tip is at the top left is painted first, and the other crosses over it.
        for (float side : {-1.f, 1.f}) {
            // Tip at the top corner, pommel at the opposite bottom corner.
            const glm::vec2 tip = c + glm::vec2(side * 72.f, -72.f);
            const glm::vec2 guard = c + glm::vec2(-side * 38.f, 38.f);
            const glm::vec2 pommel = c + glm::vec2(-side * 70.f, 70.f);
            // At right angles to the blade: for side 1 the blade runs along (1, -1) and this along
            // (1, 1). The crossguard therefore extends 30 px to each side of the grip.
            const glm::vec2 across = glm::normalize(glm::vec2(1.f, side)) * 30.f;
            // Layers within a sword matter: the wider edge stroke leaves a 4 px border around the
            // blade, and the gold crossguard hides the joint between blade and hilt.
            p.Fill(edge, [&](glm::vec2 q) { return SdSegment(q, tip, guard, 14.f); });
            p.Fill(blade, [&](glm::vec2 q) { return SdSegment(q, tip, guard, 10.f); });
            p.Fill(hilt, [&](glm::vec2 q) { return SdSegment(q, guard, pommel, 9.f); });
            p.Fill(UIStyle::gold, [&](glm::vec2 q) { return SdSegment(q, guard - across, guard + across, 8.f); });
            p.Fill(UIStyle::gold, [&](glm::vec2 q) { return SdCircle(q, pommel, 12.f); });
        }
    });
}

SpritePtr DrawCrown() {
    return Lazily("Icons/Crown", ICON, ICON, glm::vec4(0.f), [](Painter& p) {
        // Three peaks with two dips between them over a straight base. The jewels below are
        // centred 4 px above the peaks and cover their sharp points.
        const std::vector<glm::vec2> crown = {{14, 44}, {40, 70}, {64, 26}, {88, 70}, {114, 44}, {104, 104}, {24, 104}};
        p.Badge(UIStyle::gold, 6.f, [&](glm::vec2 q) { return SdPolygon(q, crown); });
        p.Fill(Shade(UIStyle::gold, 0.7f), [](glm::vec2 q) { return SdRoundBox(q, {64, 98}, {40, 5}, 3); });
        for (glm::vec2 tip : {glm::vec2(14, 40), glm::vec2(64, 22), glm::vec2(114, 40)})
            p.Badge(HexColor(0xE8453C), 3.f, [tip](glm::vec2 q) { return SdCircle(q, tip, 9); });
    });
}

// Drawn once per process, like the engine's own icons: every leaderboard row shows it.
SpritePtr Crown() {
    static const SpritePtr crown = DrawCrown();
    return crown;
}

// The flying bat of the bat reward, wings spread, carrying a coin (384 x 256).
SpritePtr Bat() {
    return Lazily("Icons/Bat", 384, 256, glm::vec4(0.f), [](Painter& p) {
        const Color fur = HexColor(0x4B3473), membrane = HexColor(0x8E6CC4), ear = HexColor(0xF29BB8);
        // One wing's outline (the left one; the right mirrors it): shoulder, wrist, tip, then three
        // scallops of the trailing edge bowed toward the wrist, back to the flank.
        auto wing = [](bool right) {
            const glm::vec2 wrist{104, 60};
            std::vector<glm::vec2> v{{176, 104}, {140, 70}, wrist, {60, 62}, {14, 84}};
            const glm::vec2 tips[] = {{14, 84}, {50, 152}, {104, 178}, {172, 150}};
            for (int k = 0; k < 3; ++k) {
                const glm::vec2 a = tips[k], b = tips[k + 1];
                // The bulge of a scallop: 22 px from the middle of the chord toward the wrist. The
                // sine below is 0 at both ends and 1 halfway, so for (14, 84) to (50, 152) the
                // middle point moves from (32, 118) to about (49, 104).
                const glm::vec2 in = glm::normalize(wrist - (a + b) * 0.5f) * 22.f;
                // Starts at 1 because a is already the last point in the list.
                for (int i = 1; i <= 8; ++i) {
                    const float t = static_cast<float>(i) / 8.f;
                    v.push_back(a + (b - a) * t + in * std::sin(t * 3.14159265f));
                }
            }
            if (right)
                for (auto& q : v) q.x = 384.f - q.x;
            return v;
        };
        // The outlines are computed once here, since the lambda below runs for each pixel of the
        // canvas.
        const std::vector<glm::vec2> left = wing(false), right = wing(true);
        auto wings = [&](glm::vec2 q) { return std::min(SdPolygon(q, left), SdPolygon(q, right)); };
        p.Badge(membrane, 5.f, wings);
        // Finger bones from each wrist to the scallop points.
        for (bool r : {false, true}) {
            // Mirrors left wing coordinates about x = 192, so one set of points serves both wings.
            auto m = [r](glm::vec2 q) { return r ? glm::vec2(384.f - q.x, q.y) : q; };
            for (glm::vec2 tip : {glm::vec2(14, 84), glm::vec2(50, 152), glm::vec2(104, 178)})
                p.Fill(Shade(fur, 0.8f), [&](glm::vec2 q) { return SdSegment(q, m({104, 60}), m(tip), 2.5f); });
        }
        auto ears = [](glm::vec2 q) {
            const std::vector<glm::vec2> l{{164, 84}, {158, 26}, {190, 66}}, r{{220, 84}, {226, 26}, {194, 66}};
            return std::min(SdPolygon(q, l), SdPolygon(q, r)) - 3.f;
        };
        auto body = [](glm::vec2 q) {
            // An ellipse handled as a unit circle in scaled space and brought back to pixels by
            // its half width of 36. This is exact sideways but stretched vertically: the 5 px
            // outline comes out about 6.4 px thick at the bottom.
            const glm::vec2 d = (q - glm::vec2(192, 134)) / glm::vec2(36, 46);
            const float torso = (glm::length(d) - 1.f) * 36.f;
            return std::min(torso, SdCircle(q, {192, 90}, 33));
        };
        // Body, head and ears are joined before the badge is painted, so a single outline
        // surrounds them and no seams show.
        p.Badge(fur, 5.f, [&](glm::vec2 q) { return std::min(body(q), ears(q)); });
        p.Fill(ear, [](glm::vec2 q) {
            const std::vector<glm::vec2> l{{168, 76}, {163, 42}, {184, 66}}, r{{216, 76}, {221, 42}, {200, 66}};
            return std::min(SdPolygon(q, l), SdPolygon(q, r));
        });
        p.Fill(Shade(HexColor(0x7D62A8), 1.f), [](glm::vec2 q) {
            return (glm::length((q - glm::vec2(192, 144)) / glm::vec2(22, 28)) - 1.f) * 22.f;
        });
        for (float sx : {-1.f, 1.f}) {
            const glm::vec2 eye{192.f + 13.f * sx, 88.f};
            p.Fill(HexColor(0xFFF3C4), [&](glm::vec2 q) { return SdCircle(q, eye, 10.f); });
            // The offset is multiplied by -sx, so both pupils shift toward the middle of the face.
            p.Fill(HexColor(0x1B1530), [&](glm::vec2 q) { return SdCircle(q, eye + glm::vec2(-1.5f * sx, 1.5f), 5.f); });
            p.Fill(Colors::white, [&](glm::vec2 q) { return SdCircle(q, eye + glm::vec2(-3.5f * sx, -2.5f), 2.f); });
            const std::vector<glm::vec2> fang{{192.f + 4.f * sx, 106}, {192.f + 12.f * sx, 106}, {192.f + 8.f * sx, 117}};
            p.Fill(Colors::white, [&](glm::vec2 q) { return SdPolygon(q, fang); });
        }
        // The coin in its feet.
        p.Badge(UIStyle::gold, 4.f, [](glm::vec2 q) { return SdCircle(q, {192, 206}, 28); });
        // abs turns the circle into a ring 5 px wide around radius 18, a raised edge within the
        // coin.
        p.Fill(Shade(UIStyle::gold, 0.75f), [](glm::vec2 q) { return std::abs(SdCircle(q, {192, 206}, 18)) - 2.5f; });
        // Painted after the coin so that the feet overlap its upper rim, which starts at y 178.
        for (float sx : {-1.f, 1.f})
            p.Fill(fur, [sx](glm::vec2 q) { return SdSegment(q, {192.f + 10.f * sx, 172}, {192.f + 14.f * sx, 184}, 5.f); });
    });
}

// Positions in these lists are a contract: SpriteManager looks sprites up by number, so reordering
// an entry changes which picture a caller gets.
GameSprite DrawGameSprite() {
    GameSprite s;
    s.buttonSprites = {ButtonFace("Button/Grey", HexColor(0x8C93A3)), ButtonFace("Button/Red", UIStyle::warning),
                       ButtonFace("Button/Green", UIStyle::go), ButtonFace("Button/Gold", UIStyle::gold),
                       ButtonFace("Button/Blue", HexColor(0x3F8CF5))};
    s.leaderboardBGs = {RowBG("Leaderboard/First", HexColor(0xF2B630)), RowBG("Leaderboard/Second", HexColor(0xAFC0CF)),
                        RowBG("Leaderboard/Third", HexColor(0xD38B4C)), RowBG("Leaderboard/Other", HexColor(0x3A4A6E)),
                        RowBG("Leaderboard/Player", HexColor(0x3FAE5A))};
    s.levelStatusIcons = {LevelStatus(0), LevelStatus(1), LevelStatus(2)};
    s.winLosePvpArrows = {PvpArrow(true), PvpArrow(false)};
    for (int i = 0; i < 4; ++i) s.gemShopIcon.push_back(GemOffer(i));
    // Booster lists are read with the enum's numeric value as the index, so this order has to
    // match the values of BoosterType.
    for (BoosterType t : {BoosterType::Thunder, BoosterType::Heal, BoosterType::Shield}) {
        s.boosterIcon.push_back(BoosterIcon(t));
        s.boosterIconBG.push_back(BoosterIconBG(t));
        s.boosterBG.push_back(BoosterBG(t));
    }
    return s;
}

}  // namespace SpriteArt

