// Rewarded videos in the game scene on the desktop ad backend: a booster bought through a
// video watched to the end, and nothing for one closed early.
#include "tests/services/ServicesFixture.h"

#include "battle/hud/BattleHud.h"
#include "boosters/BoosterSkill.h"
#include "boosters/BoosterStock.h"
#include "boosters/UIBoosterItem.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "services/ServicesScene.h"

namespace {

class RewardedVideoGameTest : public ServicesFixture {
protected:
    // The order matters: the engine gives the data folder, the record is saved there, the backends
    // are installed, and only then is the scene built that reads them all.
    void SetUp() override {
        ServicesFixture::SetUp();
        StartEngine();
        {
            auto user = UserData::Load();
            user->level = 9;  // every booster unlocked; a fresh record holds no heal booster
            user->Save();
        }
        // The shorter first time, 0.5f, lets the first video load well within the 60 frames
        // stepped below.
        auto a = std::make_unique<platform::DesktopRewardedAds>(platform::AdsMode::Normal, platform::AdCatalog::LoadDefault(),
                                                                0.5f, 2.f);
        backend = a.get();
        platform::Services::SetRewardedAds(std::move(a));
        platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(""));
        engine->SetSceneBuilder([](platform::Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
        });
        engine->BuildScene();
        ASSERT_TRUE(FramesUntil([] { return ServicesManager::I() && ServicesManager::I()->ServicesInitialized(); }));
        Frames(60);  // the first video loads
        // Searches the built scene for the heal item. The skill pointer is tested first because an
        // item may have none.
        for (UIBoosterItem* item : engine->scene().FindObjectsOfType<UIBoosterItem>(true))
            if (item->boosterSkill && item->boosterSkill->type == BoosterType::Heal) heal = item;
        ASSERT_NE(heal, nullptr);
        // A stock of zero makes the one booster found later attributable to the video alone.
        ASSERT_EQ(BoosterStock::Count(BoosterType::Heal), 0);
    }
    platform::DesktopRewardedAds* backend = nullptr;
    UIBoosterItem* heal = nullptr;
};

TEST_F(RewardedVideoGameTest, BoosterVideoWatchedToTheEndGivesOneBooster) {
    // Goes through the button as a player would, and the overlay is open as soon as the click
    // returns.
    heal->activeBtn->onClick.Invoke();
    ASSERT_NE(backend->Overlay(), nullptr);
    Frames(60);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Heal), 0);  // still playing
    // 140 frames in all: about 120 for the two-second video, and 20 more for the completion that
    // follows over several frames.
    Frames(80);
    EXPECT_EQ(backend->Overlay(), nullptr);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Heal), 1);
    EXPECT_EQ(UserData::Cache()->adsCount, 1);
    ASSERT_EQ(analytics->Count("ads_completed"), 1);
    // The playing scene may log other events as well, so the right one is looked up by name
    // instead of taken from the end.
    for (const auto& e : analytics->events) {
        if (e.name == "ads_completed") {
            // Only the level and the reason: this request brings no parameters of its own. Level 9
            // is the one saved in SetUp.
            EXPECT_EQ(e.parameters, (AnalyticsParameters{{"level", int64_t{9}}, {"why", std::string("BuyBooster")}}));
        }
    }
}

TEST_F(RewardedVideoGameTest, BoosterVideoClosedEarlyGivesNothing) {
    heal->activeBtn->onClick.Invoke();
    ASSERT_NE(backend->Overlay(), nullptr);
    Frames(30);
    backend->Overlay()->closeButton->onClick.Invoke();
    // Longer than the rest of the video and its completion, so a reward still on its way would
    // have arrived.
    Frames(200);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Heal), 0);
    // Closing early must leave the stock, the watched count and the event log all untouched.
    EXPECT_EQ(UserData::Cache()->adsCount, 0);
    EXPECT_EQ(analytics->Count("ads_completed"), 0);
}

}  // namespace
