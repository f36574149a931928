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
float Cover(float d) { return Clamp01(0.5f - d); }
float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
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
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Color Over(Color dst, Color src) {
    float a = src.a + dst.a * (1.f - src.a);
    if (a <= 0.f) return Colors::clear;
    glm::vec3 rgb = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.f - src.a)) / a;
    return {rgb, a};
}
Color Shade(Color c, float k) { return {glm::clamp(glm::vec3(c) * k, 0.f, 1.f), c.a}; }
Color Cov(Color c, float cover) { return {glm::vec3(c), c.a * cover}; }

// A canvas with layers painted by distance functions.
class Painter {
public:
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Colors::clear) {}
    template <class F> void Fill(Color c, F distance) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float cover = Cover(distance(glm::vec2(x + 0.5f, y + 0.5f)));
                if (cover > 0.f) At(x, y) = Over(At(x, y), Cov(c, cover));
            }
    }
    // A shape with a darker outline of `outline` pixels and a lighter top half.
    template <class F> void Badge(Color c, float outline, F distance) {
        Fill(Shade(c, 0.55f), [&](glm::vec2 p) { return distance(p) - outline; });
        Fill(c, distance);
        Fill(Cov(Colors::white, 0.18f), [&](glm::vec2 p) { return std::max(distance(p) + outline * 0.5f, p.y - h_ * 0.5f); });
    }
    SpritePtr Make(const std::string& name, glm::vec4 border = glm::vec4(0.f)) const {
        ImageData img(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) img.SetPixel(x, y, px_[static_cast<size_t>(y * w_ + x)]);
        return SpriteAtlas::Add(name, img, border);
    }
    float w() const { return static_cast<float>(w_); }
    float h() const { return static_cast<float>(h_); }

private:
    Color& At(int x, int y) { return px_[static_cast<size_t>(y * w_ + x)]; }
    int w_, h_;
    std::vector<Color> px_;
};

// ---- shapes on a 128 x 128 icon (scaled by s = size / 128) ----

constexpr int ICON = 128;

std::vector<glm::vec2> Bolt() { return {{70, 6}, {26, 72}, {58, 72}, {46, 122}, {102, 48}, {68, 48}, {86, 6}}; }
std::vector<glm::vec2> ShieldShape() { return {{64, 8}, {112, 24}, {106, 78}, {64, 120}, {22, 78}, {16, 24}}; }
std::vector<glm::vec2> Gem(glm::vec2 at, float r) {
    return {at + glm::vec2(-r, -0.35f * r), at + glm::vec2(-0.5f * r, -r), at + glm::vec2(0.5f * r, -r),
            at + glm::vec2(r, -0.35f * r), at + glm::vec2(0.f, r)};
}
std::vector<glm::vec2> Arrow(bool up) {
    std::vector<glm::vec2> a = {{64, 10}, {116, 66}, {84, 66}, {84, 118}, {44, 118}, {44, 66}, {12, 66}};
    if (!up)
        for (auto& p : a) p.y = 128.f - p.y;
    return a;
}

SpritePtr BoosterIcon(BoosterType type) {
    Painter p(ICON, ICON);
    switch (type) {
        case BoosterType::Thunder:
            p.Badge(UIStyle::gold, 5.f, [](glm::vec2 q) { return SdPolygon(q, Bolt()); });
            break;
        case BoosterType::Heal:
            p.Badge(HexColor(0x4CC85A), 5.f, [](glm::vec2 q) {
                return std::min(SdRoundBox(q, {64, 64}, {18, 50}, 8), SdRoundBox(q, {64, 64}, {50, 18}, 8));
            });
            break;
        case BoosterType::Shield:
            p.Badge(HexColor(0x3FA9F5), 5.f, [](glm::vec2 q) { return SdPolygon(q, ShieldShape()); });
            p.Fill(Cov(Colors::white, 0.8f), [](glm::vec2 q) { return SdSegment(q, {64, 30}, {64, 96}, 5); });
            break;
    }
    return p.Make("Booster/Icon" + std::to_string(static_cast<int>(type)));
}

Color BoosterColor(BoosterType type) {
    switch (type) {
        case BoosterType::Thunder: return HexColor(0x7B4FD6);
        case BoosterType::Heal: return HexColor(0x2F9E5B);
        case BoosterType::Shield: return HexColor(0x2F6FD6);
    }
    return Colors::white;
}

SpritePtr BoosterIconBG(BoosterType type) {
    Painter p(ICON, ICON);
    p.Badge(BoosterColor(type), 6.f, [](glm::vec2 q) { return SdRoundBox(q, {64, 64}, {54, 54}, 24); });
    return p.Make("Booster/IconBG" + std::to_string(static_cast<int>(type)));
}

// A wide panel in the booster's colour, lighter at the top (shop rows and cards).
SpritePtr BoosterBG(BoosterType type) {
    Painter p(256, 128);
    const Color c = BoosterColor(type);
    p.Fill(Shade(c, 0.6f), [](glm::vec2 q) { return SdRoundBox(q, {128, 66}, {124, 60}, 28); });
    p.Fill(c, [](glm::vec2 q) { return SdRoundBox(q, {128, 60}, {122, 56}, 26); });
    p.Fill(Cov(Colors::white, 0.15f), [](glm::vec2 q) { return std::max(SdRoundBox(q, {128, 60}, {122, 56}, 26), q.y - 60.f); });
    return p.Make("Booster/BG" + std::to_string(static_cast<int>(type)), glm::vec4(32.f));
}

// A leaderboard row: rounded, with a darker bottom edge; nine-sliced.
SpritePtr RowBG(const std::string& name, Color c) {
    Painter p(128, 96);
    p.Fill(Shade(c, 0.62f), [](glm::vec2 q) { return SdRoundBox(q, {64, 50}, {62, 44}, 24); });
    p.Fill(c, [](glm::vec2 q) { return SdRoundBox(q, {64, 44}, {62, 42}, 24); });
    p.Fill(Cov(Colors::white, 0.16f), [](glm::vec2 q) { return std::max(SdRoundBox(q, {64, 44}, {60, 40}, 22), q.y - 40.f); });
    return p.Make(name, glm::vec4(30.f));
}

SpritePtr ButtonFace(const std::string& name, Color c) {
    Painter p(128, 128);
    p.Fill(Shade(c, 0.6f), [](glm::vec2 q) { return SdRoundBox(q, {64, 68}, {62, 58}, 30); });
    p.Fill(c, [](glm::vec2 q) { return SdRoundBox(q, {64, 60}, {62, 56}, 30); });
    p.Fill(Cov(Colors::white, 0.2f), [](glm::vec2 q) { return std::max(SdRoundBox(q, {64, 60}, {58, 52}, 26), q.y - 52.f); });
    return p.Make(name, glm::vec4(34.f, 40.f, 34.f, 34.f));
}

// Campaign level status: 0 locked, 1 current, 2 cleared.
SpritePtr LevelStatus(int status) {
    Painter p(ICON, ICON);
    const Color ring[] = {HexColor(0x8C93A3), UIStyle::gold, UIStyle::go};
    p.Badge(ring[status], 6.f, [](glm::vec2 q) { return SdCircle(q, {64, 64}, 56); });
    const Color ink = Colors::white;
    if (status == 0) {
        p.Fill(ink, [](glm::vec2 q) { return SdRoundBox(q, {64, 78}, {28, 22}, 6); });
        p.Fill(ink, [](glm::vec2 q) { return std::max(std::abs(SdCircle(q, {64, 56}, 18)) - 6.f, q.y - 62.f); });
        p.Fill(Shade(ring[0], 0.55f), [](glm::vec2 q) { return SdCircle(q, {64, 76}, 6); });
    } else if (status == 1) {
        std::vector<glm::vec2> star;
        for (int i = 0; i < 10; ++i) {
            float a = 3.14159265f * (static_cast<float>(i) / 5.f) - 1.5707963f;
            float r = i % 2 == 0 ? 40.f : 17.f;
            star.push_back({64.f + r * std::cos(a), 66.f + r * std::sin(a)});
        }
        p.Fill(ink, [&](glm::vec2 q) { return SdPolygon(q, star); });
    } else {
        p.Fill(ink, [](glm::vec2 q) { return std::min(SdSegment(q, {38, 66}, {56, 86}, 9), SdSegment(q, {56, 86}, {92, 44}, 9)); });
    }
    return p.Make("LevelStatus/" + std::to_string(status));
}

SpritePtr PvpArrow(bool win) {
    Painter p(ICON, ICON);
    const std::vector<glm::vec2> shape = Arrow(win);
    p.Badge(win ? UIStyle::go : UIStyle::warning, 5.f, [&](glm::vec2 q) { return SdPolygon(q, shape); });
    return p.Make(win ? "Pvp/ArrowUp" : "Pvp/ArrowDown");
}

// Gem shop offers, from a single gem to a heap.
SpritePtr GemOffer(int index) {
    Painter p(ICON, ICON);
    struct G { glm::vec2 at; float r; };
    const std::vector<std::vector<G>> heaps = {
        {{{64, 66}, 40}},
        {{{46, 74}, 30}, {{82, 60}, 30}},
        {{{38, 82}, 26}, {{90, 82}, 26}, {{64, 54}, 30}},
        {{{30, 90}, 22}, {{64, 92}, 24}, {{98, 90}, 22}, {{46, 58}, 24}, {{82, 56}, 26}},
    };
    const auto& heap = heaps[static_cast<size_t>(std::min(index, 3))];
    for (const G& g : heap) {
        std::vector<glm::vec2> poly = Gem(g.at, g.r);
        p.Badge(UIStyle::gem, 4.f, [&](glm::vec2 q) { return SdPolygon(q, poly); });
        p.Fill(Cov(Colors::white, 0.55f), [&](glm::vec2 q) {
            return SdSegment(q, g.at + glm::vec2(-0.5f * g.r, -0.5f * g.r), g.at + glm::vec2(-0.15f * g.r, -0.75f * g.r), g.r * 0.08f);
        });
    }
    return p.Make("GemShop/" + std::to_string(index));
}

}  // namespace

namespace SpriteArt {

SpritePtr Gear() {
    Painter p(ICON, ICON);
    const glm::vec2 c{64, 64};
    auto gear = [c](glm::vec2 q) {
        glm::vec2 d = q - c;
        float a = std::atan2(d.y, d.x);
        // Eight teeth: the radius steps between 40 and 54 with rounded flanks.
        float tooth = std::cos(a * 8.f);
        float r = 44.f + 9.f * std::clamp(tooth * 2.2f, -1.f, 1.f);
        return std::max(glm::length(d) - r, 22.f - glm::length(d));
    };
    p.Fill(Shade(Colors::white, 0.62f), [&](glm::vec2 q) { return gear(q - glm::vec2(0, 4)); });
    p.Fill(Colors::white, gear);
    return p.Make("Icons/Gear");
}

SpritePtr BattleEmblem() {
    constexpr int SIZE = 256;
    Painter p(SIZE, SIZE);
    const glm::vec2 c{128, 128};
    // A red round badge with a gold rim, and two crossed swords over it.
    p.Fill(Shade(UIStyle::gold, 0.6f), [&](glm::vec2 q) { return SdCircle(q, c + glm::vec2(0, 6), 118.f); });
    p.Fill(UIStyle::gold, [&](glm::vec2 q) { return SdCircle(q, c, 118.f); });
    p.Badge(HexColor(0xC8322B), 6.f, [&](glm::vec2 q) { return SdCircle(q, c, 96.f); });
    const Color blade = HexColor(0xE8EEF5), edge = HexColor(0x8796A8), hilt = HexColor(0x6B3E1E);
    for (float side : {-1.f, 1.f}) {
        // Tip at the top corner, pommel at the opposite bottom corner.
        const glm::vec2 tip = c + glm::vec2(side * 72.f, -72.f);
        const glm::vec2 guard = c + glm::vec2(-side * 38.f, 38.f);
        const glm::vec2 pommel = c + glm::vec2(-side * 70.f, 70.f);
        const glm::vec2 across = glm::normalize(glm::vec2(1.f, side)) * 30.f;
        p.Fill(edge, [&](glm::vec2 q) { return SdSegment(q, tip, guard, 14.f); });
        p.Fill(blade, [&](glm::vec2 q) { return SdSegment(q, tip, guard, 10.f); });
        p.Fill(hilt, [&](glm::vec2 q) { return SdSegment(q, guard, pommel, 9.f); });
        p.Fill(UIStyle::gold, [&](glm::vec2 q) { return SdSegment(q, guard - across, guard + across, 8.f); });
        p.Fill(UIStyle::gold, [&](glm::vec2 q) { return SdCircle(q, pommel, 12.f); });
    }
    return p.Make("Pvp/BattleEmblem");
}

SpritePtr DrawCrown() {
    Painter p(ICON, ICON);
    const std::vector<glm::vec2> crown = {{14, 44}, {40, 70}, {64, 26}, {88, 70}, {114, 44}, {104, 104}, {24, 104}};
    p.Badge(UIStyle::gold, 6.f, [&](glm::vec2 q) { return SdPolygon(q, crown); });
    p.Fill(Shade(UIStyle::gold, 0.7f), [](glm::vec2 q) { return SdRoundBox(q, {64, 98}, {40, 5}, 3); });
    for (glm::vec2 tip : {glm::vec2(14, 40), glm::vec2(64, 22), glm::vec2(114, 40)})
        p.Badge(HexColor(0xE8453C), 3.f, [tip](glm::vec2 q) { return SdCircle(q, tip, 9); });
    return p.Make("Icons/Crown");
}

// Drawn once per process, like the engine's own icons: every leaderboard row shows it.
SpritePtr Crown() {
    static const SpritePtr crown = DrawCrown();
    return crown;
}

GameSprite DrawGameSprite() {
    GameSprite s;
    s.buttonSprites = {ButtonFace("Button/Green", UIStyle::go), ButtonFace("Button/Gold", UIStyle::gold),
                       ButtonFace("Button/Blue", HexColor(0x3F8CF5)), ButtonFace("Button/Red", UIStyle::warning)};
    s.leaderboardBGs = {RowBG("Leaderboard/First", HexColor(0xF2B630)), RowBG("Leaderboard/Second", HexColor(0xAFC0CF)),
                        RowBG("Leaderboard/Third", HexColor(0xD38B4C)), RowBG("Leaderboard/Other", HexColor(0x3A4A6E)),
                        RowBG("Leaderboard/Player", HexColor(0x3FAE5A))};
    s.levelStatusIcons = {LevelStatus(0), LevelStatus(1), LevelStatus(2)};
    s.winLosePvpArrows = {PvpArrow(true), PvpArrow(false)};
    for (int i = 0; i < 4; ++i) s.gemShopIcon.push_back(GemOffer(i));
    for (BoosterType t : {BoosterType::Thunder, BoosterType::Heal, BoosterType::Shield}) {
        s.boosterIcon.push_back(BoosterIcon(t));
        s.boosterIconBG.push_back(BoosterIconBG(t));
        s.boosterBG.push_back(BoosterBG(t));
    }
    return s;
}

}  // namespace SpriteArt

