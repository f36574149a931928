#include "platform/services/desktop/DesktopServices.h"

#include <memory>

#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/EventStore.h"

namespace platform {

void InstallDesktopServices(const DesktopServiceSettings& settings) {
    Services::SetRemoteConfig(std::make_unique<DesktopRemoteConfig>(settings.remoteConfig));
    CollectorOptions collector;
    collector.url = settings.collectorUrl;
    Services::SetAnalytics(std::make_unique<EventStore>("", collector));
}

}  // namespace platform
