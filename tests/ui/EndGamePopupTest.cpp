// The end-of-battle screen on the game scene: the needle, the claim (free the first time,
// else a rewarded video), what it pays, and what follows its close.
#include "tests/battle/SquadFixture.h"

#include "foundation/Utils.h"
#include "platform/core/Time.h"
#include "platform/media/ui/Selectable.h"
#include "ui/BossPopup.h"
#include "ui/EndGamePopup.h"

namespace {


TEST(EndGameNeedle, SegmentsAndPingPong) {
    const struct {
        float p;
        int segment;
    } segments[] = {{0.f, 0}, {99.9f, 0}, {100.f, 1}, {250.f, 2}, {399.f, 3}, {499.f, 4}, {500.f, 5}};
    for (const auto& c : segments) EXPECT_EQ(EndGamePopup::SegmentAt(c.p), c.segment) << c.p;
    // The right end wraps to the first segment's factor.
    EXPECT_EQ(EndGamePopup::arrXReward[5 % 5], 5);
    const struct {
        double t;
        float p;
    } sweep[] = {{0.0, 0.f}, {1.0, 250.f}, {2.0, 500.f}, {3.0, 250.f}, {4.0, 0.f}, {5.0, 250.f}};
    for (const auto& c : sweep) EXPECT_NEAR(EndGamePopup::NeedlePosition(c.t), c.p, 1e-3f) << c.t;
}

class EndScreenTest : public SquadFixture {
protected:
    // Decides the set-up level's battle (the chosen side's units all fall) and waits until
    // the end screen has shown its way out.
    EndGamePopup* FinishBattle(bool win) {
        Tap(ui->startFightBtn.get());
        std::vector<Monster*> side;
        for (Monster* m : Monster::All)
            if (m->IsEnemy == win) side.push_back(m);
        for (Monster* m : side) m->TakeDamage(static_cast<int32_t>(m->Hp));
        EXPECT_EQ(gm->Stage, GameStage::End);
        const bool shown = engine->RunUntil(
            [] { return EndGamePopup::I() && EndGamePopup::I()->ShowFinished(); }, 60 * 8);
        EXPECT_TRUE(shown);
        return EndGamePopup::I();
    }
    bool Open(EndGamePopup* p) const { return p->popup->activeSelf() && !p->IsHiding(); }
    void StoreFlags(int level, bool firstClaimUsed) {
        auto user = UserData::Load();
        user->level = level;
        user->isFirstWinClaim = firstClaimUsed;
        user->Save();
    }
};

TEST_F(EndScreenTest, FirstClaimPaysTheMultipliedRewardFreeEvenAfterALoss) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        StoreFlags(1, false);
        SetUpLevel(1);
        const int64_t before = UserData::Cache()->Coin();
        const int64_t reward = UserData::Cache()->GetReward(win);  // of the level being fought
        EndGamePopup* p = FinishBattle(win);
        EXPECT_EQ(UserData::Cache()->Coin(), before + reward);  // paid by the battle end
        EXPECT_EQ(p->freeCampaignGO->activeSelf(), win);
        EXPECT_EQ(p->reward, reward);
        EXPECT_EQ(p->xReward, reward * EndGamePopup::arrXReward[static_cast<size_t>(p->z2) % 5]);
        EXPECT_EQ(p->videoRewardNumber->text, Tessera::Utils::NumberToKMB(p->xReward));
        const int64_t x = p->xReward;
        Tap(p->claimButton.get());
        EXPECT_EQ(UserData::Cache()->Coin(), before + x);
        EXPECT_TRUE(UserData::Cache()->isFirstWinClaim);
        engine->StepSeconds(1.0);  // the fade, then the next set-up
        EXPECT_FALSE(p->popup->activeSelf());
        ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp() && gm->Stage == GameStage::Prepare; }, 600));
        EXPECT_EQ(UserData::Cache()->level, win ? 2 : 1);  // a win advanced and saved the level
        EXPECT_EQ(gm->levelIndex, win ? 2 : 1);
        EXPECT_EQ(ui->coinText->text, Tessera::Utils::NumberToKMB(UserData::Cache()->Coin()));
    }
}

TEST_F(EndScreenTest, LaterClaimsNeedAVideoAndWithoutOneOnlyNoThanksLeads) {
    StoreFlags(1, true);
    SetUpLevel(1);
    EndGamePopup* p = FinishBattle(true);
    EXPECT_TRUE(p->adsCampaignGO->activeSelf());
    const int64_t coins = UserData::Cache()->Coin();
    Tap(p->claimButton.get());
    EXPECT_EQ(ui->toastText->text, EndGamePopup::VIDEO_NOT_AVAILABLE);
    EXPECT_TRUE(p->showVideoClicked);
    const int64_t frozen = p->xReward;
    engine->StepSeconds(1.0);  // a quarter of the sweep: the needle would have moved on
    EXPECT_EQ(p->xReward, frozen);
    Tap(p->claimButton.get());
    EXPECT_EQ(UserData::Cache()->Coin(), coins);
    EXPECT_TRUE(Open(p));
    Tap(p->noThankButton.get());
    EXPECT_EQ(UserData::Cache()->Coin(), coins);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(p->popup->activeSelf());
}

TEST_F(EndScreenTest, BossWinShowsAndMultipliesTheBaseRewardPlusTheBossReward) {
    StoreFlags(4, false);
    SetUpLevel(4);
    ASSERT_TRUE(gm->IsBossLevel);
    const int64_t expected = UserData::Cache()->GetReward(true) + BossPopup::GetBossReward();
    EndGamePopup* p = FinishBattle(true);
    EXPECT_EQ(p->reward, expected);
    engine->StepSeconds(1.0);  // the count-up's end
    EXPECT_EQ(p->coinRewardNumber->text, "+" + Tessera::Utils::NumberToKMB(expected));
}

}  // namespace
