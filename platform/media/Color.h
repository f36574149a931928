#pragma once
// Colours (RGBA, 0..1, not premultiplied) and colour gradients.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

using Color = glm::vec4;

namespace Colors {
inline const Color white{1, 1, 1, 1};
inline const Color black{0, 0, 0, 1};
inline const Color clear{0, 0, 0, 0};
inline const Color red{1, 0, 0, 1};
inline const Color green{0, 1, 0, 1};
inline const Color blue{0, 0, 1, 1};
inline const Color yellow{1, 0.92f, 0.016f, 1};
inline const Color cyan{0, 1, 1, 1};
inline const Color magenta{1, 0, 1, 1};
inline const Color grey{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

// 0xRRGGBB with an alpha.
Color HexColor(uint32_t rgb, float alpha = 1.f);
// "#RRGGBB", "#RRGGBBAA", "#RGB" or a name (white, black, red, green, blue, yellow, cyan,
// magenta, grey, gray, orange). False (and `out` untouched) when the text is no colour.
bool ParseHtmlColor(const std::string& text, Color& out);
// "#RRGGBB" (and "AA" when alpha < 1).
std::string ToHtmlColor(const Color& c);
Color WithAlpha(Color c, float alpha);
Color Lerp(const Color& a, const Color& b, float t);

// Colour and alpha over 0..1; keys are sorted by time, between keys colours blend linearly.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const;  // white when there is no key
    static Gradient Constant(Color c);
    static Gradient TwoColor(Color from, Color to);
};

}  // namespace platform
