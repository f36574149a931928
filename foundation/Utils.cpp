/*
 * Turns numbers into short display text, handles angles and points, draws clamped Gaussian values,
 * packs integers into bytes, and clears or waits on scene objects. The helpers keep no changing
 * state between calls; the two tables below are constant. NumberToKMBWithDot scales its value and
 * leaves rounding to FormatUpToTwoDecimals, and the integer RandomGaussian floors a draw of the
 * double one. WaitAll starts its routines itself and passes their handles to WaitForEach.
 */
#include "foundation/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Tessera {

// Largest divisor first, because NumberToKMB takes the first entry that fits.
const std::vector<std::pair<int64_t, std::string>> Utils::abbreviations = {
    {1000000000000LL, "T"}, {1000000000LL, "B"}, {1000000LL, "M"}, {1000LL, "K"}};
// The index is the power of 1000; the clamp to 0..9 in NumberToKMBWithDot must match this length.
const std::vector<std::string> Utils::suffixes = {"", "K", "M", "B", "T", "AA", "BB", "CC", "DD", "EE"};

std::string Utils::NumberToKMB(int64_t number) {
    const float magnitude = std::fabs(static_cast<float>(number));
    for (const auto& [divisor, suffix] : abbreviations) {
        // 1234567 fails the M entry, which needs 10000000, and passes K, which needs 10000; the
        // division then truncates towards zero.
        if (static_cast<float>(divisor * 10) <= magnitude) return std::to_string(number / divisor) + suffix;
    }
    return std::to_string(number);
}

std::string Utils::FormatUpToTwoDecimals(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 15 significant digits, as the number format sees the value.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // buf: [-]d.dddddddddddddde[+-]xx
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    // 1234.565 prints as 1.23456500000000e+03, so pointPos is 4 and keep is 6: kept is 123456, the
    // next digit 5 makes it 123457, and the text is 1234.57.
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);  // 15 digits, value = 0.d1d2... * 10^(exponent+1)
    int pointPos = exponent + 1;                                // digits before the decimal point
    // Keep the digits up to two decimals; round half away from zero on the next one.
    int keep = pointPos + 2;
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        // When keep is 0 the first digit is the thousandths: 0.005 becomes 0.01. Below 0.001 keep
        // is negative and the result is 0.
        roundUp = keep == 0 && digits[0] >= '5';
        kept = "";
    } else if (keep >= static_cast<int>(digits.size())) {
        kept = digits;
    } else {
        kept = digits.substr(0, static_cast<size_t>(keep));
        roundUp = digits[static_cast<size_t>(keep)] >= '5';
    }
    // Work on a fixed-point integer text with exactly two decimals.
    std::string fixed;  // digits of value * 100, rounded
    if (keep <= 0) {
        fixed = roundUp ? "1" : "0";
    } else {
        fixed = kept;
        if (static_cast<int>(fixed.size()) < keep) fixed.append(static_cast<size_t>(keep) - fixed.size(), '0');
        if (roundUp) {
            int i = static_cast<int>(fixed.size()) - 1;
            while (i >= 0 && fixed[static_cast<size_t>(i)] == '9') fixed[static_cast<size_t>(i--)] = '0';
            // The carry ran through every digit: 9.999 keeps 999, which becomes 000 and then 1000,
            // giving 10.
            if (i < 0) fixed.insert(fixed.begin(), '1');
            else ++fixed[static_cast<size_t>(i)];
        }
    }
    // 0.05 arrives as the single digit 5; padding to 005 leaves one digit before the two decimals.
    if (fixed.size() < 3) fixed.insert(0, 3 - fixed.size(), '0');
    std::string integer = fixed.substr(0, fixed.size() - 2);
    std::string decimals = fixed.substr(fixed.size() - 2);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    std::string out = integer;
    if (!decimals.empty()) out += "." + decimals;
    if (negative && out != "0") out.insert(0, "-");
    return out;
}

std::string Utils::NumberToKMBWithDot(float n) {
    if (n <= 0.f) return "0";
    int k = 0;
    if (std::isfinite(n)) {
        // 1500 has exponent 3, so k is 1 and the text 1.5K. Small fractions give a negative k,
        // which the clamp lifts to 0. NaN and infinity skip this and get no suffix.
        k = static_cast<int>(std::floor(std::log10(static_cast<double>(n)))) / 3;
        k = std::clamp(k, 0, 9);
    }
    return FormatUpToTwoDecimals(static_cast<double>(n) / std::pow(10.0, k * 3)) + suffixes[static_cast<size_t>(k)];
}

void Utils::DestroyAllChildren(platform::Transform* transform) {
    if (!transform) return;
    std::vector<platform::Transform*> children = transform->children();
    for (platform::Transform* child : children) platform::Destroy(child->gameObject());
}

namespace {
// Takes the handles by value so that they live in the routine's own frame after WaitAll has
// returned. Waiting one after another is enough, as all of them are already running.
platform::Routine WaitForEach(std::vector<platform::RoutineHandle> handles) {
    for (const platform::RoutineHandle& h : handles) {
        if (h.IsRunning()) co_await platform::WaitRoutine(h);
    }
}
}  // namespace

// An ordinary function, not a coroutine: the routines start during this call, even before the
// returned routine is run.
platform::Routine Utils::WaitAll(platform::Component* component, std::vector<platform::Routine> routines) {
    std::vector<platform::RoutineHandle> handles;
    handles.reserve(routines.size());
    for (auto& r : routines) handles.push_back(component->StartRoutine(std::move(r)));
    return WaitForEach(std::move(handles));
}

glm::vec2 Utils::RotateVector2(glm::vec2 v, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Utils::Clamp0360(float angle) {
    // The subtraction leaves a value from above -360 up to 0: 370 gives 370 - 720 = -350, then 10,
    // while 360 gives 0.
    float result = angle - static_cast<float>(std::ceil(angle / 360.f)) * 360.f;
    if (result < 0.f) result += 360.f;
    return result;
}

bool Utils::Outside(glm::vec2 p, glm::vec2 bl, glm::vec2 tr) {
    return p.y > tr.y || p.x < bl.x || p.x > tr.x || p.y < bl.y;
}

double Utils::RandomGaussian(double min, double max, double stdDev, platform::Rng* rand) {
    if (min > max) throw std::invalid_argument("min must not be greater than max");
    std::optional<platform::Rng> fresh;
    if (!rand) fresh.emplace(platform::Rng::FreshlySeeded());
    platform::Rng& r = rand ? *rand : *fresh;
    const double u1 = r.NextDouble();
    const double u2 = r.NextDouble();
    // Taking 1 - u1 means a draw of exactly 0 yields log(1) = 0 instead of the infinite log(0).
    const double g = std::sqrt(-2.0 * std::log(1.0 - u1)) * std::sin(2.0 * M_PI * (1.0 - u2));
    const double v = min + (max - min) / 2.0 + g * stdDev;
    // A NaN spread (or an infinite one times a zero draw) gives NaN, which clamp passes
    // through and the integer form cannot convert: the middle of the range stands in.
    if (std::isnan(v)) return min + (max - min) / 2.0;
    return std::clamp(v, min, max);
}

int Utils::RandomGaussian(int minInclusive, int maxExclusive, double stdDev, platform::Rng* rand) {
    const double d = RandomGaussian(static_cast<double>(minInclusive), static_cast<double>(maxExclusive), stdDev, rand);
    // The clamped draw can equal maxExclusive: for 0 and 5 a draw of 5.0 must become 4.
    return std::min(static_cast<int>(std::floor(d)), maxExclusive - 1);
}

std::vector<uint8_t> Utils::GetBytes(int32_t i) {
    const auto u = static_cast<uint32_t>(i);
    return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
            static_cast<uint8_t>(u)};
}

int32_t Utils::GetInt(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) throw std::invalid_argument("GetInt needs at least 4 bytes");
    const uint32_t u = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    // Reverses the whole vector, so a second call reads another number: {0, 0, 1, 0} gives 256
    // first and 65536 next.
    std::reverse(bytes.begin(), bytes.end());
    return static_cast<int32_t>(u);
}

}  // namespace Tessera
