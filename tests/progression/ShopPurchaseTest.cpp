// Gems and videos turned into units and boosters: refusals take nothing, a purchase takes
// the price and gives the item in one save, a save that fails never leaves the gems taken
// without the item on the disk, and the boss offer names the next boss level's boss.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/Cell.h"
#include "battle/hud/SaveNoticeBanner.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterStock.h"
#include "foundation/LocalData.h"
#include "platform/core/Log.h"
#include "progression/BoosterPurchase.h"
#include "progression/BossReward.h"
#include "progression/SummonPurchase.h"
#include "progression/UserData.h"
#include "tests/support/ShopSceneFixture.h"

namespace {

class ShopPurchaseTest : public ShopSceneFixture {
protected:
    // One level-0 melee unit on every cell of the player's half, which leaves no cell for a
    // purchase.
    static std::vector<MonsterIngameData> FullSquad() {
        std::vector<MonsterIngameData> units;
        for (const CellPos& c : Cell::AllMyPos()) units.emplace_back(MonsterType::Melee, 0, MyVector2Int(c));
        return units;
    }
    // The manager is asked anew at each call because a test may start the scene more than once. A
    // missing type throws, since there is no entry to return a reference to.
    BoosterSkill& Booster(BoosterType type) {
        for (auto& b : BoosterActiveManager::I()->boosterSkills)
            if (b->type == type) return *b;
        throw std::runtime_error("no such booster");
    }
};

TEST_F(ShopPurchaseTest, ACardIsRefusedForTooFewGemsOrAFullSquadAndTakesNothing) {
    struct Case {
        const char* name;
        int64_t gemsOverPrice;
        bool full;
        SummonPurchase::Result result;
        const char* toast;
    } cases[] = {
        {"one gem short", -1, false, SummonPurchase::Result::NotEnoughGems, "NOT ENOUGH GEMS"},
        {"a full squad, gems to spare", 1000, true, SummonPurchase::Result::NotEnoughSpace, "NOT ENOUGH SPACE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start([&](UserData& u) {
            if (c.full) u.units = FullSquad();
        });
        // Gems are set relative to the price. In the second case they exceed it by 1000, so the
        // full squad is the only possible ground for the refusal.
        const int64_t gems = *SummonPurchase::Price(1) + c.gemsOverPrice;
        SetGems(gems);
        const int onBoard = PlayerUnitsOnBoard();
        const size_t owned = UserData::Cache()->units.size();
        EXPECT_EQ(SummonPurchase::Buy(MonsterType::Ranged, 1), c.result);
        EXPECT_EQ(ToastText(), c.toast);
        auto saved = UserData::Load();
        EXPECT_EQ(saved->Gem(), gems);
        EXPECT_EQ(saved->units.size(), owned);
        EXPECT_EQ(PlayerUnitsOnBoard(), onBoard);
    }
}

TEST_F(ShopPurchaseTest, ACardBoughtWithExactlyItsPricePlacesThatLevelAndLeavesNoGems) {
    Start(nullptr);
    // The balance equals the price, so this also proves that the check accepts equality and ends
    // at 0, not below.
    SetGems(*SummonPurchase::Price(2));
    const size_t owned = UserData::Cache()->units.size();
    ASSERT_EQ(SummonPurchase::Buy(MonsterType::Ranged, 2), SummonPurchase::Result::Bought);
    Tessera::LocalData::ResetSession();  // what a restart reads from the disk
    auto saved = UserData::Load();
    EXPECT_EQ(saved->Gem(), 0);
    ASSERT_EQ(saved->units.size(), owned + 1);
    // A bought unit is appended, so the last entry of the list is the new one.
    EXPECT_EQ(saved->units.back().type, MonsterType::Ranged);
    EXPECT_EQ(saved->units.back().level, 2);
    EXPECT_EQ(PlayerUnitsOnBoard(), static_cast<int>(owned) + 1);
}

TEST_F(ShopPurchaseTest, ALevelWithoutAPriceIsNotOfferedAndSaysWhy) {
    Start(nullptr);
    // A large balance leaves the missing price as the only reason to refuse.
    SetGems(1'000'000);
    const int onBoard = PlayerUnitsOnBoard();
    // The capture has to exist before Price is called, or the error line would be missed.
    platform::LogCapture log;
    // Price returns an empty optional for a level without a row. The other tests dereference it
    // unchecked, which relies on levels 0, 1 and 2 having rows.
    EXPECT_FALSE(SummonPurchase::Price(99).has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SummonDataSheet has no row for unit level 99"));
    EXPECT_EQ(SummonPurchase::Buy(MonsterType::Melee, 99), SummonPurchase::Result::NotOffered);
    EXPECT_EQ(UserData::Load()->Gem(), 1'000'000);
    EXPECT_EQ(PlayerUnitsOnBoard(), onBoard);
}

// The record's file name is taken by a folder: every save fails. The purchase stays whole in
// memory (gems and unit together, retried with the next save) and the player is told on
// screen. The file put back as it was before the purchase, a restart finds the gems and no
// new unit: nothing reached the disk half done.
TEST_F(ShopPurchaseTest, APurchaseThatCannotBeSavedNeverLeavesTheGemsTakenOnDisk) {
    Start(nullptr);
    const int64_t price = *SummonPurchase::Price(0);
    // Five spare gems keep the two outcomes apart: 5 in memory after the purchase, price + 5 in
    // the file from before it.
    SetGems(price + 5);
    const size_t owned = UserData::Cache()->units.size();
    const std::string path = Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<UserData>());
    const std::string stored = path + ".before";
    // The record is moved aside, not deleted, because it is the state that the restart below has
    // to find.
    std::filesystem::rename(path, stored);
    // The inner folder keeps the outer one from being empty, so neither a plain remove nor a
    // rename of a file onto it can clear the way for a save.
    std::filesystem::create_directories(path + "/blocked");

    // The result speaks for the purchase in memory only. The failed write is reported separately,
    // through SaveFailing and the banner.
    ASSERT_EQ(SummonPurchase::Buy(MonsterType::Melee, 0), SummonPurchase::Result::Bought);
    EXPECT_TRUE(Tessera::LocalData::SaveFailing());
    EXPECT_EQ(UserData::Cache()->Gem(), 5);
    EXPECT_EQ(UserData::Cache()->units.size(), owned + 1);
    engine->StepFrames(3);
    auto* banner = platform::FindObjectOfType<SaveNoticeBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->Showing().find("COULD NOT BE SAVED"), std::string::npos);

    // The engine goes down while the path is still blocked, so a save made during shutdown could
    // not store the purchase either. Only after the session is dropped does the old file return to
    // its place.
    engine.reset();
    Tessera::LocalData::ResetSession();
    std::filesystem::remove_all(path);
    std::filesystem::rename(stored, path);
    platform::LogCapture log;
    auto saved = UserData::Load();
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 0) << "the stored record is read as it was";
    EXPECT_EQ(saved->Gem(), price + 5);
    EXPECT_EQ(saved->units.size(), owned);
}

TEST_F(ShopPurchaseTest, ABoosterForExactlyItsPriceLeavesNoGemsThenOnlyAVideoIsOffered) {
    // The first entry of the list is the Thunder stock, so one purchase must bring it from 1 to 2.
    Start([](UserData& u) { u.boosterRemaining = {1, 0, 0}; });
    BoosterSkill& thunder = Booster(BoosterType::Thunder);
    SetGems(thunder.price);
    // Which offer is shown depends on the balance: with exactly the price in hand it is gems, and
    // at 0 after the purchase it is the video.
    EXPECT_FALSE(BoosterPurchase::OffersVideo(thunder, *UserData::Cache()));
    ASSERT_EQ(BoosterPurchase::BuyForGems(thunder), BoosterPurchase::Result::Bought);
    EXPECT_EQ(UserData::Cache()->Gem(), 0);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Thunder), 2);
    EXPECT_TRUE(BoosterPurchase::OffersVideo(thunder, *UserData::Cache()));

    // BuyForGems checks the balance itself and does not rely on the offer having changed. The
    // refusal must leave the stock at 2, which is read again below after the session reset.
    EXPECT_EQ(BoosterPurchase::BuyForGems(thunder), BoosterPurchase::Result::NotEnoughGems);
    EXPECT_EQ(ToastText(), "NOT ENOUGH GEM");
    Tessera::LocalData::ResetSession();
    EXPECT_EQ(UserData::Load()->Gem(), 0);
    EXPECT_EQ(BoosterStock::Count(BoosterType::Thunder), 2);
}

TEST_F(ShopPurchaseTest, ABoosterForAVideoIsGrantedOnlyWhenAVideoIsWatched) {
    for (platform::AdsMode mode : {platform::AdsMode::Instant, platform::AdsMode::Unavailable}) {
        const bool watched = mode == platform::AdsMode::Instant;
        SCOPED_TRACE(watched ? "watched" : "no video");
        // The scene is started again for each ads mode with an empty stock, so the count at the
        // end is exactly what the video gave.
        Start([](UserData& u) { u.boosterRemaining = {0, 0, 0}; }, mode);
        bool granted = false;
        // The callback writes to a local by reference, so that local has to outlive the frames
        // stepped below. The return value is checked at once, the grant only after those frames.
        EXPECT_EQ(BoosterPurchase::BuyForVideo(Booster(BoosterType::Heal), [&] { granted = true; }), watched);
        engine->StepFrames(5);  // the reward reaches the main thread a frame later
        EXPECT_EQ(granted, watched);
        EXPECT_EQ(BoosterStock::Count(BoosterType::Heal), watched ? 1 : 0);
        EXPECT_EQ(UserData::Cache()->Gem(), 0);
        if (!watched) {
            EXPECT_EQ(ToastText(), "REWARD VIDEO NOT AVAILABLE");
        }
    }
}

TEST(BossRewardTest, TheOfferNamesTheBossOfTheNextBossLevel) {
    // Boss n belongs to levels 5n - 4 to 5n, a division by 5 rounded up: 5 gives 1, 6 gives 2.
    // Level 0 also gives boss 1. INT32_MAX leaves a remainder of 2, so its boss is 429496729 + 1,
    // and adding 4 before dividing would overflow.
    const struct {
        int levelNumber, bossId;
    } cases[] = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {INT32_MAX, INT32_MAX / 5 + 1}};
    for (const auto& c : cases) EXPECT_EQ(BossReward::NextBossId(c.levelNumber), c.bossId) << c.levelNumber;
}

}  // namespace
