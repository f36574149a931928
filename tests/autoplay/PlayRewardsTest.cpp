// The bot's rewards between battles on the game scene with the desktop ad backend: it claims
// the daily gift, the idle reward and a flying bat through their buttons, watching the videos
// on the ad overlay when it may, and takes only the free claims when it may not.
#include "tests/services/ServicesFixture.h"

#include <algorithm>

#include "autoplay/AutoplayBot.h"
#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "foundation/DateTime.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "progression/BattyReward.h"
#include "services/ServicesScene.h"

using namespace platform;
using Tessera::DateTime;
using Tessera::TimeSpan;

namespace {

class PlayRewardsTest : public ServicesFixture {
protected:
    void TearDown() override {
        ServicesFixture::TearDown();
        DateTime::SetClock(nullptr);
    }
    // A player at level index 4 back after 90 minutes, the daily gift due, the free bat used;
    // a bat is flying when the bot starts.
    AutoplayReport Play(bool watchVideos) {
        DateTime::SetClock([this] { return now; });
        StartEngine();
        {
            auto user = UserData::Load();
            user->level = 4;
            user->claimIdleRewardTime = (now - TimeSpan(1, 30, 0)).Ticks();
            user->isFirstBatty = true;
            user->isFirstWinClaim = true;
            user->Save();
        }
        Services::SetRewardedAds(std::make_unique<DesktopRewardedAds>(AdsMode::Normal, AdCatalog::LoadDefault(), 0.3f, 1.f));
        Services::SetRemoteConfig(std::make_unique<DesktopRemoteConfig>(""));
        GameManager::IsInitTeam = false;
        engine->SetSceneBuilder([](Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
        });
        engine->BuildScene();
        if (!FramesUntil([] { return ServicesManager::I() && ServicesManager::I()->ServicesInitialized(); })) return {};
        BattyReward::I()->ShowBattyGO();
        AutoplayOptions o;
        o.battles = 1;
        o.visitSettings = false;
        o.watchVideos = watchVideos;
        o.print = [this](const std::string& l) { lines.push_back(l); };
        return AutoplayBot(*engine, o).Run();
    }
    std::vector<std::string> Whys() const {
        std::vector<std::string> whys;
        for (const auto& e : analytics->events)
            if (e.name == "ads_completed")
                for (const auto& p : e.parameters)
                    if (p.name == "why") whys.push_back(std::get<std::string>(p.value));
        return whys;
    }
    bool Said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    DateTime now{2026, 6, 1, 12, 0, 0};
    std::vector<std::string> lines;
};

TEST_F(PlayRewardsTest, WatchesTheVideosThatDoubleOrUnlockAClaim) {
    const AutoplayReport r = Play(true);
    ASSERT_EQ(r.battles.size(), 1u) << r.stopReason;
    EXPECT_GE(r.rewardsClaimed, 3);
    const std::vector<std::string> whys = Whys();
    for (const char* why : {"ClaimDailyReward", "ClaimIdleReward"}) EXPECT_EQ(std::count(whys.begin(), whys.end(), why), 1) << why;
    EXPECT_GE(std::count(whys.begin(), whys.end(), "BattyReward"), 1) << "the battle may send another bat";
    // 5400 s at 0.41 coins a second, doubled; twelve battle rewards of 1464.
    EXPECT_TRUE(Said("reward: idle +4428 coins (video)"));
    EXPECT_TRUE(Said("reward: bat +17568 coins (video)"));
    EXPECT_TRUE(Said("reward: daily gift (video)"));
    EXPECT_EQ(UserData::Load()->dailyRewardIndex, 1);
}

TEST_F(PlayRewardsTest, WithoutVideosTakesTheFreeClaimsAndLetsTheBatGo) {
    const AutoplayReport r = Play(false);
    ASSERT_EQ(r.battles.size(), 1u) << r.stopReason;
    EXPECT_TRUE(Whys().empty());
    EXPECT_EQ(r.videosWatched, 0);
    EXPECT_TRUE(Said("reward: idle +2214 coins"));
    EXPECT_TRUE(Said("reward: daily gift"));
    EXPECT_FALSE(BattyReward::I()->IsFlying()) << "closed after its 2 s";
    EXPECT_EQ(UserData::Load()->dailyRewardIndex, 1);
}

}  // namespace
