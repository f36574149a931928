// The idle- and daily-reward popups on the game scene with the clock moved: the idle popup
// shows the accrued time, amount and rate, refreshes them once a second while open, and its
// claim button pays; the daily popup marks the days and its claim places the day's unit.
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
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/IdleReward.h"
#include "progression/UserData.h"
#include "tests/ui/PopupFixture.h"
#include "battle/Monster.h"
#include "battle/BattleDev.h"
#include "battle/hud/RewardButtons.h"
#include "ui/DailyRewardPopup.h"
#include "ui/IdleRewardPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;
using Tessera::DateTime;
using Tessera::TimeSpan;

namespace {

// Runs the reward popups and their HUD buttons in a started game whose clock is the fixture's own
// time value. A test writes claim times relative to that value into the user data, opens a popup,
// steps the engine and reads the widgets, then taps a claim button and checks the saved result.
// The clock and the start-up switch are static, so they are set before the game starts and put
// back after it is torn down.
class RewardPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        UseDataFolder("reward_popups");
        // The lambda reads the member at call time, so assigning a new time in a test moves the
        // game's clock at once.
        DateTime::SetClock([this] { return now; });
        // No level set-up: the first level's tutorial would hide the top bar and its buttons.
        BattleDev::openLevelAtStart = false;
        StartGame(3);
    }
    void TearDown() override {
        PopupFixture::TearDown();
        BattleDev::openLevelAtStart = true;
        // The installed lambda holds a pointer to this fixture and must not outlive it, so it is
        // removed here, after the base class has shut the game down.
        DateTime::SetClock(nullptr);
    }

    DateTime now{2026, 6, 1, 12, 0, 0};
};

TEST_F(RewardPopupTest, ShowsRefreshesAndPaysTheAccruedCoins) {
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
    // One hour at 0.28 coins a second is 3600 x 0.28 = 1008, rounded up from just above to 1009.
    // The speed label shows 2.8 coins per 10 s as 3.
    EXPECT_EQ(p->rewardNumber->text, "1009");
    EXPECT_EQ(p->rewardSpeed->text, "(+3 / 10 s)");

    // Half an hour later the open popup catches up within a second.
    now = now + TimeSpan(0, 30, 0);
    // Engine time drives the refresh, but the reward clock stands still during these steps, so the
    // text is exactly 01:30:00 and not a second more.
    engine->StepSeconds(1.1);
    EXPECT_EQ(p->time->text, "01:30:00");
    EXPECT_EQ(p->rewardNumber->text, "1513");  // 5400 s x 0.28 = 1512, a hair above, rounded up

    Tap(p->claimButton.get());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_EQ(UserData::Load()->Coin(), before + 1513);
    // Claiming moves the stored time to now, so the next accrual starts from zero.
    EXPECT_EQ(UserData::Cache()->claimIdleRewardTime, now.Ticks());
}

TEST_F(RewardPopupTest, DailyClaimPlacesTheDayUnitAndClosesTheDay) {
    auto user = UserData::Load();
    user->dailyRewardIndex = 1;  // day 2: a level-1 melee unit
    // Exactly one full day has passed, which is enough for the next claim.
    user->claimDailyRewardTime = (now - TimeSpan(1, 0, 0, 0)).Ticks();
    user->Save();
    const size_t unitsBefore = user->units.size();

    UIMainMenuManager::I()->ShowPopupDailyReward();
    engine->StepSeconds(0.3);
    DailyRewardPopup* p = DailyRewardPopup::I();
    ASSERT_NE(p, nullptr);
    // The stored index counts from zero and names the next day to claim: with 1, entry 0 is
    // checked and entry 1 is highlighted.
    EXPECT_TRUE(p->units[0]->check->activeSelf());
    EXPECT_FALSE(p->units[1]->check->activeSelf());
    EXPECT_TRUE(p->units[1]->itemBorder->activeSelf());
    EXPECT_FALSE(p->units[0]->itemBorder->activeSelf());
    EXPECT_TRUE(p->units[6]->avatars[1]->gameObject()->activeSelf()) << "day 7 shows both units";
    ASSERT_TRUE(p->claimButtons[0]->interactable);

    Tap(p->claimButtons[0].get());
    engine->StepSeconds(0.5);
    EXPECT_FALSE(p->popup->activeSelf());
    auto saved = UserData::Load();
    EXPECT_EQ(saved->dailyRewardIndex, 2);
    ASSERT_EQ(saved->units.size(), unitsBefore + 1);
    EXPECT_EQ(saved->units.back().type, MonsterType::Melee);
    EXPECT_EQ(saved->units.back().level, 1);
    size_t onBoard = 0;
    // The list holds both sides, so enemies are left out before comparing with the saved squad.
    for (Monster* m : Monster::All) onBoard += m->IsEnemy ? 0 : 1;
    EXPECT_EQ(onBoard, saved->units.size()) << "the unit stands on the board too";

    // Reopened the same day: day 2 checked, nothing highlighted, both buttons off.
    UIMainMenuManager::I()->ShowPopupDailyReward();
    engine->StepSeconds(0.3);
    EXPECT_TRUE(p->units[1]->check->activeSelf());
    // The index already points at day 3, but the highlight waits until that day is due.
    for (const auto& unit : p->units) EXPECT_FALSE(unit->itemBorder->activeSelf());
    for (const auto& button : p->claimButtons) EXPECT_FALSE(button->interactable);
}

TEST_F(RewardPopupTest, HudButtonsFollowTheLevelAndOpenThePopups) {
    RewardButtons* hud = FindObjectOfType<RewardButtons>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->dailyButton->gameObject()->activeSelf()) << "level index 0";
    EXPECT_FALSE(hud->idleButton->gameObject()->activeSelf());

    auto user = UserData::Load();
    user->level = 4;
    // Both times lie short of their limits: 50 minutes against the hour for the idle dot, and two
    // hours against the day for the daily dot.
    user->claimIdleRewardTime = (now - TimeSpan(0, 50, 0)).Ticks();
    user->claimDailyRewardTime = (now - TimeSpan(2, 0, 0)).Ticks();
    user->Save();
    // Nothing tells the HUD about the new data; it picks the change up by itself while the engine
    // runs.
    engine->StepSeconds(0.6);
    ASSERT_TRUE(hud->dailyButton->gameObject()->activeSelf());
    ASSERT_TRUE(hud->idleButton->gameObject()->activeSelf());
    EXPECT_FALSE(hud->dailyDot->activeSelf()) << "claimed two hours ago";
    EXPECT_FALSE(hud->idleDot->activeSelf()) << "less than an hour accrued";
    EXPECT_EQ(hud->idleAmount->text, IdleReward::RewardText(*UserData::Cache()));

    // The daily claim is now 2 + 22 = 24 hours old, exactly due, and the idle time is 22 h 50 min.
    now = now + TimeSpan(22, 0, 0);
    engine->StepSeconds(0.6);
    EXPECT_TRUE(hud->dailyDot->activeSelf());
    EXPECT_TRUE(hud->idleDot->activeSelf());

    Tap(hud->dailyButton.get());
    engine->StepSeconds(0.3);
    ASSERT_NE(DailyRewardPopup::I(), nullptr);
    EXPECT_TRUE(DailyRewardPopup::I()->popup->activeSelf());
}

TEST_F(RewardPopupTest, DailyGiftOpensAtStartWhenDueAboveLevelIndexThree) {
    struct Case {
        int level;
        TimeSpan sinceClaim;
        bool opens;
    };
    // The first row meets both conditions. The second fails only on time and the third only on
    // level, so each condition is tested alone.
    const Case cases[] = {{4, TimeSpan(1, 0, 0, 0), true}, {4, TimeSpan(2, 0, 0), false}, {3, TimeSpan(1, 0, 0, 0), false}};
    BattleDev::openLevelAtStart = true;  // the game's own start-up
    for (const Case& c : cases) {
        auto user = UserData::Load();
        user->level = c.level;
        user->claimDailyRewardTime = (now - c.sinceClaim).Ticks();
        user->Save();
        // The popup is decided during start-up, so the user data must be saved before the scene is
        // loaded again.
        engine->ReloadScene();
        engine->StepFrames(30);
        DailyRewardPopup* p = DailyRewardPopup::I();
        // The instance may be null when no popup was opened, which counts as not open.
        EXPECT_EQ(p && p->popup->activeSelf(), c.opens) << c.level << " " << c.sinceClaim.ToString();
    }
}

}  // namespace
