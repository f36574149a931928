// The gem and video screens as a player uses them, through taps: the summon popup's cards and
// tabs, the booster shop's rows (locked, priced, offered for a video), the new-unit popup after
// a level-up (skipped for a melee unit's level 1, free once, then for a video, its way out only
// after 2 s) and the boss popup's attack.
#include <gtest/gtest.h>

#include "battle/Cell.h"
#include "boosters/BoosterStock.h"
#include "foundation/Utils.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "progression/BossReward.h"
#include "progression/NewUnitReward.h"
#include "progression/SummonPurchase.h"
#include "tests/support/ShopSceneFixture.h"
#include "ui/BossPopup.h"
#include "ui/CardPopup.h"
#include "ui/NewUnitPopup.h"
#include "ui/SummonCard.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIPopupShop.h"

using namespace platform;

namespace {

// Plays the summon, booster shop, new-unit and boss popups by taps in a started game. A test
// passes a function that prepares the user data before the start, opens a popup, steps the engine
// for its animations, and compares what is visible with gems, coins, stock and units on the board.
// Prices and rewards are mostly taken from the game's own functions, so a change of balance does
// not break those checks. Levels are stored from zero and shown from one.
class ShopPopupsTest : public ShopSceneFixture {
protected:
    // Looks at the object's own switch only, and a null object counts as closed.
    static bool Open(GameObject* content) { return content && content->activeSelf(); }
    static SummonCard* Card(const std::vector<Ref<CardItem>>& list, size_t i) {
        // The list holds the base card type; the cast gives null for another kind of card, and a
        // bad index throws.
        return dynamic_cast<SummonCard*>(list.at(i).get());
    }
    static bool Buyable(SummonCard* c) { return c->mainButton->interactable; }
    static bool Tagged(SummonCard* c) { return c->newTag->activeSelf(); }
    // Parents count here, unlike in Open: a label that is switched on inside a hidden group is not
    // shown.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    // Serves components by way of their game object. For a game object reference the plain
    // overload above wins, as a non-template is preferred on an equal match.
    template <class T>
    static bool Shown(const Ref<T>& c) { return c && c->gameObject()->activeInHierarchy(); }
};

TEST_F(ShopPopupsTest, SummonCardsOfferOwnedLevelsAndTheFirstCardOfAKindWithNoUnit) {
    Start([](UserData& u) {
        u.AddGem(100, "Test");
        // Stored level 2 is level 3 on screen, so the warrior cards at index 0 to 2 are offered
        // and index 3 stays locked.
        u.units = {{MonsterType::Melee, 2, {0, 2}}};
    });
    Tap(UIManager::I()->summonGroup->GetComponentInChildren<Button>());
    engine->StepSeconds(0.3);
    auto* popup = dynamic_cast<SummonPopup*>(CardPopup::I());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Open(popup->popup.get()));
    EXPECT_TRUE(Shown(popup->listWarrior));
    EXPECT_FALSE(Shown(popup->listRanger));
    EXPECT_EQ(popup->gemText->text, "100");

    // Warriors: levels 1 to 3 (index 0 to 2) buyable, the best owned one tagged new, level 4 a silhouette.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Buyable(Card(popup->arrWarriorCardItem, i))) << i;
        // Owning up to index 2 puts the tag on that card alone, not on the cheaper ones below it.
        EXPECT_EQ(Tagged(Card(popup->arrWarriorCardItem, i)), i == 2) << i;
    }
    SummonCard* locked = Card(popup->arrWarriorCardItem, 3);
    EXPECT_FALSE(Buyable(locked));
    EXPECT_EQ(locked->txtHP->text, "?");
    EXPECT_EQ(locked->imgAvatar->color, Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(Card(popup->arrWarriorCardItem, 2)->txtHP->text, "1200");
    EXPECT_EQ(Card(popup->arrWarriorCardItem, 2)->txtPrice->text, std::to_string(*SummonPurchase::Price(2)));

    // Rangers, none owned: only the level-1 card, tagged new.
    Tap(popup->tabRanger.get());
    EXPECT_TRUE(Shown(popup->listRanger));
    EXPECT_TRUE(Shown(popup->highlightTabRanger));
    EXPECT_FALSE(Shown(popup->highlightTabWarrior));
    EXPECT_TRUE(Buyable(Card(popup->arrRangeCardItem, 0)));
    EXPECT_TRUE(Tagged(Card(popup->arrRangeCardItem, 0)));
    // With no ranger owned the first card is the only way in, and the next level stays locked.
    EXPECT_FALSE(Buyable(Card(popup->arrRangeCardItem, 1)));

    Tap(Card(popup->arrRangeCardItem, 0));
    // The purchase must reach the user data, the unit list and the board in one go: one unit
    // before, two after.
    EXPECT_EQ(UserData::Load()->Gem(), 100 - *SummonPurchase::Price(0));
    EXPECT_EQ(UserData::Cache()->units.size(), 2u);
    EXPECT_EQ(PlayerUnitsOnBoard(), 2);
    // The gem label follows a moment after the purchase, so a couple of frames pass before it is
    // read.
    engine->StepFrames(2);
    EXPECT_EQ(popup->gemText->text, std::to_string(100 - *SummonPurchase::Price(0)));

    Tap(popup->shopButton.get());
    engine->StepSeconds(0.3);
    ASSERT_NE(UIPopupShop::I(), nullptr);
    EXPECT_TRUE(Open(UIPopupShop::I()->popup.get()));
}

// Level index 7 with 27 gems: Thunder (30 gems) offered for a video, Heal (25) for its price,
// Shield (from level index 8) locked.
TEST_F(ShopPopupsTest, TheShopLocksPricesAndOffersVideosRowByRow) {
    Start([](UserData& u) {
        u.level = 7;
        u.AddGem(27, "Test");
        // The counts are in the order Thunder, Heal, Shield, the same order as the shop's rows.
        u.boosterRemaining = {1, 0, 0};
    });
    UIMainMenuManager::I()->ShowPopupShop();
    engine->StepSeconds(0.3);
    UIPopupShop* shop = UIPopupShop::I();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->boosterUnits.size(), 3u);
    UIBoosterShopItem* thunder = shop->boosterUnits[0].get();
    UIBoosterShopItem* heal = shop->boosterUnits[1].get();
    UIBoosterShopItem* shield = shop->boosterUnits[2].get();
    // The rows are picked by position, so this guards the checks below against a changed order.
    ASSERT_EQ(shield->boosterSkill->type, BoosterType::Shield);

    EXPECT_TRUE(Shown(shield->lockGO));
    EXPECT_EQ(shield->boosterUnlockRequiredTxt->text, "Reach Lvl 8");
    EXPECT_FALSE(Shown(shield->boosterNumberTxt));
    EXPECT_FALSE(Shown(shield->buyBtn));

    EXPECT_FALSE(Shown(thunder->lockGO));
    // 27 gems do not reach Thunder's 30, so the video mark replaces the price; they do cover
    // Heal's 25.
    EXPECT_TRUE(Shown(thunder->adsGO));
    EXPECT_FALSE(Shown(thunder->priceTxt));
    EXPECT_EQ(thunder->boosterNumberTxt->text, "X1");
    EXPECT_FALSE(Shown(heal->adsGO));
    EXPECT_EQ(heal->priceTxt->text, "25");
    // A stock of zero hides the number instead of showing X0.
    EXPECT_FALSE(Shown(heal->boosterNumberTxt));

    Tap(heal->buyBtn.get());
    // 27 - 25 = 2 gems remain. The row and the gem label must follow within the tap, as no extra
    // step is made before they are read.
    EXPECT_EQ(UserData::Cache()->Gem(), 2);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Heal), 1);
    EXPECT_EQ(heal->boosterNumberTxt->text, "X1");
    EXPECT_TRUE(Shown(heal->adsGO)) << "two gems left: the next Heal is a video";
    EXPECT_EQ(shop->gemText->text, "2");

    Tap(thunder->buyBtn.get());
    engine->StepFrames(5);
    // The video adds one Thunder to the one in stock and leaves the gems alone.
    EXPECT_EQ(BoosterStock::Count(BoosterType::Thunder), 2);
    EXPECT_EQ(thunder->boosterNumberTxt->text, "X2");
    EXPECT_EQ(UserData::Cache()->Gem(), 2);
}

TEST_F(ShopPopupsTest, ANewUnitLevelIsCelebratedExceptAMeleeLevelOneAndPaysFreeOnceThenForAVideo) {
    Start([](UserData& u) { u.units = {{MonsterType::Ranged, 3, {2, 0}}}; });
    // The popup has no instance until it is first needed, so null is tested before its state.
    auto popupOpen = [] { return NewUnitPopup::I() && NewUnitPopup::I()->popup->activeSelf(); };
    const int64_t gift = NewUnitReward::Amount(*UserData::Cache());
    // A gift of zero would let the coin checks below pass without a payment.
    ASSERT_GT(gift, 0);

    // A melee unit's level 1, and a ranged level the squad already has elsewhere: no popup.
    ASSERT_TRUE(gm->SpawnMonster(MonsterType::Melee, {-2, 2}, 0, false)->LevelUp());
    // This unit rises from stored level 2 to 3, which the squad already owns in its saved ranger.
    ASSERT_TRUE(gm->SpawnMonster(MonsterType::Ranged, {-2, 0}, 2, false)->LevelUp());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(popupOpen());

    // Ranged level 5 is new: free the first time, the way out hidden for 2 s.
    ASSERT_TRUE(gm->SpawnMonster(MonsterType::Ranged, {-1, 0}, 3, false)->LevelUp());
    engine->StepSeconds(0.3);
    ASSERT_TRUE(popupOpen());
    NewUnitPopup* p = NewUnitPopup::I();
    // Stored level 3 was raised to 4, and the title adds one.
    EXPECT_EQ(p->heroName->text, "RANGER LV 5");
    EXPECT_EQ(p->rewardNumber->text, Tessera::Utils::NumberToKMB(gift));
    EXPECT_TRUE(Shown(p->freeGO));
    EXPECT_FALSE(Shown(p->adsGO));
    EXPECT_FALSE(p->CanClose());
    EXPECT_EQ(p->closeTxt->color.a, 0.f);
    const int64_t before = UserData::Cache()->Coin();
    Tap(p->claimButton.get());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(UserData::Load()->Coin(), before + gift);
    // The flag is true once the free gift is taken, and from then on the popup asks for a video.
    EXPECT_TRUE(UserData::Cache()->isFirstNewHero);

    // The next new level: the video look; the way out shows after 2 s; the video pays.
    UIMainMenuManager::I()->ShowPopupNewUnit(MonsterType::Melee, 6);
    engine->StepSeconds(1.8);
    EXPECT_TRUE(Shown(p->adsGO));
    EXPECT_FALSE(Shown(p->freeGO));
    // 1.8 s is still inside the two-second wait; the next step brings it to 2.2 s, and the way out
    // appears.
    EXPECT_FALSE(p->CanClose());
    engine->StepSeconds(0.4);
    EXPECT_TRUE(p->CanClose());
    EXPECT_EQ(p->closeTxt->color.a, 1.f);
    Tap(p->claimButton.get());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(popupOpen());
    // The free claim and the video claim pay the same amount, so two gifts have been added in
    // total.
    EXPECT_EQ(UserData::Load()->Coin(), before + 2 * gift);
}

TEST_F(ShopPopupsTest, TheBossPopupShowsTheBossRewardAndItsVideoAttackBringsTheBoss) {
    // Stored level 6 is level 7 on screen, between two boss levels, so the popup offers the coming
    // boss.
    Start([](UserData& u) { u.level = 6; });
    UIMainMenuManager::I()->ShowPopupBoss();
    engine->StepSeconds(0.3);
    BossPopup* p = BossPopup::I();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bossId, 2) << "level 7 offers the level-10 boss";
    EXPECT_EQ(p->rewardText->text, "+" + Tessera::Utils::NumberToKMB(BossPopup::GetBossReward()));
    EXPECT_GT(BossPopup::GetBossReward(), 0);
    Tap(p->attackButton.get());
    engine->StepSeconds(1.0);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_TRUE(gm->IsBossLevel);
    int enemies = 0;
    // Only enemies standing on the board count, and exactly one means the boss has replaced the
    // level's ordinary enemies.
    for (Monster* m : Monster::All) enemies += m->IsEnemy && m->OnBoard() ? 1 : 0;
    EXPECT_EQ(enemies, 1);
}

}  // namespace
