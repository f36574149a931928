#pragma once
// Installs the desktop backends of every service into platform::Services, from the
// game's launch settings, and arms the crash reporter (CrashReporter.h).
#include <string>

namespace platform {

enum class AdsMode { Normal, Unavailable, Instant };

struct DesktopServiceSettings {
    std::string remoteConfig;      // http(s) URL or file path; empty: defaults only
    std::string collectorUrl;      // analytics batches are also posted here; empty: local store only
    AdsMode ads = AdsMode::Normal;
    std::string consentError;      // "", "update", "load" or "show": that consent step fails
    std::string openedByReminder;  // id of the reminder that opened the game; empty: a normal launch
};

void InstallDesktopServices(const DesktopServiceSettings& settings);

}  // namespace platform
