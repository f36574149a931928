/*
 * Imitates a rewarded video network with a timer for loading and an overlay, or an instant result,
 * for the video. Init registers the ticker and starts a load, Tick turns loading_ into ready_,
 * ShowRewardedVideo uses that up and sets showing_, and Ended clears it and loads the next ad.
 * Events reach the handlers through Emit, which posts them to the main thread. No video counts as
 * available before Init.
 */
#include "platform/services/desktop/DesktopRewardedAds.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/services/desktop/DesktopConsent.h"

namespace platform {

DesktopRewardedAds::DesktopRewardedAds(AdsMode mode, AdCatalog catalog, float loadSeconds, float videoSeconds)
    : mode_(mode), catalog_(std::move(catalog)), loadSeconds_(loadSeconds), videoSeconds_(videoSeconds) {
    if (catalog_.ads.empty()) catalog_.ads.push_back(CatalogAd{"Local Network", "local_rv", 0.001, "A short video", "", {}});
}

// Posted events and the overlay's callback hold weak references to alive_; the false value makes
// them return before they touch a member.
DesktopRewardedAds::~DesktopRewardedAds() {
    *alive_ = false;
    if (ticker_) MainThread::RemoveTicker(ticker_);
}

int DesktopRewardedAds::AddHandlers(RewardedAdHandlers handlers) {
    handlers_[nextHandlers_] = std::move(handlers);
    return nextHandlers_++;
}

void DesktopRewardedAds::RemoveHandlers(int id) { handlers_.erase(id); }

// Calls `call(handlers)` for every handler set at the next pump (sets removed by then are skipped).
template <class F>
void DesktopRewardedAds::Emit(F&& call) {
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive, call = std::forward<F>(call)] {
        auto a = alive.lock();
        if (!a || !*a) return;
        // A handler may add or remove sets while it runs, which could invalidate an iterator into
        // handlers_, so the loop walks a copy.
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (handlers_.count(id)) call(h);
    });
}

void DesktopRewardedAds::Init(const std::string& appKey, const std::vector<std::string>& /*adUnits: one format here*/) {
    // A repeated Init adds no second ticker, yet it still reports completion.
    if (!initialized_) {
        initialized_ = true;
        ticker_ = MainThread::AddTicker([this] { Tick(); });
    }
    Log::Info("Desktop mediation: initialised with key " + appKey + (mode_ == AdsMode::Unavailable ? " (no videos)" : ""));
    Emit([](RewardedAdHandlers& h) { if (h.onInitCompleted) h.onInitCompleted(); });
    if (!ready_ && !showing_) StartLoading();
}

void DesktopRewardedAds::StartLoading() {
    if (mode_ == AdsMode::Unavailable) return;
    loading_ = true;
    // At time 10.0 with loadSeconds_ of 2, the ad becomes ready at the first tick at or after
    // 12.0. In Instant mode the direct Tick below makes it ready before this function returns.
    readyAt_ = Time::realtimeAsDouble() + (mode_ == AdsMode::Instant ? 0.0 : loadSeconds_);
    if (mode_ == AdsMode::Instant) Tick();
}

void DesktopRewardedAds::Tick() {
    if (loading_ && Time::realtimeAsDouble() >= readyAt_) {
        loading_ = false;
        ready_ = true;
        // shows_ grows only when a video is shown, so the ad announced here is the one
        // ShowRewardedVideo picks.
        AdInfo info = InfoFor(catalog_.ForShow(shows_));
        Emit([info](RewardedAdHandlers& h) { if (h.onAvailable) h.onAvailable(info); });
    }
    if (overlay_) overlay_->paused = paused_;
}

bool DesktopRewardedAds::IsRewardedVideoAvailable() const { return initialized_ && ready_ && !showing_; }

AdInfo DesktopRewardedAds::InfoFor(const CatalogAd& ad) const {
    return AdInfo{ad.network, ad.instance, catalog_.adUnit, ad.revenue};
}

void DesktopRewardedAds::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        Log::Warning("Desktop mediation: no rewarded video is ready to show");
        return;
    }
    const CatalogAd ad = catalog_.ForShow(shows_);
    ++shows_;
    ready_ = false;
    showing_ = true;
    AdInfo info = InfoFor(ad);
    ImpressionData impression{ad.network, ad.instance, catalog_.adUnit, ad.revenue};
    Emit([impression](RewardedAdHandlers& h) { if (h.onImpressionData) h.onImpressionData(impression); });
    // Instant mode opens no overlay. The events are posted in the order impression, rewarded,
    // closed, then available for the next ad.
    if (mode_ == AdsMode::Instant) {
        Ended(true, info);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Personalised only with the game's consent and no "declined" on the consent form.
    const bool personalised = consent_ && DesktopConsent::StoredAnswer().value_or(true);
    overlay_ = RewardedAdOverlay::Show(ad, videoSeconds_, personalised, [this, alive, info](bool rewarded) {
        if (auto a = alive.lock(); a && *a) Ended(rewarded, info);
    });
}

// A video ended without a reward sends only onClosed. showing_ and overlay_ are cleared before
// StartLoading, which may run Tick at once.
void DesktopRewardedAds::Ended(bool rewarded, const AdInfo& info) {
    showing_ = false;
    overlay_.reset();
    if (rewarded) {
        AdPlacement placement;
        Emit([placement, info](RewardedAdHandlers& h) { if (h.onRewarded) h.onRewarded(placement, info); });
    }
    Emit([info](RewardedAdHandlers& h) { if (h.onClosed) h.onClosed(info); });
    StartLoading();
}

void DesktopRewardedAds::OnApplicationPause(bool paused) {
    // The state is remembered as well as applied, so that Tick can pass it to an overlay opened
    // during a pause.
    paused_ = paused;
    if (overlay_) overlay_->paused = paused;
}

}  // namespace platform
