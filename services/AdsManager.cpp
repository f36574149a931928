/*
 * Connects the game to the rewarded-video SDK and pays out rewards. Start hooks the app's pause
 * signal, registers the event handlers through Init and starts the SDK. ShowRewardedAd then stores
 * one request, and the SDK's reward event starts CompleteReward, which works through it over
 * several frames. The callback and the log parameters are static and so shared by all instances,
 * while the reason text belongs to the instance.
 */
#include "services/AdsManager.h"

#include "platform/core/AppPause.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "progression/UserData.h"
#include "services/BrambleUMP.h"
#include "services/ServicesManager.h"

using platform::Log;

int AdsManager::Level() const { return UserData::Cache()->level; }

// False as well when there is no service, which is why ShowRewardedAd can use the service without
// a null test of its own.
bool AdsManager::IsRewardedAdReady() const {
    platform::IRewardedAds* sdk = platform::Services::RewardedAds();
    return sdk && sdk->IsRewardedVideoAvailable();
}

bool AdsManager::ShowRewardedAd(std::function<void()> onComplete, const std::string& why,
                                platform::AnalyticsParameters additionalLogData) {
    // The earlier request is dropped before readiness is checked, so a call that returns false
    // also cancels a reward still pending.
    onRewardComplete = nullptr;
    rewardLogData.clear();
    rewardLogData.insert(rewardLogData.end(), additionalLogData.begin(), additionalLogData.end());
    rewardWhy = why;
    if (IsRewardedAdReady()) {
        // Stored before the video starts, because CompleteReward looks for it here when the reward
        // is reported.
        onRewardComplete = std::move(onComplete);
        platform::Services::RewardedAds()->ShowRewardedVideo();
        return true;
    }
    rewardLogData.clear();
    return false;
}

void AdsManager::Start() {
    // A duplicate instance stops here, so it hooks no pause listener and registers no handlers.
    if (IsDuplicate()) return;
    platform::Ref<AdsManager> self(this);
    pauseListener_ = platform::AppPause::onChange.AddListener([self](bool paused) {
        if (self) self->OnApplicationPause(paused);
    });
    if (auto* sdk = platform::Services::RewardedAds()) sdk->SetConsent(true);
    Init();
    // The consent form is requested unless the remote value turns it off. No callback is passed,
    // so the outcome is only logged.
    if (ServicesManager::GetRemoteValue("google_cmp", true)) BrambleUMP::ShowConsentForm(nullptr);
}

void AdsManager::Init() {
    platform::IRewardedAds* sdk = platform::Services::RewardedAds();
    // initialized_ stays false on this path, so a later call can still start the SDK once a
    // service exists.
    if (!sdk) {
        Log::Warning("AdsManager: no rewarded-video service; no video will be offered");
        return;
    }
    if (initialized_) {
        Log::Info("AdsManager: rewarded videos already started; Init ignored");
        return;
    }
    initialized_ = true;
    sdk->ShouldTrackNetworkState(true);
    // Handlers go in before the SDK starts, so that its first events, such as the end of
    // initialization, find a receiver.
    InitializeRewardedAds();
    sdk->Init(SDK_KEY, {REWARDED_AD_UNIT});
}

void AdsManager::InitializeRewardedAds() {
    platform::IRewardedAds* sdk = platform::Services::RewardedAds();
    if (!sdk) return;
    // The handlers hold a weak handle: the SDK outlives a scene reload, the manager does not.
    platform::Ref<AdsManager> self(this);
    platform::RewardedAdHandlers h;
    h.onInitCompleted = [self] { if (self) self->OnInitCompleted(); };
    h.onImpressionData = [self](const std::optional<platform::ImpressionData>& d) { if (self) self->OnImpressionData(d); };
    h.onAvailable = [self](const std::optional<platform::AdInfo>& i) { if (self) self->OnAvailable(i); };
    h.onRewarded = [self](const platform::AdPlacement& p, const platform::AdInfo& i) { if (self) self->OnRewarded(p, i); };
    h.onClosed = [self](const platform::AdInfo& i) { if (self) self->OnClosed(i); };
    // Replaces an earlier registration instead of adding to it. With two sets each reward would
    // start CompleteReward twice and raise the watched count by 2.
    if (handlersId_) sdk->RemoveHandlers(handlersId_);
    handlersId_ = sdk->AddHandlers(std::move(h));
}

// An id of 0 means nothing is registered. Resetting both makes a second call harmless, and a
// duplicate that left Start early has nothing to remove.
void AdsManager::OnDestroy() {
    if (pauseListener_) platform::AppPause::onChange.RemoveListener(pauseListener_);
    pauseListener_ = 0;
    if (handlersId_)
        if (auto* sdk = platform::Services::RewardedAds()) sdk->RemoveHandlers(handlersId_);
    handlersId_ = 0;
}

void AdsManager::OnApplicationPause(bool paused) {
    if (auto* sdk = platform::Services::RewardedAds()) sdk->OnApplicationPause(paused);
}

void AdsManager::OnInitCompleted() { Log::Info("Rewarded video mediation SDK initialized"); }

void AdsManager::OnAvailable(const std::optional<platform::AdInfo>& info) {
    Log::Info(std::string("Rewarded Ads Available ") + (info ? info->ToString() : std::string()));
}

// Nothing to do on close: the pending callback runs only from CompleteReward, and the next request
// clears it.
void AdsManager::OnClosed(const platform::AdInfo&) {}

void AdsManager::OnRewarded(const platform::AdPlacement&, const platform::AdInfo& info) {
    StartRoutine(CompleteReward(info));
}

// A video reported without revenue is recorded as 0.
void AdsManager::LogRewardRevenue(const platform::AdInfo& adInfo) {
    ServicesManager::SaveAndLogRevenue("vlr", adInfo.revenue.value_or(0.0));
}

// Takes the ad info by value, because the SDK's reference may be gone when the routine resumes
// after a wait.
platform::Routine AdsManager::CompleteReward(platform::AdInfo adInfo) {
    co_await platform::WaitFrame();
    LogRewardRevenue(adInfo);
    if (onRewardComplete) {
        // Moved out and cleared before the call, so a callback that requests another video can
        // store its own callback without losing it here.
        std::function<void()> callback = std::move(onRewardComplete);
        onRewardComplete = nullptr;
        callback();
    }
    co_await platform::WaitFrame();
    {
        // The block releases the record before the next wait, so it is not held across frames.
        auto user = UserData::Load();
        user->adsCount += 1;
        user->Save();
    }
    co_await platform::WaitFrame();
    // Added to the parameters the caller gave ShowRewardedAd, then cleared after logging so that
    // nothing carries over into the next request.
    rewardLogData.emplace_back("level", int64_t{Level()});
    rewardLogData.emplace_back("why", rewardWhy);
    ServicesManager::LogEvent("ads_completed", rewardLogData);
    rewardLogData.clear();
    rewardWhy.clear();
}

void AdsManager::OnImpressionData(const std::optional<platform::ImpressionData>& data) {
    // Only missing revenue is skipped; a reported revenue of 0 is still sent.
    if (!data || !data->revenue) return;
    platform::IAnalytics* analytics = platform::Services::Analytics();
    if (!analytics) return;
    // Sent directly, not through the per-frame queue, even before remote start-up has finished.
    analytics->LogEvent("ad_impression", {
        {"ad_platform", AD_PLATFORM},
        {"ad_source", data->adNetwork},
        {"ad_unit_name", data->instanceName},
        {"ad_format", data->adUnit},
        {"currency", "USD"},
        {"value", *data->revenue},
    });
}
