#pragma once
// Facts about the device: a stable identifier and the locale.
#include <string>

namespace platform {

class Device {
public:
    // The marker the platform returns when it has no identifier.
    static constexpr const char* kNoIdentifier = "n/a";
    // Stable per machine and user (the machine id mixed with the user id); kNoIdentifier when unknown.
    static std::string UniqueIdentifier();
    // Overrides for tests and tools; an empty text restores the real value.
    static void SetUniqueIdentifierOverride(const std::string& id);
    // Two-letter upper-case country code of the locale ("US" when the locale names none).
    static std::string CountryCode();
    // English display name of that country ("United States").
    static std::string CountryDisplayName();
    static void SetLocaleOverride(const std::string& locale);  // e.g. "de_DE.UTF-8"
};

}  // namespace platform
