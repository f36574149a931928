#pragma once
// A mediation SDK for rewarded videos. Every event handler is called on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AdInfo {
    std::string adNetwork;     // the network that served the ad
    std::string instanceName;  // the SDK's instance name of the ad
    std::string adUnit;        // "rewarded_video"
    std::optional<double> revenue;
    std::string ToString() const;
};

struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::optional<double> revenue;
};

struct AdPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

struct RewardedAdHandlers {
    std::function<void()> onInitCompleted;
    std::function<void(const std::optional<ImpressionData>&)> onImpressionData;
    std::function<void(const std::optional<AdInfo>&)> onAvailable;
    std::function<void(const AdPlacement&, const AdInfo&)> onRewarded;
    std::function<void(const AdInfo&)> onClosed;
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual void SetConsent(bool consent) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // Adds a set of handlers; every added set receives every event. The id removes it again.
    virtual int AddHandlers(RewardedAdHandlers handlers) = 0;
    virtual void RemoveHandlers(int id) = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace platform
