// The game's own consent popup: asked once, its answer kept and handed to the rewarded-video
// service at every later start, and the ad manager started after it.
#include <gtest/gtest.h>

#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Prefs.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/AdCatalog.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "services/AdsManager.h"
#include "tests/support/GameTestFolders.h"
#include "ui/GDPRPopup.h"
#include "ui/MainMenuBuild.h"
#include "ui/UIMainMenuManager.h"

namespace {

class GDPRPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::PrepareGameTestFolders("gdpr");
        platform::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine.reset();
        platform::Services::Reset();
        platform::MainThread::Clear();
        Tessera::LocalData::ResetSession();
        platform::Log::SetQuiet(false);
        testsupport::RemoveTestFolder(dir);
    }
    // A game start: the ad manager, then the popup (the scene's order).
    void Start() {
        engine.reset();
        platform::MainThread::Clear();
        Tessera::LocalData::ResetSession();
        platform::EngineOptions o;
        o.dataDir = dir.string();
        engine = std::make_unique<platform::Engine>(o);
        auto backend = std::make_unique<platform::DesktopRewardedAds>(platform::AdsMode::Instant, platform::AdCatalog{});
        ads = backend.get();
        platform::Services::SetRewardedAds(std::move(backend));
        UIMainMenuManager* host = BuildMainMenu(platform::Canvas::Create("Canvas"));
        manager = engine->scene().Create("AdsManager")->AddComponent<AdsManager>();
        popup = BuildGDPRPopup(host);
        engine->StepFrames(20);
    }
    bool Shown() const { return popup->popup && popup->popup->activeSelf(); }

    std::filesystem::path dir;
    std::unique_ptr<platform::Engine> engine;
    platform::DesktopRewardedAds* ads = nullptr;
    AdsManager* manager = nullptr;
    GDPRPopup* popup = nullptr;
};

TEST_F(GDPRPopupTest, AskedOnceThenTheStoredAnswerIsPassedAtEveryStart) {
    struct Case {
        const char* button;
        int stored;
        bool consent;
    };
    for (const Case& c : {Case{"yes", GDPRPopup::AGREED, true}, Case{"no", GDPRPopup::DECLINED, false}}) {
        SCOPED_TRACE(c.button);
        Start();
        platform::Prefs::DeleteKey(GDPRPopup::PREF_KEY);  // a player never asked (the last case answered)
        Start();
        ASSERT_TRUE(Shown());
        EXPECT_TRUE(ads->Consent());  // the ad manager's own start said yes
        (std::string(c.button) == "yes" ? popup->yesButton : popup->noButton)->onClick.Invoke();
        engine->StepFrames(30);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(platform::Prefs::GetInt(GDPRPopup::PREF_KEY), c.stored);
        EXPECT_EQ(ads->Consent(), c.consent);
        EXPECT_TRUE(manager->IsRewardedAdReady());

        Start();  // a restart: no question, the answer goes to the service after the ad manager's start
        EXPECT_FALSE(Shown());
        EXPECT_EQ(ads->Consent(), c.consent);
        EXPECT_TRUE(manager->Initialized());
    }
}

}  // namespace
