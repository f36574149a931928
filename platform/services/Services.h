#pragma once
// The service backends the game talks to, one slot per service. The game executable
// installs the desktop backends (DesktopServices.h); tests install what they need. An
// empty slot is a service that is not there: remote reads give their defaults, events
// go nowhere, no video is ever ready, consent is not required, nothing is scheduled.
#include <memory>

#include "platform/services/IAnalytics.h"
#include "platform/services/IConsent.h"
#include "platform/services/INotifications.h"
#include "platform/services/IRemoteConfig.h"
#include "platform/services/IRewardedAds.h"

namespace platform {

class Services {
public:
    static IRemoteConfig* RemoteConfig();
    static IAnalytics* Analytics();
    static IRewardedAds* RewardedAds();
    static IConsent* Consent();
    static INotifications* Notifications();

    static void SetRemoteConfig(std::unique_ptr<IRemoteConfig> backend);
    static void SetAnalytics(std::unique_ptr<IAnalytics> backend);
    static void SetRewardedAds(std::unique_ptr<IRewardedAds> backend);
    static void SetConsent(std::unique_ptr<IConsent> backend);
    static void SetNotifications(std::unique_ptr<INotifications> backend);
    // Empties every slot (the backends are destroyed, their threads joined).
    static void Reset();
};

}  // namespace platform
