#pragma once
// Rich-text colour tags for developer log lines: "text" % Colorize::Red gives
// "<color=#FF0000>text</color>".
#include <string>

#include "platform/media/Color.h"

class Colorize {
public:
    static constexpr const char* Suffix = "</color>";

    // From a colour: "<color=#" + six upper-case hex digits of red, green and blue + ">".
    explicit Colorize(const platform::Color& color);
    // From a text: "<color=" + text + ">".
    explicit Colorize(const std::string& text);

    const std::string& prefix() const { return _prefix; }

    static const Colorize Red, Yellow, Green, Blue, Cyan, Magenta;
    static const Colorize Orange, Olive, Purple, DarkRed, DarkGreen, DarkOrange, Gold;

private:
    std::string _prefix;
};

std::string operator%(const std::string& text, const Colorize& colorize);
