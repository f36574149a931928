// The leaderboard screen on the game scene: opened through the HUD's rank button, rows made 20
// in the first frame and 5 a frame after, reused by the next opening, the player's pinned row,
// and the board's refresh when the screen opens or stays open past the three hours.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleDev.h"
#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "tests/ui/PopupFixture.h"
#include "ui/LeaderboardItem.h"
#include "ui/LeaderboardPopup.h"
#include "ui/SpriteManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;
using Tessera::DateTime;
using Tessera::TimeSpan;

namespace {

class LeaderboardPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        UseDataFolder("leaderboard_popup");
        DateTime::SetClock([this] { return now; });
        BattleDev::openLevelAtStart = false;
        StartGame(7, [] {
            auto user = UserData::Load();
            user->level = 10;  // the HUD's rank button shows from here
            user->Save();
        });
    }
    void TearDown() override {
        PopupFixture::TearDown();
        BattleDev::openLevelAtStart = true;
        DateTime::SetClock(nullptr);
    }
    void Close(LeaderboardPopup* p) {
        Tap(p->closeButton.get());
        engine->StepSeconds(0.4);
        ASSERT_FALSE(p->popup->activeSelf());
    }
    static std::vector<int> Trophies() {
        std::vector<int> t;
        for (const auto& e : LeaderboardDatas::Cache()->otherInfo) t.push_back(e->trophy);
        return t;
    }

    DateTime now{2026, 6, 1, 12, 0, 0};
};

TEST_F(LeaderboardPopupTest, RankButtonOpensRowsMadeTwentyThenFiveAFrameAndReused) {
    UIManager* hud = UIManager::I();
    ASSERT_NE(hud, nullptr);
    Button* rank = hud->rankButton->GetComponentInChildren<Button>();
    ASSERT_NE(rank, nullptr);
    const glm::vec2 at = rank->GetComponent<RectTransform>()->ScreenRect().center();
    Input::InjectPointerMove(at);
    Input::InjectPointerDown(at);
    engine->Frame();
    Input::InjectPointerUp(at);
    engine->Frame();  // the click opens the screen inside this frame: 20 rows at once

    LeaderboardPopup* p = LeaderboardPopup::I();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->popup->activeSelf());
    EXPECT_EQ(p->leaderboardItemsInited.size(), 20u);
    engine->Frame();
    EXPECT_EQ(p->leaderboardItemsInited.size(), 25u);
    engine->StepFrames(20);
    ASSERT_EQ(p->leaderboardItemsInited.size(), 100u);

    const auto board = LeaderboardDatas::Cache()->allLeaderDatas;
    SpriteManager* sprites = SpriteManager::I();
    for (size_t i = 0; i < 100; ++i) {
        const LeaderboardItem& row = *p->leaderboardItemsInited[i];
        EXPECT_EQ(row.rank, static_cast<int>(i) + 1);
        EXPECT_EQ(row.nameTxt->text, board[i]->name);
        EXPECT_EQ(row.top1Img->activeSelf(), i == 0) << i;
        EXPECT_EQ(row.itemBGImg->sprite, sprites->GetLeaderboardBG(static_cast<int>(i) + 1)) << i;
    }
    EXPECT_NE(p->leaderboardItemsInited[2]->itemBGImg->sprite, p->leaderboardItemsInited[3]->itemBGImg->sprite);
    // Rows sit one under the other inside the scroll content.
    const float top0 = p->leaderboardItemsInited[0]->GetComponent<RectTransform>()->ScreenRect().yMax();
    const float top1 = p->leaderboardItemsInited[1]->GetComponent<RectTransform>()->ScreenRect().yMax();
    EXPECT_GT(top0, top1);

    // The next opening reuses the rows and rewrites them from the board.
    std::vector<LeaderboardItem*> first;
    for (const auto& r : p->leaderboardItemsInited) first.push_back(r.get());
    Close(p);
    LeaderboardDatas::Cache()->allLeaderDatas[0]->name = "Renamed Leader";
    UIMainMenuManager::I()->ShowPopupLeaderboard();
    engine->StepFrames(2);
    ASSERT_EQ(p->leaderboardItemsInited.size(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(p->leaderboardItemsInited[i].get(), first[i]);
    EXPECT_EQ(p->leaderboardItemsInited[0]->nameTxt->text, "Renamed Leader");
    EXPECT_EQ(p->scroll->content->transform().childCount(), 100);
}

TEST_F(LeaderboardPopupTest, PinnedRowShowsThePlayerRankedOrNot) {
    UIMainMenuManager::I()->ShowPopupLeaderboard();
    engine->StepFrames(20);
    LeaderboardPopup* p = LeaderboardPopup::I();
    ASSERT_NE(p, nullptr);
    SpriteManager* sprites = SpriteManager::I();
    const LeaderboardItem& pinned = *p->playerItem;
    EXPECT_EQ(pinned.rankTxt->text, "5000");
    EXPECT_EQ(pinned.nameTxt->text, "YOU");
    EXPECT_EQ(pinned.scoreTxt->text, "0");
    EXPECT_FALSE(pinned.top1Img->activeSelf());
    EXPECT_EQ(pinned.itemBGImg->sprite, sprites->GetLeaderboardBG(-1));
    Close(p);

    // Past the leader: listed first with the crown, and pinned in the player's own style.
    LeaderboardDatas::Cache()->UpdateMyTrophy(9500);
    UIMainMenuManager::I()->ShowPopupLeaderboard();
    engine->StepFrames(2);
    EXPECT_EQ(p->leaderboardItemsInited[0]->nameTxt->text, "YOU");
    EXPECT_TRUE(p->leaderboardItemsInited[0]->top1Img->activeSelf());
    EXPECT_EQ(p->leaderboardItemsInited[0]->itemBGImg->sprite, sprites->GetLeaderboardBG(1));
    EXPECT_EQ(pinned.rankTxt->text, "1");
    EXPECT_TRUE(pinned.top1Img->activeSelf());
    EXPECT_EQ(pinned.itemBGImg->sprite, sprites->GetLeaderboardBG(-1));
}

TEST_F(LeaderboardPopupTest, WheelAndDragOverTheRowsScrollTheList) {
    UIMainMenuManager::I()->ShowPopupLeaderboard();
    engine->StepFrames(20);
    LeaderboardPopup* p = LeaderboardPopup::I();
    ASSERT_NE(p, nullptr);
    RectTransform* content = p->scroll->content;
    const glm::vec2 row = p->leaderboardItemsInited[2]->GetComponent<RectTransform>()->ScreenRect().center();
    Input::InjectPointerMove(row);
    Input::InjectWheel(-2.f);  // two notches towards the bottom: two rows
    engine->Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 2.f * LeaderboardPopup::ROW_STEP, 1e-3f);

    // A drag upwards that starts on a row moves the list with the pointer (screen y grows upwards).
    p->scroll->SetNormalizedPosition({0.f, 1.f});
    Input::InjectPointerDown(row);
    engine->Frame();
    for (int i = 1; i <= 4; ++i) {
        Input::InjectPointerMove(row + glm::vec2(0.f, 40.f * static_cast<float>(i)));
        engine->Frame();
    }
    Input::InjectPointerUp(row + glm::vec2(0.f, 160.f));
    engine->Frame();
    EXPECT_GT(content->anchoredPosition.y, 100.f);
}

TEST_F(LeaderboardPopupTest, BoardRefreshesOnlyOnceThreeHoursHavePassed) {
    ASSERT_EQ(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, 0);
    std::vector<int> trophies = Trophies();
    UIMainMenuManager::I()->ShowPopupLeaderboard();  // a new record: refreshed at once
    LeaderboardPopup* p = LeaderboardPopup::I();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, now.Ticks());
    EXPECT_NE(Trophies(), trophies);
    EXPECT_EQ(p->timeRefreshTrophy, now + TimeSpan(3, 0, 0));
    engine->StepFrames(20);
    Close(p);

    // Opened again within the three hours: the board stays as it is.
    const DateTime refreshed = now;
    now = now + TimeSpan(2, 59, 0);
    trophies = Trophies();
    UIMainMenuManager::I()->ShowPopupLeaderboard();
    engine->StepSeconds(1.5);
    EXPECT_EQ(Trophies(), trophies);
    EXPECT_EQ(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, refreshed.Ticks());

    // Kept open past the three hours: the countdown refreshes board and rows within a second.
    now = now + TimeSpan(0, 1, 0);
    engine->StepSeconds(1.1);
    EXPECT_NE(Trophies(), trophies);
    EXPECT_EQ(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, now.Ticks());
    const auto& board = LeaderboardDatas::Cache()->allLeaderDatas;
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(p->leaderboardItemsInited[i]->nameTxt->text, board[i]->name) << i;
    // And not again a second later.
    engine->StepSeconds(1.1);
    EXPECT_EQ(LeaderboardDatas::Cache()->lastTimeUpdateTrophy, (refreshed + TimeSpan(3, 0, 0)).Ticks());
}

}  // namespace
