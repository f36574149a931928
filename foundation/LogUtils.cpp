/*
 * Wraps each message in a colour tag and passes it to the platform log at info, warning or error
 * level.
 */
#include "foundation/LogUtils.h"

#include "platform/core/Log.h"

namespace Tessera {

// Both strings go in verbatim; an empty color still yields the tag pair.
std::string LogUtils::GetTextWithColor(const std::string& text, const std::string& color) {
    return "<color=" + color + ">" + text + "</color>";
}
void LogUtils::Log(const std::string& msg, const std::string& color) { platform::Log::Info(GetTextWithColor(msg, color)); }
void LogUtils::LogWarning(const std::string& msg, const std::string& color) {
    platform::Log::Warning(GetTextWithColor(msg, color));
}
void LogUtils::LogError(const std::string& msg, const std::string& color) {
    platform::Log::Error(GetTextWithColor(msg, color));
}

}  // namespace Tessera
