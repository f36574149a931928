// The booster bar in a fight, pressed as a player would: locks, counts, the video button,
// cooldowns in game time, the tutorial freeze of level 3, and damaged booster counts.
#include "BoosterFixture.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Text.h"

namespace {

class BoosterBarTest : public BoosterFixture {
protected:
    bool Active(const platform::Ref<platform::GameObject>& g) { return g && g->activeInHierarchy(); }
    std::string CountText(int i) {
        platform::Text* t = Item(i)->boosterRemainingTxt.get();
        return t->gameObject()->activeInHierarchy() ? t->text : "";
    }
    // The player's units and one enemy, and the fight under way with the bar shown.
    Monster* FightWithEnemy() {
        Spawn(MonsterType::Melee, {0, 1}, 4, false);
        Monster* enemy = Spawn(MonsterType::Melee, {0, 5}, 4, true);
        StartFight();
        engine->Frame();
        return enemy;
    }
};

TEST_F(BoosterBarTest, TheBarComesWithFightsFromLevelThreeAndGoesAtTheNextSetUp) {
    const struct {
        int levelIndex;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, true}, {9, true}};
    for (const auto& c : cases) {
        Start(c.levelIndex, {1, 0, 0});
        FightWithEnemy();
        EXPECT_EQ(Active(UIManager::I()->boosterActive), c.shown) << c.levelIndex;
        EXPECT_EQ(Active(UIManager::I()->campaignBotUI), false) << c.levelIndex;
    }
    gm->InitLevel(true);
    engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600);
    engine->Frame();
    EXPECT_FALSE(Active(UIManager::I()->boosterActive));
    EXPECT_TRUE(Active(UIManager::I()->campaignBotUI));
}

TEST_F(BoosterBarTest, ALockedBoosterShowsItsLevelAndNoVideoAndCannotBeUsed) {
    Start(3, {1, 2, 0});  // level 4: Thunder (3) open, Heal (5) and Shield (8) locked
    Monster* enemy = FightWithEnemy();
    for (int i : {1, 2}) {
        EXPECT_TRUE(Active(Item(i)->boosterNotUnlockImg)) << i;
        EXPECT_EQ(Item(i)->boosterUnlockRequiredTxt->text,
                  "Reach Lvl " + std::to_string(manager->boosterSkills[static_cast<size_t>(i)]->levelUnlock));
        EXPECT_FALSE(Active(Item(i)->adsImg)) << i;
        EXPECT_EQ(CountText(i), "") << i;
    }
    EXPECT_FALSE(Active(Item(0)->boosterNotUnlockImg));
    EXPECT_EQ(CountText(0), "X1");
    enemy->Hp = 7;
    Tap(1);  // Heal locked with 2 in stock: nothing happens
    Tap(2);  // Shield locked with none: no video is asked for either
    EXPECT_EQ(Count(BoosterType::Heal), 2);
    EXPECT_EQ(Count(BoosterType::Shield), 0);
    EXPECT_EQ(ToastText(), "");
    EXPECT_FALSE(Item(1)->IsOnCooldown());
}

TEST_F(BoosterBarTest, WithNoVideoReadyAnEmptyStockShowsTheToastAndGrantsNothing) {
    Start(9, {0, 0, 0}, true, platform::AdsMode::Unavailable);
    FightWithEnemy();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Active(Item(i)->adsImg)) << i;
        EXPECT_EQ(CountText(i), "") << i;
    }
    Tap(0);
    EXPECT_EQ(ToastText(), UIBoosterItem::NO_VIDEO_TOAST);
    engine->StepFrames(10);
    EXPECT_EQ(Count(BoosterType::Thunder), 0);
    EXPECT_TRUE(Active(Item(0)->adsImg));
}

TEST_F(BoosterBarTest, AWatchedVideoAddsOneBoosterWithoutCastingIt) {
    Start(9, {0, 0, 0}, true, platform::AdsMode::Instant);
    Monster* enemy = FightWithEnemy();
    const int64_t enemyHp = enemy->Hp;
    Tap(0);
    engine->StepFrames(5);  // the reward arrives on the main thread a frame later
    EXPECT_EQ(Count(BoosterType::Thunder), 1);
    EXPECT_EQ(CountText(0), "X1");
    EXPECT_FALSE(Active(Item(0)->adsImg));
    EXPECT_EQ(enemy->Hp, enemyHp);
    EXPECT_FALSE(Item(0)->IsOnCooldown());
    EXPECT_EQ(UserData::Cache()->adsCount, 1);
    // The next press uses it.
    Tap(0);
    EXPECT_LT(enemy->Hp, enemyHp);
    EXPECT_EQ(Count(BoosterType::Thunder), 0);
    EXPECT_TRUE(Active(Item(0)->adsImg));
}

TEST_F(BoosterBarTest, AUseSpendsOneAndTheCooldownRefusesPressesUntilItsGameTimeHasPassed) {
    Start(9, {1, 3, 2});
    FightWithEnemy();
    BoosterSkill& heal = *manager->boosterSkills[1];
    Tap(1);
    EXPECT_EQ(Count(BoosterType::Heal), 2);
    EXPECT_EQ(CountText(1), "X2");
    EXPECT_TRUE(Item(1)->IsOnCooldown());
    platform::Image* sweep = Item(1)->boosterCooldownImg.get();
    EXPECT_GT(sweep->fillAmount, 0.9f);

    Tap(1);
    EXPECT_EQ(ToastText(), UIBoosterItem::COOLDOWN_TOAST);
    EXPECT_EQ(Count(BoosterType::Heal), 2);

    // The sweep runs in game time: frozen, it does not move.
    const float before = sweep->fillAmount;
    platform::Time::SetTimeScale(0.f);
    engine->StepSeconds(heal.cooldownTime + 1.0);
    EXPECT_FLOAT_EQ(sweep->fillAmount, before);
    EXPECT_TRUE(Item(1)->IsOnCooldown());
    platform::Time::SetTimeScale(1.f);
    engine->StepSeconds(heal.cooldownTime * 0.5);
    EXPECT_NEAR(sweep->fillAmount, 0.5f, 0.05f);
    engine->StepSeconds(heal.cooldownTime * 0.5 + 0.1);
    EXPECT_FALSE(Item(1)->IsOnCooldown());
    EXPECT_FLOAT_EQ(sweep->fillAmount, 0.f);
    Tap(1);
    EXPECT_EQ(Count(BoosterType::Heal), 1);

    // A new fight starts with no cooldowns.
    EXPECT_TRUE(Item(1)->IsOnCooldown());
    StartFight();
    EXPECT_FALSE(Item(1)->IsOnCooldown());
    EXPECT_FLOAT_EQ(sweep->fillAmount, 0.f);
}

TEST_F(BoosterBarTest, LevelThreeFreezesTheFightUntilTheFirstBoosterIsPressedOnce) {
    Start(2, nullptr, false);  // a new player's record: the stock is made on first use
    Monster* enemy = FightWithEnemy();
    EXPECT_EQ(Count(BoosterType::Thunder), 1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    EXPECT_TRUE(manager->IsTutorialShowing());
    EXPECT_TRUE(Active(Item(0)->tutoHand));
    EXPECT_EQ(Item(0)->transform().parent(), &manager->bgOverlay->transform());
    const platform::Rect inBar = Item(0)->GetComponent<platform::RectTransform>()->ScreenRect();

    // Frozen: game time stands still, nothing fights.
    const double gameTime = platform::Time::timeAsDouble();
    const int64_t enemyHp = enemy->Hp;
    engine->StepSeconds(3.0);
    EXPECT_DOUBLE_EQ(platform::Time::timeAsDouble(), gameTime);

    // The shade takes every press but the lifted item's.
    Tap(1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    Tap(0);
    EXPECT_LT(enemy->Hp, enemyHp);
    EXPECT_EQ(Count(BoosterType::Thunder), 0);
    // Unfrozen, and after the strike's one slow frame, at full speed.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), BoosterActiveManager::NUKE_TIME_SCALE);
    engine->Frame();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_FALSE(manager->IsTutorialShowing());
    EXPECT_FALSE(Active(Item(0)->tutoHand));
    EXPECT_EQ(Item(0)->transform().parent(), manager->listBoosterTR);
    EXPECT_EQ(Item(0)->transform().GetSiblingIndex(), 0);
    const platform::Rect back = Item(0)->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_NEAR(back.x, inBar.x, 0.5f);
    EXPECT_NEAR(back.y, inBar.y, 0.5f);
    Tessera::LocalData::ResetSession();
    EXPECT_TRUE(UserData::Cache()->isTutoBooster);  // saved

    // Never again.
    StartFight();
    EXPECT_FALSE(manager->IsTutorialShowing());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
}

TEST_F(BoosterBarTest, TheTutorialDoesNotFreezeAFightWhoseFirstBoosterCannotBeUsed) {
    Start(2, {0, 4, 4}, false);  // a damaged or edited record: no Thunder to press
    FightWithEnemy();
    EXPECT_FALSE(manager->IsTutorialShowing());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
}

TEST_F(BoosterBarTest, DamagedCountsAreRepairedOnceAndNeverSpentOrGrantedBelowZero) {
    const struct {
        std::vector<int32_t> stored;
        std::vector<int32_t> read;
    } cases[] = {
        {{}, {1, 0, 0}},         // missing or empty: a new player's stock
        {{4}, {4, 0, 0}},        // short: padded with zeros
        {{-3, 2, -1}, {0, 2, 0}},  // negative: repaired to 0
        {{2, 0, 0, 7}, {2, 0, 0, 7}},  // longer: left as it is
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        Start(9, c.stored);
        EXPECT_EQ(UserData::Cache()->BoosterRemainingTime(), c.read);
        Tessera::LocalData::ResetSession();
        EXPECT_EQ(UserData::Cache()->boosterRemaining, c.read) << "saved";
        const bool negative = std::any_of(c.stored.begin(), c.stored.end(), [](int32_t v) { return v < 0; });
        EXPECT_EQ(log.Contains("negative count"), negative);
    }
    // From a repaired -1 a video gives exactly one.
    Start(9, {-3, 2, -1}, true, platform::AdsMode::Instant);
    FightWithEnemy();
    Tap(2);
    engine->StepFrames(5);
    EXPECT_EQ(Count(BoosterType::Shield), 1);
    EXPECT_EQ(CountText(2), "X1");
}

}  // namespace
