// AdsManager: requests, the three-frame completion, the watched-video count and the two
// ad events, against an ad service the test drives by hand.
#include "tests/services/ServicesFixture.h"

#include "platform/core/AppPause.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"

using platform::AdInfo;

namespace {

// An ad service whose events the test fires; it records what the game asked of it.
class ScriptedAds : public platform::IRewardedAds {
public:
    // The answer IsRewardedVideoAvailable gives. A test sets it to false to have a request
    // refused.
    bool ready = true;
    int shows = 0, inits = 0;
    std::vector<bool> consents, pauses;
    std::map<int, platform::RewardedAdHandlers> handlers;
    // Ids start at 1 and only grow, so an id freed by RemoveHandlers is not handed out again to a
    // later registration.
    int nextId = 1;

    void SetConsent(bool c) override { consents.push_back(c); }
    void ShouldTrackNetworkState(bool) override {}
    // Files the handlers under the current id, then returns that id and advances the counter.
    // RemoveHandlers needs the same id to take them out again.
    int AddHandlers(platform::RewardedAdHandlers h) override {
        handlers[nextId] = std::move(h);
        return nextId++;
    }
    void RemoveHandlers(int id) override { handlers.erase(id); }
    void Init(const std::string&, const std::vector<std::string>&) override { ++inits; }
    bool IsRewardedVideoAvailable() const override { return ready; }
    void ShowRewardedVideo() override { ++shows; }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }

    // Calls onRewarded of each registered set directly, before returning, so whatever delay a test
    // sees afterwards comes from the game's side. An empty revenue stands for a network that
    // reports no figure.
    void Reward(std::optional<double> revenue) {
        AdInfo info{"LocalNetwork", "local_1", "rewarded_video", revenue};
        for (auto& [id, h] : handlers) h.onRewarded(platform::AdPlacement{}, info);
    }
    void Close() {
        for (auto& [id, h] : handlers) h.onClosed(AdInfo{});
    }
    // Passes the optional through untouched, so a test can send no data at all, or data whose
    // revenue is missing.
    void Impression(std::optional<platform::ImpressionData> d) {
        for (auto& [id, h] : handlers) h.onImpressionData(d);
    }
};

class AdsManagerTest : public ServicesFixture {
protected:
    // The backends have to be in place before StartManagers, because the managers call the ad
    // service while they start. If the wait below fails, the fatal assertion keeps the test body
    // from running.
    void SetUp() override {
        ServicesFixture::SetUp();
        auto a = std::make_unique<ScriptedAds>();
        // Services takes ownership in the next line. This raw pointer stays valid until the ad
        // service is replaced or TearDown resets Services.
        sdk = a.get();
        platform::Services::SetRewardedAds(std::move(a));
        platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(""));
        StartManagers();
        ASSERT_TRUE(FramesUntil([&] { return services->ServicesInitialized(); }));
        {
            auto user = UserData::Load();
            // Level 6 is the number the ads_completed event is expected to carry as "level".
            user->level = 6;
            user->Save();
        }
    }
    ScriptedAds* sdk = nullptr;
};

TEST_F(AdsManagerTest, StartGivesConsentAndInitialisesOnceWithOneSetOfHandlers) {
    EXPECT_EQ(sdk->consents, std::vector<bool>{true});
    EXPECT_EQ(sdk->inits, 1);
    ads->Init();  // the consent popup's second call
    // A second Init must neither reach the SDK again nor add a second set of handlers, since with
    // two sets one video would be reported twice.
    EXPECT_EQ(sdk->inits, 1);
    EXPECT_EQ(sdk->handlers.size(), 1u);
    // The platform's pause state reaches the SDK (a window minimised, then restored).
    platform::AppPause::Set(true);
    platform::AppPause::Set(true);
    platform::AppPause::Set(false);
    // Three calls give two entries: the repeated true is no change and is not passed on.
    EXPECT_EQ(sdk->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdsManagerTest, NoVideoReadyReturnsFalseAndNothingFollows) {
    sdk->ready = false;
    int calls = 0;
    EXPECT_FALSE(ads->ShowRewardedAd([&] { ++calls; }, "BuyBooster", {{"extra", 1}}));
    EXPECT_EQ(sdk->shows, 0);
    // The parameters of a refused request must not be kept, or they would be logged with the next
    // video.
    EXPECT_TRUE(AdsManager::rewardLogData.empty());
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(analytics->Count("ads_completed"), 0);
    EXPECT_EQ(UserData::Cache()->adsCount, 0);
}

TEST_F(AdsManagerTest, OneRewardRunsTheCallbackThenCountsThenLogs) {
    int calls = 0;
    // Starts at -1, a value the count cannot have here, so the 0 checked below proves that the
    // callback ran and that it ran before the count was raised.
    int64_t adsAtCallback = -1;
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ++calls; adsAtCallback = UserData::Cache()->adsCount; }, "EndGameXCoin",
                                    {ServicesManager::BoolParameter("isWin", true)}));
    EXPECT_EQ(sdk->shows, 1);
    // From here the frames are traced one by one: the callback and the revenue property come with
    // frame 1, the count with frame 2, and the event is out by frame 5.
    sdk->Reward(0.0021);
    EXPECT_EQ(calls, 0);  // one frame later, on the main thread
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(adsAtCallback, 0);
    EXPECT_EQ(analytics->properties.back(), (std::pair<std::string, std::string>{"vlr", "0.0021"}));
    Frames(1);
    EXPECT_EQ(UserData::Cache()->adsCount, 1);
    EXPECT_EQ(analytics->Count("ads_completed"), 0);
    Frames(3);
    ASSERT_EQ(analytics->Count("ads_completed"), 1);
    // The caller's own parameter comes first, followed by the level and the reason. The bool
    // travels as the integer 1.
    EXPECT_EQ(analytics->events.back().parameters,
              (AnalyticsParameters{{"isWin", int64_t{1}}, {"level", int64_t{6}}, {"why", std::string("EndGameXCoin")}}));
    // Both pieces of request state are emptied once the event is logged, so the next video starts
    // with nothing left over.
    EXPECT_TRUE(AdsManager::rewardLogData.empty());
    EXPECT_EQ(ads->rewardWhy, "");
    // A video without a revenue figure still pays and adds nothing to the total.
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ++calls; }, "InGameButton"));
    sdk->Reward(std::nullopt);
    Frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(UserData::Cache()->adsCount, 2);
    // The last property is still the one from the first video: without a figure no new total above
    // 0.0021 is published.
    EXPECT_EQ(analytics->properties.back().second, "0.0021");
}

TEST_F(AdsManagerTest, SecondRequestReplacesThePendingOne) {
    std::vector<std::string> ran;
    // The two requests differ in callback, reason and reward (50 against 400), so anything left of
    // the first one would show in the checks below.
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ran.push_back("first"); }, "BuyBooster", {{"reward", int64_t{50}}}));
    sdk->Close();  // closed early: nothing
    Frames(3);
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ran.push_back("second"); }, "ClaimIdleReward", {{"reward", int64_t{400}}}));
    sdk->Reward(0.001);
    Frames(5);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    ASSERT_EQ(analytics->Count("ads_completed"), 1);
    EXPECT_EQ(analytics->events.back().parameters,
              (AnalyticsParameters{{"reward", int64_t{400}}, {"level", int64_t{6}}, {"why", std::string("ClaimIdleReward")}}));
    // One paid video, one count: the closed video adds nothing.
    EXPECT_EQ(UserData::Cache()->adsCount, 1);
}

TEST_F(AdsManagerTest, ImpressionsGoStraightToAnalyticsEvenBeforeStartUp) {
    // A fresh process whose remote start-up has not answered: the queue refuses events, the
    // impression still goes through.
    platform::Services::SetRemoteConfig(nullptr);
    // The managers refuse a second start in one process, so the guard has to be lifted before
    // StartManagers runs again.
    ServicesManager::ResetForTests();
    StartManagers();
    ASSERT_FALSE(services->ServicesInitialized());
    sdk->Impression(std::nullopt);
    // Data without a revenue figure is dropped just like no data at all. Only the third call, with
    // 0.0125, may produce an event.
    sdk->Impression(platform::ImpressionData{"LocalNetwork", "local_1", "rewarded_video", std::nullopt});
    EXPECT_TRUE(analytics->events.empty());
    sdk->Impression(platform::ImpressionData{"LocalNetwork", "local_1", "rewarded_video", 0.0125});
    // No frame is stepped between the call and this check, so the event cannot have passed through
    // the one-per-frame queue.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "ad_impression");
    EXPECT_EQ(analytics->events[0].parameters,
              (AnalyticsParameters{{"ad_platform", AdsManager::AD_PLATFORM}, {"ad_source", "LocalNetwork"},
                                   {"ad_unit_name", "local_1"}, {"ad_format", "rewarded_video"},
                                   {"currency", "USD"}, {"value", 0.0125}}));
}

}  // namespace

// The desktop backend end to end: the overlay plays, pays at the end, pays nothing when closed.
namespace {

class DesktopAdsTest : public ServicesFixture {
protected:
    // Builds the backend in the given mode and waits for the services. It returns void because a
    // fatal assertion needs that. The frame counts in the tests follow from the last two
    // arguments: 61 frames get past the 1.f of loading, and about 120 frames the 2.f of playing.
    void Start(platform::AdsMode mode) {
        auto a = std::make_unique<platform::DesktopRewardedAds>(mode, platform::AdCatalog::LoadDefault(), 1.f, 2.f);
        backend = a.get();
        platform::Services::SetRewardedAds(std::move(a));
        platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(""));
        StartManagers();
        ASSERT_TRUE(FramesUntil([&] { return services->ServicesInitialized(); }));
    }
    platform::DesktopRewardedAds* backend = nullptr;
};

TEST_F(DesktopAdsTest, VideoLoadsPlaysToTheEndAndPaysOnce) {
    Start(platform::AdsMode::Normal);
    int paid = 0;
    // The refused callback is not kept for later: at the end paid is 1, not 2.
    EXPECT_FALSE(ads->ShowRewardedAd([&] { ++paid; }, "InGameButton"));  // still loading
    Frames(61);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ++paid; }, "InGameButton"));
    // The overlay is there as soon as the call returns, without a frame in between.
    ASSERT_NE(backend->Overlay(), nullptr);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    Frames(2);
    // The impression belongs to the start of the video, so it is counted long before the reward.
    EXPECT_EQ(analytics->Count("ad_impression"), 1);
    Frames(60);
    EXPECT_EQ(paid, 0);  // half-way
    // 62 frames have played, about 1.03 of the 2 seconds. The remaining 0.97 shows as 1, so the
    // countdown rounds up.
    EXPECT_EQ(backend->Overlay()->countdown->text, "Reward in 1");
    // 132 frames in all: about 120 for the video, and the rest leaves room for the frames the
    // completion takes.
    Frames(70);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(backend->Overlay(), nullptr);
    EXPECT_EQ(UserData::Cache()->adsCount, 1);
    EXPECT_EQ(analytics->Count("ads_completed"), 1);
    // The first impression of the table: 0.0021 into the total.
    EXPECT_EQ(platform::Prefs::GetFloat("vlr"), 0.0021f);
    // The next video loads again.
    Frames(61);
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(DesktopAdsTest, ClosingEarlyPaysNothingAndCountsNothing) {
    Start(platform::AdsMode::Normal);
    Frames(61);
    int paid = 0;
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ++paid; }, "EndGameXCoin", {{"isWin", 1}}));
    Frames(30);
    // A paused app holds the video where it is.
    platform::AppPause::Set(true);
    // Far more frames than the whole video has. Were the pause ignored, the overlay would be gone
    // and the reward paid.
    Frames(400);
    ASSERT_NE(backend->Overlay(), nullptr);
    // 30 frames are half a second, so 1.5 seconds remain and show as 2, the same as before the
    // pause.
    EXPECT_EQ(backend->Overlay()->countdown->text, "Reward in 2");
    // The pause ends before the click so that the 200 frames below run normally. They would cover
    // the rest of the video and its completion, which makes the missing reward meaningful.
    platform::AppPause::Set(false);
    backend->Overlay()->closeButton->onClick.Invoke();
    Frames(200);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(UserData::Cache()->adsCount, 0);
    EXPECT_EQ(analytics->Count("ads_completed"), 0);
    EXPECT_EQ(analytics->Count("ad_impression"), 1);  // the impression was served all the same
}

TEST_F(DesktopAdsTest, UnavailableNeverHasAVideoAndInstantPaysAtOnce) {
    Start(platform::AdsMode::Unavailable);
    // More than three times the 61 frames that are enough for a video to load in Normal mode.
    Frames(200);
    EXPECT_FALSE(ads->ShowRewardedAd([] {}, "BuyBooster"));

    // The old managers go first, while the backend they registered with still exists, because
    // Start replaces that backend before it builds a new engine.
    engine.reset();
    ServicesManager::ResetForTests();
    Start(platform::AdsMode::Instant);
    int paid = 0;
    // Asked for without stepping any frames for loading: in this mode a video is ready from the
    // start.
    ASSERT_TRUE(ads->ShowRewardedAd([&] { ++paid; }, "BuyBooster"));
    EXPECT_EQ(backend->Overlay(), nullptr);
    Frames(5);
    EXPECT_EQ(paid, 1);
    // Ready again straight after a payout, again with no loading time.
    EXPECT_TRUE(ads->ShowRewardedAd([&] { ++paid; }, "BuyBooster"));
}

}  // namespace
