#pragma once
// Coloured log lines: "<color=" + color + ">" + msg + "</color>".
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Tessera {

class LogUtils {
public:
    static constexpr const char* defaultColor = "#03A9F4";

    static void Log(const std::string& msg, const std::string& color = defaultColor);
    static void LogWarning(const std::string& msg, const std::string& color = defaultColor);
    static void LogError(const std::string& msg, const std::string& color = defaultColor);
    static std::string GetTextWithColor(const std::string& text, const std::string& color);

    // "null" for a missing sequence, else every element joined by ", ".
    template <class Range> static std::string GetString(const Range* input) {
        if (!input) return "null";
        std::ostringstream out;
        bool first = true;
        for (const auto& e : *input) {
            if (!first) out << ", ";
            first = false;
            out << e;
        }
        return out.str();
    }
    template <class Range> static std::string GetString(const Range& input) { return GetString(&input); }

    // A debugging aid; does nothing in the game build.
    static void DrawPolyLine(const std::vector<glm::vec3>& /*points*/, const std::string& /*color*/, float /*duration*/) {}
};

}  // namespace Tessera
