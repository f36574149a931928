#pragma once
// A rewarded-video backend that behaves like a mediation SDK on a desktop: after Init it
// loads a video (ready loadSeconds later, and again after each show), shows it as
// RewardedAdOverlay, reports the impression (from the authored ad table) when the video
// starts and the reward when it has played to the end, then the close. Every event reaches
// the handlers through MainThread, never from inside a click or a frame hook.
// Modes: Unavailable never has a video (every "not available" path); Instant plays no
// overlay and reports impression, reward and close at the next frame (tests, the bot).
#include <map>

#include "platform/core/Object.h"
#include "platform/services/IRewardedAds.h"
#include "platform/services/desktop/AdCatalog.h"
#include "platform/services/desktop/DesktopServices.h"
#include "platform/services/desktop/RewardedAdOverlay.h"

namespace platform {

class DesktopRewardedAds : public IRewardedAds {
public:
    DesktopRewardedAds(AdsMode mode, AdCatalog catalog, float loadSeconds = 2.f, float videoSeconds = 5.f);
    ~DesktopRewardedAds() override;

    void SetConsent(bool consent) override { consent_ = consent; }
    void ShouldTrackNetworkState(bool) override {}
    int AddHandlers(RewardedAdHandlers handlers) override;
    void RemoveHandlers(int id) override;
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;

    bool Showing() const { return showing_; }
    RewardedAdOverlay* Overlay() const { return overlay_.get(); }
    int Shows() const { return shows_; }
    bool Consent() const { return consent_; }

private:
    void Tick();
    void StartLoading();
    void Ended(bool rewarded, const AdInfo& info);
    AdInfo InfoFor(const CatalogAd& ad) const;
    template <class F> void Emit(F&& call);

    AdsMode mode_;
    AdCatalog catalog_;
    float loadSeconds_, videoSeconds_;
    bool initialized_ = false, consent_ = false, paused_ = false;
    bool loading_ = false, ready_ = false, showing_ = false;
    double readyAt_ = 0;
    int shows_ = 0;
    int ticker_ = 0;
    Ref<RewardedAdOverlay> overlay_;
    std::map<int, RewardedAdHandlers> handlers_;
    int nextHandlers_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
