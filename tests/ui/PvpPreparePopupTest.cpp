// The match-making screen on the game scene: the fake search over made-up names, the reveal
// of the opponent with the emblem, and the close that fades the match health bar in.
#include "tests/battle/SquadFixture.h"

#include <set>

#include "battle/hud/PvpBattleHealthBar.h"
#include "data/DataSheets.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Text.h"
#include "ui/PvpMatchStart.h"
#include "ui/PvpPreparePopup.h"
#include "ui/UIMainMenuManager.h"

namespace {

class PvpPrepareTest : public SquadFixture {
protected:
    void SetUp() override {
        PvpPreparePopup::cacheFakeList.clear();
        SquadFixture::SetUp();
    }
    void TearDown() override {
        PvpPreparePopup::cacheFakeList.clear();
        SquadFixture::TearDown();
    }
};

TEST_F(PvpPrepareTest, SearchesTwentyMadeUpNamesThenRevealsTheOpponentAndClosesItself) {
    const LeaderInfo enemy = StartPvpMatch();
    PvpPreparePopup* p = PvpPreparePopup::I();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->enemyNameTxt->gameObject()->activeSelf());
    EXPECT_EQ(p->enemyNameTxt->text, PvpPreparePopup::UNKNOWN_NAME);
    EXPECT_FLOAT_EQ(p->battleImg->color.a, 0.f);
    EXPECT_EQ(p->playerNameTxt->text, "YOU");

    engine->StepSeconds(1.3);  // the halves are in, the search runs
    ASSERT_EQ(PvpPreparePopup::cacheFakeList.size(), 20u);
    std::set<std::string> fakes;
    for (const auto& row : PvpPreparePopup::cacheFakeList) fakes.insert(row.name);
    EXPECT_EQ(fakes.count(enemy.name), 0u);
    EXPECT_TRUE(p->enemyNameTxt->gameObject()->activeSelf());
    EXPECT_EQ(fakes.count(p->enemyNameTxt->text), 1u) << p->enemyNameTxt->text;

    engine->StepSeconds(1.35);  // 2.65 s: the opponent is named, the emblem has landed
    EXPECT_EQ(p->enemyNameTxt->text, enemy.name);
    EXPECT_FLOAT_EQ(p->battleImg->color.a, 1.f);
    EXPECT_FLOAT_EQ(p->battleImg->transform().localScale().x, 1.f);
    EXPECT_TRUE(p->Running());
    EXPECT_TRUE(UIMainMenuManager::I()->HasPopActive());

    engine->StepSeconds(1.4);  // 4.05 s: slid out and closed
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_FALSE(p->Running());
    EXPECT_FALSE(UIMainMenuManager::I()->HasPopActive());
    EXPECT_FLOAT_EQ(PvpBattleHealthBar::I()->healthBarAlpha->alpha, 1.f);
}

TEST_F(PvpPrepareTest, WithFewNamesLeftTheSearchCyclesThroughAllOfThem) {
    Ledgerline::RandomNameDataSheet::Dictionary names;
    const char* sheet[] = {"Ada", "Bo", "Cy", "Dee", "Eve", "Opponent"};
    for (int i = 0; i < 6; ++i) names.Add(i, Ledgerline::RandomNameDataSheet{i, sheet[i], "DE"});
    Ledgerline::RandomNameDataSheet::SetDictionary(std::move(names));
    UIMainMenuManager::I()->ShowPvpPrepare(LeaderInfo("Opponent", "FR", -1, 0, false));
    PvpPreparePopup* p = PvpPreparePopup::I();
    ASSERT_TRUE(p);
    std::set<std::string> shown;
    for (int frame = 0; frame < 60 * 2.4; ++frame) {
        engine->Frame();
        if (p->enemyNameTxt->gameObject()->activeSelf()) shown.insert(p->enemyNameTxt->text);
    }
    shown.erase(PvpPreparePopup::UNKNOWN_NAME);  // the plate's text until the search's first step
    EXPECT_EQ(PvpPreparePopup::cacheFakeList.size(), 5u);
    EXPECT_EQ(shown, (std::set<std::string>{"Ada", "Bo", "Cy", "Dee", "Eve", "Opponent"}));  // five fakes, then the real one
}

}  // namespace
