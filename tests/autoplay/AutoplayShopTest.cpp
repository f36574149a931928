// The autoplay bot at the gem and video screens: before a fight it buys the boosters it has
// none of and then unit cards, takes the new-unit gift after a merge, and watches a video on
// the ad overlay when an offer calls for one.
#include <gtest/gtest.h>

#include "autoplay/AutoplayBot.h"
#include "boosters/BoosterStock.h"
#include "tests/support/ShopSceneFixture.h"

namespace {

class AutoplayShopTest : public ShopSceneFixture {
protected:
    AutoplayReport Play(int battles) {
        AutoplayOptions o;
        o.battles = battles;
        o.visitSettings = false;
        return AutoplayBot(*engine, o).Run();
    }
};

// 80 gems at level 6: Thunder (30) and Heal (25) are open and bought, Shield is locked; a
// level-2 warrior card (18) with the rest, which merges with the owned one into a new level
// whose free gift pays for more units.
TEST_F(AutoplayShopTest, BuysTheMissingBoostersThenACardAndTakesTheNewUnitGift) {
    Start([](UserData& u) {
        u.boosterRemaining = {0, 0, 0};
        u.units = {{MonsterType::Melee, 1, {0, 2}}};
    });
    SetGems(80);
    AutoplayReport r = Play(1);
    ASSERT_EQ(r.battles.size(), 1u) << r.stopReason;
    EXPECT_EQ(r.shop.boostersBought, 2);
    EXPECT_EQ(r.shop.cardsBought, 1);
    EXPECT_GE(r.shop.newUnitClaims, 1);
    EXPECT_TRUE(UserData::Cache()->isFirstNewHero);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Shield), 0);
    EXPECT_EQ(r.battles[0].gems, 80 - 30 - 25 - 18 + 1) << "the win's gem on top of what was left";
}

// No gems and the free gift used: the missing Thunder and the gift for the two rangers merged
// into a new level come from videos played to their end on the overlay.
TEST_F(AutoplayShopTest, WatchesVideosOnTheOverlayWhenAnOfferCallsForOne) {
    Start(
        [](UserData& u) {
            u.boosterRemaining = {0, 1, 1};
            u.isFirstNewHero = true;
            u.units = {{MonsterType::Ranged, 0, {0, 0}}, {MonsterType::Ranged, 0, {1, 0}}};
        },
        platform::AdsMode::Normal);
    AutoplayReport r = Play(1);
    ASSERT_EQ(r.battles.size(), 1u) << r.stopReason;
    EXPECT_EQ(r.shop.boostersBought, 1);
    EXPECT_GE(r.battles[0].merges, 1);
    EXPECT_GE(r.shop.newUnitClaims, 1);
    EXPECT_EQ(r.shop.videosWatched, r.shop.newUnitClaims + 1) << "every gift and the Thunder took a video";
    EXPECT_GT(r.battles[0].purchases, 0) << "the gifts' coins buy units";
}

}  // namespace
