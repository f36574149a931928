/*
 * Converts colours between floats and HTML text, and samples gradients by blending neighbouring
 * keys. Parsing drops all whitespace and lowers the case, then reads text starting with # as hex
 * digits and other text as a name from a fixed table.
 */
#include "platform/media/Color.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {

Color HexColor(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

bool ParseHtmlColor(const std::string& text, Color& out) {
    std::string s;
    // The casts matter: isspace and tolower are undefined for negative values, which a plain char
    // above 127 can be.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s.empty()) return false;
    if (s[0] == '#') {
        std::string h = s.substr(1);
        // Checked before any conversion, because stoul throws on text without digits.
        for (char c : h)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        auto hex = [&](size_t i, size_t n) { return std::stoul(h.substr(i, n), nullptr, 16); };
        if (h.size() == 3) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes
            // 255.
            out = {hex(0, 1) * 17 / 255.f, hex(1, 1) * 17 / 255.f, hex(2, 1) * 17 / 255.f, 1.f};
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            out = {hex(0, 2) / 255.f, hex(2, 2) / 255.f, hex(4, 2) / 255.f, h.size() == 8 ? hex(6, 2) / 255.f : 1.f};
            return true;
        }
        return false;
    }
    static const std::pair<const char*, uint32_t> names[] = {
        {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},   {"green", 0x00FF00},
        {"blue", 0x0000FF},  {"yellow", 0xFFEB04}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF},
        {"grey", 0x808080},  {"gray", 0x808080},   {"orange", 0xFFA500}};
    for (auto& [n, v] : names)
        if (s == n) {
            out = HexColor(v);
            return true;
        }
    return false;
}

std::string ToHtmlColor(const Color& c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, written as 80.
    auto b = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    char buf[16];
    if (c.a < 1.f) std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    else std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    return buf;
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// t is not clamped, so values outside 0..1 extrapolate.
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Colors::white;
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // Finds the first key at or after t, which needs keys sorted by time. With keys at 0, 0.5 and
    // 1, t = 0.75 stops at the third and blends halfway from the second.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return span <= 0.f ? b.color : Lerp(a.color, b.color, (t - a.time) / span);
        }
    }
    // A t that is NaN fails each comparison above and ends here.
    return keys.back().color;
}

Gradient Gradient::Constant(Color c) { return Gradient{{{0.f, c}}}; }
Gradient Gradient::TwoColor(Color from, Color to) { return Gradient{{{0.f, from}, {1.f, to}}}; }

}  // namespace platform
