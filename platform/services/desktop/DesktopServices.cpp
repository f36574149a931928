/*
 * Builds the desktop implementation of each service from the launch settings and hands its
 * ownership to the Services registry, after installing the crash reporter.
 */
#include "platform/services/desktop/DesktopServices.h"

#include <memory>

#include "platform/services/Services.h"
#include "platform/core/Files.h"
#include "platform/services/desktop/CrashReporter.h"
#include "platform/services/desktop/DesktopConsent.h"
#include "platform/services/desktop/DesktopNotifications.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "platform/services/desktop/EventStore.h"

namespace platform {

void InstallDesktopServices(const DesktopServiceSettings& settings) {
    // Installed before any backend is built, so a crash during the rest of this setup is already
    // covered.
    CrashReporter::Install(Files::DataDir());
    // The last fetched configuration is active from the start; this run's fetch refreshes it.
    Services::SetRemoteConfig(std::make_unique<DesktopRemoteConfig>(settings.remoteConfig, HttpOptions{},
                                                                    Files::DataPath(DesktopRemoteConfig::CACHE_FILE)));
    // Only the URL comes from the settings; batch size, flush time and queue limit keep the
    // defaults of CollectorOptions.
    CollectorOptions collector;
    collector.url = settings.collectorUrl;
    // The empty folder name selects "analytics" in the data folder. With an empty URL the store
    // starts no posting thread.
    Services::SetAnalytics(std::make_unique<EventStore>("", collector));
    Services::SetRewardedAds(std::make_unique<DesktopRewardedAds>(settings.ads, AdCatalog::LoadDefault()));
    Services::SetConsent(std::make_unique<DesktopConsent>(DesktopConsent::LoadDefaultRegions(), settings.consentError));
    Services::SetNotifications(std::make_unique<DesktopNotifications>(settings.openedByReminder));
}

}  // namespace platform
