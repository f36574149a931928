// Buying and upgrading units from the HUD's buy groups.
#include "tests/battle/SquadFixture.h"

#include "foundation/DataChecker.h"
#include "foundation/Utils.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "battle/hud/BuyUnitButton.h"

namespace {

using BuyUnitTest = SquadFixture;

// Every player cell filled: `lowMelee` of the lowest level-`low` units are melee, the rest of
// the lowest are ranged, the others are melee at level `high`.
std::vector<MonsterIngameData> FullSquad(int low, int lowCount, bool lowMelee, int high) {
    std::vector<MonsterIngameData> units;
    int i = 0;
    for (CellPos c : Cell::AllMyPos()) {
        const bool isLow = i++ < lowCount;
        units.push_back(U(isLow ? (lowMelee ? MonsterType::Melee : MonsterType::Ranged) : MonsterType::Melee,
                          isLow ? low : high, c.x, c.y));
    }
    return units;
}

TEST_F(BuyUnitTest, PricesAndPlacementOfANewPlayersFirstPurchases) {
    SetUpLevel();  // the starter melee unit on (0, 2) and 1000 coins
    BuyUnitButton* melee = ui->spawnGroupUIs[0].buyBtn.get();
    BuyUnitButton* ranged = ui->spawnGroupUIs[1].buyBtn.get();
    EXPECT_EQ(melee->costText->text, "400");
    EXPECT_EQ(ranged->costText->text, "200");
    EXPECT_EQ(melee->number->text, "+1");
    EXPECT_FALSE(melee->upgradeIcon->gameObject()->activeSelf());

    Tap(melee);  // through the pointer and the button's binding
    EXPECT_EQ(UserData::Cache()->Coin(), 600);
    ASSERT_NE(At({-2, 2}), nullptr);
    EXPECT_EQ(At({-2, 2})->Type(), MonsterType::Melee);
    Tap(ranged);
    EXPECT_EQ(UserData::Cache()->Coin(), 400);
    ASSERT_NE(At({2, 0}), nullptr);
    EXPECT_EQ(At({2, 0})->Type(), MonsterType::Ranged);
    EXPECT_EQ(ui->coinText->text, "400");
    EXPECT_EQ(melee->costText->text, "600");

    // Coins and squad are saved together.
    EXPECT_EQ(StoredSquad(), (std::vector<MonsterIngameData>{U(MonsterType::Melee, 0, 0, 2), U(MonsterType::Melee, 0, -2, 2),
                                                              U(MonsterType::Ranged, 0, 2, 0)}));
    EXPECT_EQ(UserData::Cache()->Coin(), 400);
}

TEST_F(BuyUnitTest, EachKindFillsFromItsOwnCorner) {
    StoreRecord(1'000'000, {U(MonsterType::Melee, 5, 0, 1)});
    SetUpLevel();
    for (int i = 0; i < 3; ++i) ui->OnSpawnClick(MonsterType::Melee);
    for (int i = 0; i < 3; ++i) ui->OnSpawnClick(MonsterType::Ranged);
    const std::vector<std::pair<CellPos, MonsterType>> expected = {
        {{-2, 2}, MonsterType::Melee}, {{-1, 2}, MonsterType::Melee}, {{0, 2}, MonsterType::Melee},
        {{2, 0}, MonsterType::Ranged}, {{1, 0}, MonsterType::Ranged}, {{0, 0}, MonsterType::Ranged},
    };
    for (const auto& [cell, type] : expected) {
        Monster* m = At(cell);
        ASSERT_NE(m, nullptr) << cell.x << "," << cell.y;
        EXPECT_EQ(m->Type(), type);
        EXPECT_EQ(m->Level, 0);
    }
}

TEST_F(BuyUnitTest, BoughtUnitGrowsInWithTheSpawnEffectBehindIt) {
    SetUpLevel();
    std::vector<glm::vec3> effects;
    gm->spawnMonsterFx = [&effects](const glm::vec3& p, platform::Transform*) -> platform::GameObject* {
        effects.push_back(p);
        return nullptr;
    };
    ASSERT_TRUE(ui->BuyUnit(MonsterType::Ranged, 0, *UserData::Load()));
    Monster* m = At({2, 0});
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 0.2f);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(effects[0].x, 2.f);
    EXPECT_FLOAT_EQ(effects[0].z, -0.2f);
    engine->StepSeconds(0.2);
    const float mid = m->transform().localScale().x;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 1.f);
    engine->StepSeconds(0.25);
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 1.f);
}

TEST_F(BuyUnitTest, ToastsAndUnchangedStateWhenABuyCannotHappen) {
    const int maxLevel = UnitLevelCount(MonsterType::Melee) - 1;
    struct Case {
        const char* name;
        int64_t coins;
        std::vector<MonsterIngameData> squad;
        MonsterType type;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"room, too few coins", 399, {U(MonsterType::Melee, 0, 0, 2)}, MonsterType::Melee, "NOT ENOUGH GOLD"},
        {"full, weakest all of the other kind", 1'000'000'000, FullSquad(0, 3, false, 2), MonsterType::Melee,
         "NOT ENOUGH SPACE"},
        {"full, upgrade too dear", 1000, FullSquad(1, 2, true, 3), MonsterType::Melee, "NOT ENOUGH GOLD"},
        {"full, weakest at the highest level", std::numeric_limits<int64_t>::max() / 2,
         FullSquad(maxLevel, 15, true, maxLevel), MonsterType::Melee, "HERO HAS REACHED MAXIMUM LEVEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopEngine();
        StartEngine();
        StoreRecord(c.coins, c.squad);
        SetUpLevel();
        platform::LogCapture log;
        ui->OnSpawnClick(c.type);
        EXPECT_TRUE(log.Contains(std::string("ShowToastText ") + c.toast));
        EXPECT_TRUE(ui->toastText->gameObject()->activeSelf());
        EXPECT_EQ(ui->toastText->text, c.toast);
        EXPECT_EQ(StoredSquad(), c.squad);
        EXPECT_EQ(UserData::Cache()->Coin(), c.coins);
    }
}

TEST_F(BuyUnitTest, FullSquadUpgradesTheWeakestUnitOfTheKind) {
    std::vector<MonsterIngameData> squad = FullSquad(1, 2, true, 3);  // melee level 1 on (2,0) and (1,0)
    squad[1].type = MonsterType::Ranged;                                // (1,0): ranged level 1
    StoreRecord(100'000, squad);
    SetUpLevel();
    BuyUnitButton* melee = ui->spawnGroupUIs[0].buyBtn.get();
    BuyUnitButton* ranged = ui->spawnGroupUIs[1].buyBtn.get();
    const int64_t price = UserData::Cache()->CalCost(MonsterType::Melee, 1);
    EXPECT_TRUE(melee->upgradeIcon->gameObject()->activeSelf());
    EXPECT_TRUE(ranged->upgradeIcon->gameObject()->activeSelf());
    EXPECT_EQ(melee->costText->text, Tessera::Utils::NumberToKMB(price));
    EXPECT_FALSE(ui->spawnGroupUIs[0].buyMaxButton->gameObject()->activeSelf());  // no direct buy when full

    ui->OnSpawnClick(MonsterType::Melee);
    EXPECT_EQ(At({2, 0})->Level, 2);
    EXPECT_EQ(At({1, 0})->Level, 1);
    squad[0].level = 2;
    EXPECT_EQ(StoredSquad(), squad);
    EXPECT_EQ(UserData::Cache()->Coin(), 100'000 - price);
    // Now the weakest unit is the ranged one: melee has nothing to upgrade.
    EXPECT_FALSE(melee->upgradeIcon->gameObject()->activeSelf());
    EXPECT_EQ(melee->costText->text, Tessera::Utils::NumberToKMB(UserData::Cache()->CalCost(MonsterType::Melee)));
}

// After a set-up that moved a unit off a bad cell and held a 16th unit back, the upgrade
// takes the weakest unit on the board, at its board cell, charges its own price, and saves
// the squad and the coins together in one write.
TEST_F(BuyUnitTest, FullSquadUpgradeAfterARepairedSetUpUsesTheBoardInOneSave) {
    std::vector<MonsterIngameData> squad;
    for (CellPos c : Cell::AllMyPos())
        if (c != CellPos{-2, 2}) squad.push_back(U(MonsterType::Melee, 3, c.x, c.y));
    squad.push_back(U(MonsterType::Ranged, 2, 0, 4));  // off the board: moved to (-2, 2)
    squad.push_back(U(MonsterType::Ranged, 0, 0, 1));  // a 16th unit on a taken cell: held back
    StoreRecord(1'000'000, squad);
    SetUpLevel();
    ASSERT_NE(At({-2, 2}), nullptr);
    ASSERT_EQ(At({-2, 2})->Type(), MonsterType::Ranged);
    std::vector<MonsterIngameData> expected = squad;
    expected[14].xzPos = MyVector2Int(-2, 2);
    ASSERT_EQ(StoredSquad(), expected);  // the repair was written back

    const std::string key = Tessera::LocalData::GetKey<UserData>();
    const int64_t seqBefore = Tessera::DataChecker::ExpectedSequence(key);
    const int64_t price = UserData::Cache()->CalCost(MonsterType::Ranged, 2);
    ui->OnSpawnClick(MonsterType::Ranged);
    EXPECT_EQ(At({-2, 2})->Level, 3);
    EXPECT_EQ(At({0, 1})->Type(), MonsterType::Melee);
    EXPECT_EQ(At({0, 1})->Level, 3);  // the melee unit on the held-back unit's cell is untouched
    EXPECT_EQ(Tessera::DataChecker::ExpectedSequence(key), seqBefore + 1);  // one save
    expected[14].level = 3;
    EXPECT_EQ(UserData::Cache()->Coin(), 1'000'000 - price);
    EXPECT_EQ(StoredSquad(), expected);
    EXPECT_EQ(UserData::Cache()->Coin(), 1'000'000 - price);
}

// While the set-up places the squad one unit per frame, taps on the buy buttons and drags
// change nothing: no unit is stacked, no coin spent, the record keeps every unit.
TEST_F(BuyUnitTest, PurchasesAndDragsWaitForTheSetUp) {
    std::vector<MonsterIngameData> squad = {U(MonsterType::Melee, 1, 0, 2), U(MonsterType::Melee, 1, 1, 2)};
    for (CellPos c : Cell::AllMyPos())
        if (squad.size() < 12 && c != CellPos{0, 2} && c != CellPos{1, 2}) squad.push_back(U(MonsterType::Ranged, 2, c.x, c.y));
    StoreRecord(50'000, squad);
    gm->levelIndex = AFTER_TUTORIAL;  // the first level's tutorial hides the ranged buy button
    gm->InitLevel(false);
    ASSERT_TRUE(engine->RunUntil([this] { return PlayerUnits() == 2; }, 600));
    Tap(ui->spawnGroupUIs[1].buyBtn.get());
    ui->OnSpawnClick(MonsterType::Melee);
    Drag(CellPos{0, 2}, CellPos{1, 2});  // would merge the two melee units
    ASSERT_TRUE(gm->IsSettingUp());      // every attempt above fell within the set-up
    ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600));
    engine->StepFrames(30);
    EXPECT_EQ(Monster::PlayerUnitsOnBoard(), squad);
    EXPECT_EQ(StoredSquad(), squad);
    EXPECT_EQ(UserData::Cache()->Coin(), 50'000);
    // Once set up, the same tap buys.
    Tap(ui->spawnGroupUIs[1].buyBtn.get());
    EXPECT_EQ(PlayerUnits(), 13);
}

TEST_F(BuyUnitTest, DirectBuyOffersTheHighestAffordableLevel) {
    StoreRecord(0, {U(MonsterType::Melee, 0, 0, 2)});
    SetUpLevel();
    UIManager::SpawnGroupUI& group = ui->spawnGroupUIs[0];
    auto& portraits = gm->monsterResource->meleeAvatars;
    ASSERT_GE(portraits.size(), 8u);

    auto setCoins = [this](int64_t coins) {
        auto user = UserData::Load();
        user->AddCoin(coins - user->Coin(), "Test");
        user->Save();
        ui->SetCoinAndButton();
    };
    const int64_t level4 = UserData::Cache()->CalCost(MonsterType::Melee, 4);
    const int64_t level6 = UserData::Cache()->CalCost(MonsterType::Melee, 6);
    const int64_t level7 = UserData::Cache()->CalCost(MonsterType::Melee, 7);
    setCoins(level4 - 1);
    EXPECT_FALSE(group.buyMaxButton->gameObject()->activeSelf());
    setCoins(level7 - 1);
    ASSERT_TRUE(group.buyMaxButton->gameObject()->activeSelf());
    EXPECT_EQ(group.buyMaxCost->text, Tessera::Utils::NumberToKMB(level6));
    EXPECT_EQ(group.buyMaxAvatar->sprite, portraits[6]);
    EXPECT_EQ(group.buyMaxLevel->text, "7");

    Tap(group.buyMaxButton.get());
    Monster* bought = At({-2, 2});
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->Level, 6);
    EXPECT_EQ(UserData::Cache()->Coin(), level7 - 1 - level6);
    EXPECT_EQ(StoredSquad(), (std::vector<MonsterIngameData>{U(MonsterType::Melee, 0, 0, 2), U(MonsterType::Melee, 6, -2, 2)}));
}

TEST_F(BuyUnitTest, APurchaseWithNoFreeCellOnTheBoardChargesNothing) {
    // The record has room, but an extra unit outside the record fills the last cell.
    std::vector<MonsterIngameData> squad = FullSquad(0, 15, true, 0);
    squad.pop_back();
    StoreRecord(10'000, squad);
    SetUpLevel();
    gm->SpawnMonster(MonsterType::Ranged, CellPos{-2, 2}, 0, false);
    platform::LogCapture log;
    ui->OnSpawnClick(MonsterType::Ranged);
    EXPECT_TRUE(log.Contains("ShowToastText NOT ENOUGH SPACE"));
    EXPECT_EQ(UserData::Cache()->Coin(), 10'000);
    EXPECT_EQ(StoredSquad(), squad);
}

TEST_F(BuyUnitTest, SecondToastReplacesTheFirstAndRunsItsFullTime) {
    SetUpLevel();
    ui->ShowToastText("NOT ENOUGH GOLD");
    engine->StepSeconds(0.6);
    ui->ShowToastText("NOT ENOUGH SPACE");
    platform::Text* toast = ui->toastText.get();
    EXPECT_EQ(toast->text, "NOT ENOUGH SPACE");
    EXPECT_FLOAT_EQ(toast->color.a, 0.f);
    EXPECT_FLOAT_EQ(toast->rectTransform()->anchoredPosition.y, UIManager::TOAST_START_Y);
    engine->StepSeconds(0.35);
    EXPECT_FLOAT_EQ(toast->color.a, 1.f);
    engine->StepSeconds(0.75);
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    engine->StepSeconds(0.15);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(toast->rectTransform()->anchoredPosition.y, UIManager::TOAST_END_Y);
}

}  // namespace
