/*
 * Holds the process's service backends in one set of owning slots, which the setters fill, the
 * getters lend out and Reset empties.
 */
#include "platform/services/Services.h"

namespace platform {

namespace {
struct Slots {
    std::unique_ptr<IRemoteConfig> remoteConfig;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IRewardedAds> rewardedAds;
    std::unique_ptr<IConsent> consent;
    std::unique_ptr<INotifications> notifications;
};
// Built on first call, so it is ready even for code that runs during static initialisation.
Slots& S() {
    static Slots s;
    return s;
}
}  // namespace

// The getters return null for an empty slot; the pointer is borrowed and ends when its slot is
// replaced or reset.
IRemoteConfig* Services::RemoteConfig() { return S().remoteConfig.get(); }
IAnalytics* Services::Analytics() { return S().analytics.get(); }
IRewardedAds* Services::RewardedAds() { return S().rewardedAds.get(); }
IConsent* Services::Consent() { return S().consent.get(); }
INotifications* Services::Notifications() { return S().notifications.get(); }

// Installing a backend destroys the one before it.
void Services::SetRemoteConfig(std::unique_ptr<IRemoteConfig> b) { S().remoteConfig = std::move(b); }
void Services::SetAnalytics(std::unique_ptr<IAnalytics> b) { S().analytics = std::move(b); }
void Services::SetRewardedAds(std::unique_ptr<IRewardedAds> b) { S().rewardedAds = std::move(b); }
void Services::SetConsent(std::unique_ptr<IConsent> b) { S().consent = std::move(b); }
void Services::SetNotifications(std::unique_ptr<INotifications> b) { S().notifications = std::move(b); }

// Goes through the slots in reverse of their declaration, the same order in which the destructor
// of Slots would.
void Services::Reset() {
    S().notifications.reset();
    S().consent.reset();
    S().rewardedAds.reset();
    S().analytics.reset();
    S().remoteConfig.reset();
}

}  // namespace platform
