/*
 * Builds the opening colour tag once per Colorize, so that operator% only has to join prefix, text
 * and Suffix. The named constants are ready-made tags, some built from colour values and some from
 * hex text.
 */
#include "ui/Colorize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Clamping first keeps the result in 0..255, which prints as exactly two hex digits; Yellow's
// green, 0.92156863, gives 235, or EB.
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

Colorize::Colorize(const platform::Color& color) {
    // Six digits and the closing zero fit; alpha is left out of the tag.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b));
    _prefix = std::string("<color=#") + hex + ">";
}

Colorize::Colorize(const std::string& text) : _prefix("<color=" + text + ">") {}

const Colorize Colorize::Red{platform::Color(1.f, 0.f, 0.f, 1.f)};
const Colorize Colorize::Yellow{platform::Color(1.f, 0.92156863f, 0.015686275f, 1.f)};
const Colorize Colorize::Green{platform::Color(0.f, 1.f, 0.f, 1.f)};
const Colorize Colorize::Blue{platform::Color(0.f, 0.f, 1.f, 1.f)};
const Colorize Colorize::Cyan{platform::Color(0.f, 1.f, 1.f, 1.f)};
const Colorize Colorize::Magenta{platform::Color(1.f, 0.f, 1.f, 1.f)};
const Colorize Colorize::Orange{std::string("#FFA500")};
const Colorize Colorize::Olive{std::string("#808000")};
const Colorize Colorize::Purple{std::string("#800080")};
const Colorize Colorize::DarkRed{std::string("#8B0000")};
const Colorize Colorize::DarkGreen{std::string("#006400")};
const Colorize Colorize::DarkOrange{std::string("#FF8C00")};
const Colorize Colorize::Gold{std::string("#FFD700")};

std::string operator%(const std::string& text, const Colorize& colorize) { return colorize.prefix() + text + Colorize::Suffix; }
