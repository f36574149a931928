#pragma once
// Small helpers: counter formatting, random picks, list and transform helpers, angles,
// Gaussian draws, big-endian integers; the network clock and the IP location.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "foundation/DateTime.h"
#include "foundation/EnumResource.h"
#include "foundation/IpAndLocationData.h"
#include "foundation/NetworkSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace Tessera {

class Utils {
public:
    // (divisor, suffix) in the order they are tried.
    static const std::vector<std::pair<int64_t, std::string>> abbreviations;
    static const std::vector<std::string> suffixes;

    // Counter text with at least two digits before the suffix: 9999 -> "9999", 10000 -> "10K",
    // 1234567 -> "1234K", -25000 -> "-25K". Thresholds are compared in single precision.
    static std::string NumberToKMB(int64_t number);
    // Up to two decimals and a thousands suffix: 1500 -> "1.5K", 0.5 -> "0.5", n <= 0 -> "0".
    static std::string NumberToKMBWithDot(float n);
    // The "0.##" number format: at most two decimals, rounded half away from zero on the
    // value's 15 significant digits, trailing zeros and point dropped.
    static std::string FormatUpToTwoDecimals(double value);

    // A uniformly chosen element; std::out_of_range for an empty list.
    template <class T> static T& GetRandom(std::vector<T>& list) {
        return list.at(static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size()))));
    }
    template <class T> static const T& GetRandom(const std::vector<T>& list) {
        return list.at(static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size()))));
    }
    // A uniformly chosen value of the enumeration (declared with TESSERA_ENUM_VALUES).
    template <class TEnum> static TEnum GetRandom() {
        const auto& values = EnumValues<TEnum>();
        return values.at(static_cast<size_t>(platform::Random::Range(0, static_cast<int>(values.size()))));
    }

    template <class T> static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }
    template <class T> static bool IsNullOrEmpty(const std::vector<T>& list) { return list.empty(); }

    // Destroys every child object of the node (at the end of the frame).
    static void DestroyAllChildren(platform::Transform* transform);

    // Drops entries beyond size, or appends copies of element up to size.
    // std::out_of_range for a negative size.
    template <class T> static void Resize(std::vector<T>& list, int size, const T& element = T()) {
        if (size < 0) throw std::out_of_range("size must not be negative");
        const size_t n = static_cast<size_t>(size);
        if (n < list.size()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
        } else if (n > list.size()) {
            if (n > list.capacity()) list.reserve(n);
            list.insert(list.end(), n - list.size(), element);
        }
    }

    // Starts every routine on component now; the returned routine ends when all have ended.
    static platform::Routine WaitAll(platform::Component* component, std::vector<platform::Routine> routines);

    // v turned counter-clockwise by degrees.
    static glm::vec2 RotateVector2(glm::vec2 v, float degrees);
    // The angle folded into [0, 360).
    static float Clamp0360(float angle);
    // True when the point lies above, left of, right of or below the rectangle (edges are inside).
    static bool Outside(glm::vec2 point, glm::vec2 bottomLeft, glm::vec2 topRight);

    // Normal draw around the middle of [min, max], clamped to it (Box-Muller). A freshly seeded
    // generator is used when rand is null. std::invalid_argument when min > max.
    static double RandomGaussian(double min, double max, double stdDev = 2.0, platform::Rng* rand = nullptr);
    // Integer form: floor of the double form over [minInclusive, maxExclusive], at most maxExclusive - 1.
    static int RandomGaussian(int minInclusive, int maxExclusive, double stdDev = 1.0, platform::Rng* rand = nullptr);

    // The 4 bytes of i, most significant first.
    static std::vector<uint8_t> GetBytes(int32_t i);
    // The integer stored most significant first in the first 4 bytes; reverses the array in
    // place as a side effect. std::invalid_argument for fewer than 4 bytes.
    static int32_t GetInt(std::vector<uint8_t>& bytes);

    // ---- Network reads (routines to run on a scene component; a frame never waits) ----

    // Addresses, timeouts and trust for the reads below (build defaults until changed).
    static NetworkSettings& Network();
    static const std::string& TIME_HOST() { return Network().timeHost; }
    // The geolocation URL: LOCATION_HOST's origin + "/json?fields=...&lang=en".
    static std::string LOCATION_HOST();

    // The last network time, as a UTC instant; MinValue before the first read and after a failure.
    static DateTime internetTimeResult;
    // The last successful geolocation answer; none until one arrives.
    static std::optional<IpAndLocationData> ipAndLocationResult;

    // Reads the Date header of a response from TIME_HOST on a worker thread (the certificate
    // checked against the system's store) into internetTimeResult. Any failure leaves
    // MinValue and logs the exception when the routine picks the result up.
    static platform::Routine GetTimeFromInternet();
    // Asks LOCATION_HOST for the public address and location. The body is logged; an answer
    // whose status is "success" becomes ipAndLocationResult (ip = query); anything else logs
    // "GetLocation error" + body, a failed request its error text. Stopping the routine
    // stops the request.
    static platform::Routine GetIpAndLocation();

    // Parses exactly "ddd, dd MMM yyyy HH:mm:ss 'GMT'" (English names, 24-hour clock, the
    // day name matching the date) as UTC; std::invalid_argument for anything else.
    static DateTime ParseHttpDate(const std::string& text);
    // The wall-clock time of the device's time zone at that UTC instant (for showing it).
    static DateTime ToLocalTime(DateTime utc);
};

}  // namespace Tessera
