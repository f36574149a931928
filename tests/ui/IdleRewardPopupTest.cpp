// The idle-reward popup on the game scene with the clock moved: it shows the accrued time,
// amount and rate, refreshes them once a second while open, and its claim button pays.
#include <gtest/gtest.h>

#include <memory>

#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/UserData.h"
#include "tests/support/GameTestFolders.h"
#include "ui/IdleRewardPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;
using Tessera::DateTime;
using Tessera::TimeSpan;

namespace {

// Checks the idle-reward popup from its first display to the payout, in a headless game scene. The
// wall clock is replaced by one that returns the fixture's now, so accrued time changes only when
// a test moves that field, while stepping the engine advances just the frames and timers. The
// stored claim time is set back before the popup opens, and the texts and coin balance are
// compared with exact values.
class IdleRewardPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir = testsupport::PrepareGameTestFolders("idle_popup");
        DateTime::SetClock([this] { return now; });
        Tessera::LocalData::ResetSession();
        EngineOptions options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = dir.string();
        engine = std::make_unique<Engine>(options);
        Prefs::Reload();
        engine->SetSceneBuilder([](Scene& scene) {
            BuildGameScene(scene);
            AddSquadPieces(scene);
        });
        engine->BuildScene();
        engine->StepFrames(5);
    }
    void TearDown() override {
        engine.reset();
        // The installed clock captures this fixture, so it must be removed before the fixture is
        // destroyed.
        DateTime::SetClock(nullptr);
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir);
    }
    void Tap(Component* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->gameObject()->activeInHierarchy()) << target->DebugName();
        glm::vec2 p = target->GetComponent<RectTransform>()->ScreenRect().center();
        Input::InjectPointerMove(p);
        Input::InjectPointerDown(p);
        // Press and release go into separate frames, so the interface sees a press first and then
        // a click.
        engine->Frame();
        Input::InjectPointerUp(p);
        engine->Frame();
    }

    DateTime now{2026, 6, 1, 12, 0, 0};
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(IdleRewardPopupTest, ShowsRefreshesAndPaysTheAccruedCoins) {
    auto user = UserData::Load();
    user->claimIdleRewardTime = (now - TimeSpan(1, 0, 0)).Ticks();
    user->Save();
    const int64_t before = user->Coin();

    UIMainMenuManager::I()->ShowPopupIdleReward();
    engine->StepSeconds(0.3);
    IdleRewardPopup* p = IdleRewardPopup::I();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->popup->activeSelf());
    EXPECT_EQ(p->time->text, "01:00:00");
    // 3600 s x 0.28 = 1008, which rounds up to 1009 as in the later check.
    EXPECT_EQ(p->rewardNumber->text, "1009");
    // Ten seconds at 0.28 earn 2.8, shown as 3.
    EXPECT_EQ(p->rewardSpeed->text, "(+3 / 10 s)");

    // Half an hour later the open popup catches up within a second.
    now = now + TimeSpan(0, 30, 0);
    // Just over one refresh period; now stands still meanwhile, so the text is exactly 01:30:00.
    engine->StepSeconds(1.1);
    EXPECT_EQ(p->time->text, "01:30:00");
    EXPECT_EQ(p->rewardNumber->text, "1513");  // 5400 s x 0.28 = 1512, a hair above, rounded up

    Tap(p->claimButton.get());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_EQ(UserData::Load()->Coin(), before + 1513);
    // Claiming restarts the accrual from the current clock time.
    EXPECT_EQ(UserData::Cache()->claimIdleRewardTime, now.Ticks());
}

}  // namespace
