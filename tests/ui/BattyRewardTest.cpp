// The flying bat and the reward videos on the game scene with the desktop ad backend: the
// bat's flight and its tap target, the bat popup that can be closed only after 2 s, its
// first claim free and later ones for a video, and a doubled idle claim paid when the video
// overlay has played to the end.
#include "tests/services/ServicesFixture.h"

#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "foundation/DateTime.h"
#include "platform/core/Input.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "progression/BattyReward.h"
#include "services/ServicesScene.h"
#include "tests/support/TapUi.h"
#include "ui/BattyRewardPopup.h"
#include "ui/IdleRewardPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;
using Tessera::DateTime;
using Tessera::TimeSpan;

namespace {

constexpr int LEVEL = 4;  // past the first level's tutorial; battle reward 1000 x 1.1^4 = 1464

class BattyRewardTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        DateTime::SetClock([this] { return now; });
        StartEngine();
        {
            auto user = UserData::Load();
            user->level = LEVEL;
            user->claimDailyRewardTime = now.Ticks();  // no daily gift opening at the start
            user->Save();
        }
        auto a = std::make_unique<DesktopRewardedAds>(AdsMode::Normal, AdCatalog::LoadDefault(), 0.5f, 2.f);
        backend = a.get();
        Services::SetRewardedAds(std::move(a));
        Services::SetRemoteConfig(std::make_unique<DesktopRemoteConfig>(""));
        engine->SetSceneBuilder([](Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
        });
        engine->BuildScene();
        ASSERT_TRUE(FramesUntil([] { return ServicesManager::I() && ServicesManager::I()->ServicesInitialized(); }));
        GameManager* gm = GameManager::I();
        ASSERT_TRUE(FramesUntil([gm] { return gm && !gm->IsSettingUp(); }));
        Frames(60);  // the first video loads
        bat = BattyReward::I();
        ASSERT_NE(bat, nullptr);
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        DateTime::SetClock(nullptr);
    }
    void Tap(Component* target) { testsupport::TapUi(*engine, target); }
    void Seconds(double s) { engine->StepSeconds(s); }
    static bool Open(BattyRewardPopup* p) { return p && p->popup->activeSelf() && !p->IsHiding(); }
    // Opens the bat popup the way the player does: the bat flies, a tap on it.
    BattyRewardPopup* CatchTheBat() {
        bat->ShowBattyGO();
        Seconds(3.0);
        Tap(bat->battyClickButton.get());
        Seconds(0.3);
        return BattyRewardPopup::I();
    }

    DateTime now{2026, 6, 1, 12, 0, 0};
    DesktopRewardedAds* backend = nullptr;
    BattyReward* bat = nullptr;
    const int64_t bonus = 12 * 1464;
};

TEST_F(BattyRewardTest, BatFliesBackAndForthOnceAndLeavesWhenTheFightStarts) {
    bat->ShowBattyGO();
    ASSERT_TRUE(bat->IsFlying());
    EXPECT_FLOAT_EQ(bat->battyGO->transform().position().x, -BattyReward::FLIGHT_X);
    Seconds(5.0);
    const TweenPtr flight = bat->battyGOTween;
    const glm::vec3 halfway = bat->battyGO->transform().position();
    EXPECT_NEAR(halfway.x, 0.f, 0.1f);
    bat->ShowBattyGO();  // already flying: nothing restarts
    EXPECT_EQ(bat->battyGOTween, flight);
    EXPECT_EQ(bat->battyGO->transform().position(), halfway);
    Seconds(10.0);  // at the right edge and on its way back
    EXPECT_NEAR(bat->battyGO->transform().position().x, 0.f, 0.1f);
    EXPECT_TRUE(bat->battyClickButton->gameObject()->activeSelf());

    UIManager::I()->StartFight();
    EXPECT_FALSE(bat->IsFlying());
    EXPECT_FALSE(bat->battyGO->activeSelf());
    EXPECT_FALSE(bat->battyClickButton->gameObject()->activeSelf());
}

TEST_F(BattyRewardTest, PopupClosesOnlyAfterTwoSeconds) {
    BattyRewardPopup* p = CatchTheBat();
    ASSERT_TRUE(Open(p)) << "the tap target follows the bat";
    EXPECT_EQ(p->closeTxt->color.a, 0.f);
    Seconds(1.2);
    Tap(p->closeButton.get());
    Seconds(0.4);
    EXPECT_TRUE(Open(p)) << "closed within 2 s of opening";
    EXPECT_TRUE(bat->IsFlying());
    Seconds(0.3);  // past 2 s
    EXPECT_EQ(p->closeTxt->color.a, 1.f);
    Tap(p->closeButton.get());
    Seconds(0.4);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_FALSE(bat->IsFlying()) << "closing sends the bat away";
    EXPECT_FALSE(UserData::Load()->isFirstBatty);
}

TEST_F(BattyRewardTest, FirstClaimIsFreeLaterOnesNeedAVideoWatchedToTheEnd) {
    const int64_t coins = UserData::Cache()->Coin();
    BattyRewardPopup* p = CatchTheBat();
    ASSERT_TRUE(Open(p));
    EXPECT_EQ(p->coin->text, "+17K");
    ASSERT_TRUE(p->freeGO->activeSelf());
    EXPECT_FALSE(p->adsGO->activeSelf());
    Tap(p->freeGO->GetComponent<Button>());  // at once: taking the reward needs no wait
    Seconds(0.4);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_EQ(backend->Shows(), 0);
    EXPECT_EQ(UserData::Load()->Coin(), coins + bonus);
    EXPECT_TRUE(UserData::Cache()->isFirstBatty);
    EXPECT_FALSE(bat->IsFlying());

    // The next bat: the claim is a video. Closed early, it pays nothing and the popup stays.
    p = CatchTheBat();
    ASSERT_TRUE(p->adsGO->activeSelf());
    EXPECT_FALSE(p->freeGO->activeSelf());
    Tap(p->adsGO->GetComponent<Button>());
    ASSERT_NE(backend->Overlay(), nullptr);
    Seconds(0.5);
    Tap(backend->Overlay()->closeButton);
    Seconds(3.0);
    EXPECT_EQ(UserData::Load()->Coin(), coins + bonus);
    EXPECT_TRUE(Open(p));

    Tap(p->adsGO->GetComponent<Button>());
    ASSERT_NE(backend->Overlay(), nullptr);
    Seconds(1.0);
    EXPECT_EQ(UserData::Load()->Coin(), coins + bonus) << "still playing";
    Seconds(1.5);
    EXPECT_EQ(backend->Overlay(), nullptr);
    EXPECT_EQ(UserData::Load()->Coin(), coins + 2 * bonus);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_FALSE(bat->IsFlying());
    EXPECT_EQ(analytics->Count("ads_completed"), 1);
}

TEST_F(BattyRewardTest, IdleVideoPaysDoubleTheAmountAtTheEndOfTheOverlay) {
    auto user = UserData::Load();
    user->level = 0;  // battle reward 1000: 0.28 coins a second
    user->claimIdleRewardTime = (now - TimeSpan(1, 0, 0)).Ticks();
    user->Save();
    const int64_t coins = user->Coin();
    UIMainMenuManager::I()->ShowPopupIdleReward();
    Seconds(0.3);
    IdleRewardPopup* p = IdleRewardPopup::I();
    Tap(p->videoButton.get());
    ASSERT_NE(backend->Overlay(), nullptr);
    now = now + TimeSpan(0, 30, 0);  // half an hour passes while the video plays
    Seconds(2.5);
    EXPECT_EQ(backend->Overlay(), nullptr);
    EXPECT_EQ(UserData::Load()->Coin(), coins + 2 * 1513);
    EXPECT_EQ(UserData::Cache()->claimIdleRewardTime, now.Ticks());
    EXPECT_FALSE(p->popup->activeSelf());
    ASSERT_EQ(analytics->Count("ads_completed"), 1);
    for (const auto& e : analytics->events) {
        if (e.name == "ads_completed") {
            EXPECT_EQ(e.parameters, (AnalyticsParameters{{"reward", int64_t{2 * 1009}},
                                                         {"level", int64_t{0}},
                                                         {"why", std::string("ClaimIdleReward")}}));
        }
    }
}

}  // namespace
