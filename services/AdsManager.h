#pragma once
// Rewarded videos: the only ads the game shows, and only when the player asks for one.
//
//   if (!AdsManager::I()->ShowRewardedAd([] { GrantBooster(); }, "BuyBooster", {}))
//       UIManager::I()->ShowToast("REWARD VIDEO NOT AVAILABLE");
//
// The reward callback runs on the main thread one frame after the ad service reports the
// reward, before the watched-video count is raised and "ads_completed" is logged. At most
// one request is pending; a new request replaces it. A video closed early grants nothing.
#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/services/AnalyticsParameter.h"
#include "platform/services/IRewardedAds.h"

class AdsManager : public Tessera::Singleton<AdsManager> {
public:
    // The application key of the mediation SDK and the name it reports impressions under.
    static constexpr const char* SDK_KEY = "squadmerge-desktop-7f3a";
    static constexpr const char* AD_PLATFORM = "LocalMediation";
    static constexpr const char* REWARDED_AD_UNIT = "rewarded_video";

    static inline std::function<void()> onRewardComplete;
    static inline platform::AnalyticsParameters rewardLogData;
    std::string rewardWhy;

    // The player record's level.
    int Level() const;
    bool IsRewardedAdReady() const;

    // True when a video is being shown; false (keeping nothing) when none is ready.
    bool ShowRewardedAd(std::function<void()> onComplete, const std::string& why,
                        platform::AnalyticsParameters additionalLogData = {});
    // Starts the mediation SDK for rewarded videos. A second call on the same manager (the
    // consent popup calls it after the answer) only logs: the handlers stay registered once
    // and the SDK is not started again.
    void Init();
    void InitializeRewardedAds();
    void LogRewardRevenue(const platform::AdInfo& adInfo);
    // The app was paused or resumed (platform::AppPause): passed on to the SDK.
    void OnApplicationPause(bool paused);
    bool Initialized() const { return initialized_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnInitCompleted();
    void OnImpressionData(const std::optional<platform::ImpressionData>& data);
    void OnAvailable(const std::optional<platform::AdInfo>& info);
    void OnRewarded(const platform::AdPlacement& placement, const platform::AdInfo& info);
    void OnClosed(const platform::AdInfo& info);
    platform::Routine CompleteReward(platform::AdInfo adInfo);

    bool initialized_ = false;
    int handlersId_ = 0;
    int pauseListener_ = 0;
};
