// The campaign map on the game scene: the group looks, the arrow, the level text and progress
// bar by level; the versus button's lock and tutorial hand; the campaign button's set-up; and
// the change of group after a completed group on the end screen.
#include "tests/battle/SquadFixture.h"

#include <vector>

#include "foundation/DateTime.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "battle/hud/RewardButtons.h"
#include "foundation/Utils.h"
#include "progression/LevelGroup.h"
#include "ui/DailyRewardPopup.h"
#include "ui/EndGamePopup.h"
#include "ui/IdleRewardPopup.h"
#include "ui/SpriteManager.h"

namespace {

class CampaignMapTest : public SquadFixture {
protected:
    // A new run of the app with the record at a level index: the map lays itself out at start.
    void StartAt(int levelIndex) {
        auto user = UserData::Load();
        user->level = levelIndex;
        // Today's gift taken: the start-up opens nothing over the map.
        user->claimDailyRewardTime = Tessera::DateTime::UtcNow().Ticks();
        user->Save();
        StopEngine();
        StartEngine();
        engine->StepFrames(2);
        map = CampaignMapManager::I();
        ASSERT_TRUE(map && map->IsShown());
    }
    bool Away() const { return !map->map->gameObject()->activeSelf(); }
    bool MapButtonShown() const { return ui->mapBtnGO->activeSelf(); }
    // The player record as a new run would read it from the disk.
    std::shared_ptr<UserData> StoredRecord() {
        Tessera::LocalData::ResetSession();
        return UserData::Cache();
    }

    CampaignMapManager* map = nullptr;
};

TEST_F(CampaignMapTest, GroupsArrowTextAndProgressFollowTheLevel) {
    const struct {
        int levelIndex;
        int currentGroup;
        std::vector<int> stepColors;  // index into arrProgressBarColor, step by step
        int firstStepNumber;
    } cases[] = {
        {0, 0, {1, 2, 2, 2, 2, 3}, 1},   // level 1: the first step current
        {4, 0, {0, 0, 0, 0, 1, 3}, 1},   // level 5: four done, the fifth current
        {5, 1, {1, 2, 2, 2, 2, 3}, 6},   // level 6: a new group, its first step current
        {10, 2, {1, 2, 2, 2, 2, 3}, 11}, // level 11: the third group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        StartAt(c.levelIndex);
        const auto& sprites = SpriteManager::I()->gameSprite;
        ASSERT_EQ(map->levelGroups.size(), (gm->levelResource->levels.size() + 4) / 5);
        for (size_t i = 0; i < map->levelGroups.size(); ++i) {
            LevelGroup* g = map->levelGroups[i].get();
            const int expected = static_cast<int>(i) < c.currentGroup    ? LevelGroup::PASSED
                                 : static_cast<int>(i) == c.currentGroup ? LevelGroup::CURRENT
                                                                         : LevelGroup::LOCKED;
            EXPECT_EQ(g->groupType, expected) << "group " << i;
            EXPECT_EQ(g->mapImg->color, g->levelColors[static_cast<size_t>(expected)]) << "group " << i;
            EXPECT_EQ(g->statusImg->gameObject()->activeSelf(), expected != LevelGroup::CURRENT) << "group " << i;
            EXPECT_EQ(g->mapShadow->activeSelf(), expected == LevelGroup::CURRENT) << "group " << i;
            if (expected != LevelGroup::CURRENT) {
                EXPECT_EQ(g->statusImg->sprite, sprites.levelStatusIcons[expected == LevelGroup::PASSED ? 0 : 1]);
            }
        }
        // The arrow stands on the current group's badge.
        LevelGroup* current = map->levelGroups[static_cast<size_t>(c.currentGroup)].get();
        const glm::vec2 arrow = map->currentLevelArrow->WorldPivot(), badge = current->statusImg->rectTransform()->WorldPivot();
        EXPECT_NEAR(arrow.x, badge.x, 0.5f);
        EXPECT_NEAR(arrow.y, badge.y, 0.5f);
        EXPECT_EQ(map->levelTxt->text, "LEVEL " + std::to_string(c.levelIndex + 1) + "/" +
                                           std::to_string(gm->levelResource->levels.size()));
        ASSERT_EQ(map->arrProgressBarIcon.size(), c.stepColors.size());
        for (size_t i = 0; i < c.stepColors.size(); ++i)
            EXPECT_EQ(map->arrProgressBarIcon[i]->color, map->arrProgressBarColor[static_cast<size_t>(c.stepColors[i])])
                << "step " << i;
        EXPECT_EQ(map->arrProgressBarText.front()->text, std::to_string(c.firstStepNumber));
        // The versus button opens at level 11.
        const bool locked = c.levelIndex < CampaignMapManager::LEVEL_UNLOCK_PVP;
        EXPECT_EQ(map->pvpBtn->GetComponent<platform::Image>()->sprite, sprites.buttonSprites[locked ? 0 : 1]);
        EXPECT_EQ(map->pvpLockIcon->activeSelf(), locked);
        EXPECT_EQ(map->tutorialHandCampaign->activeSelf(), c.levelIndex == 0);
        EXPECT_FALSE(ui->bot->activeInHierarchy());
        EXPECT_FALSE(MapButtonShown());
    }
}

TEST_F(CampaignMapTest, VersusButtonBelowLevelElevenOnlyToldToWait) {
    StartAt(9);
    Tap(map->pvpBtn.get());
    EXPECT_EQ(CampaignMapManager::UnlockPvpText(), "Unlock After Level 10");
    EXPECT_EQ(ui->toastText->text, "Unlock After Level 10");
    EXPECT_TRUE(ui->toastText->gameObject()->activeSelf());
    engine->StepFrames(60);
    // No match: the map stays, nothing is saved, the mode is the campaign's.
    EXPECT_TRUE(map->IsShown());
    EXPECT_FALSE(MapButtonShown());
    EXPECT_EQ(GameManager::GameMode, GameMode::Campaign);
    EXPECT_FALSE(StoredRecord()->isTutoPvp);
}

TEST_F(CampaignMapTest, FirstVersusPressClearsTheHandForGood) {
    StartAt(10);
    EXPECT_TRUE(map->tutorialHandPvp->activeSelf());
    Tap(map->pvpBtn.get());
    EXPECT_FALSE(map->tutorialHandPvp->activeSelf());
    EXPECT_TRUE(StoredRecord()->isTutoPvp);
    EXPECT_TRUE(GameManager::IsInitTeam);
    ASSERT_TRUE(engine->RunUntil([this] { return Away(); }, 60));
    EXPECT_TRUE(MapButtonShown());
    StartAt(10);
    EXPECT_FALSE(map->tutorialHandPvp->activeSelf());
}

// Frames from the campaign button's press until the level stands.
int FramesToSetUp(platform::Engine& engine, GameManager* gm) {
    int frames = 0;
    while (gm->IsSettingUp() && frames < 600) {
        engine.Frame();
        ++frames;
    }
    return frames;
}

TEST_F(CampaignMapTest, CampaignButtonSetsTheFirstLevelUpAtOnceAndLaterOnesUnitByUnit) {
    StartAt(1);
    ASSERT_FALSE(GameManager::IsInitTeam);
    Tap(map->campaignBtn.get());
    EXPECT_TRUE(GameManager::IsInitTeam);
    EXPECT_LE(FramesToSetUp(*engine, gm), 1);  // the first battle of the run is placed at once
    ASSERT_TRUE(engine->RunUntil([this] { return Away(); }, 60));
    EXPECT_TRUE(MapButtonShown());
    EXPECT_TRUE(ui->bot->activeInHierarchy());
    EXPECT_EQ(gm->Stage, GameStage::Prepare);

    // The HUD's map button brings the map back; its campaign button sets the level up again,
    // one unit a frame.
    Tap(ui->mapBtnGO->GetComponentInChildren<platform::Button>());
    ASSERT_TRUE(engine->RunUntil([this] { return map->IsShown(); }, 60));
    EXPECT_FALSE(MapButtonShown());
    Tap(map->campaignBtn.get());
    const size_t units = Monster::All.size();
    EXPECT_GE(FramesToSetUp(*engine, gm), static_cast<int>(units));
    EXPECT_FALSE(gm->IsSettingUp());
}

TEST_F(CampaignMapTest, WinningTheFifthLevelMovesTheMapToTheNextGroup) {
    StartAt(4);
    Tap(map->campaignBtn.get());
    ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp() && Away(); }, 600));
    Tap(ui->startFightBtn.get());
    std::vector<Monster*> enemies;
    for (Monster* m : Monster::All)
        if (m->IsEnemy) enemies.push_back(m);
    for (Monster* m : enemies) m->TakeDamage(static_cast<int32_t>(m->Hp));
    ASSERT_TRUE(engine->RunUntil([] { return EndGamePopup::I() && EndGamePopup::I()->ShowFinished(); }, 60 * 8));
    Tap(EndGamePopup::I()->claimButton.get());  // the first claim is free and closes the screen

    // The map slides in with its buttons off, animates the change, and waits again.
    ASSERT_TRUE(engine->RunUntil([this] { return !Away(); }, 120));
    EXPECT_FALSE(map->campaignBtn->interactable);
    EXPECT_FALSE(map->pvpBtn->interactable);
    ASSERT_TRUE(engine->RunUntil([this] { return map->IsShown(); }, 60 * 4));
    EXPECT_EQ(map->levelGroups[0]->groupType, LevelGroup::PASSED);
    EXPECT_EQ(map->levelGroups[1]->groupType, LevelGroup::CURRENT);
    EXPECT_EQ(map->previousGroupLevel, 1);
    EXPECT_EQ(map->levelTxt->text, "LEVEL 6/" + std::to_string(gm->levelResource->levels.size()));
    EXPECT_EQ(gm->Stage, GameStage::End);  // nothing is set up until the player presses
}

TEST_F(CampaignMapTest, CountersShowTheRecordFromTheFirstFrameAndAfterTheMapsClaims) {
    using Tessera::Utils;
    // The counters as drawn and the record as stored: coins, then gems.
    auto shown = [this] { return std::vector<std::string>{ui->coinText->text, ui->gemText->text}; };
    auto stored = [this] {
        auto record = StoredRecord();
        return std::vector<std::string>{Utils::NumberToKMB(record->Coin()), Utils::NumberToKMB(record->Gem())};
    };
    // A new player, after the first frame: the starter squad is owned before any level is set
    // up, and the map shows its coins.
    map = CampaignMapManager::I();
    ASSERT_TRUE(map);
    ASSERT_FALSE(Away());
    EXPECT_EQ(StoredRecord()->Coin(), GameManager::STARTER_COINS);
    EXPECT_EQ(StoredRecord()->units.size(), 1u);
    EXPECT_EQ(shown(), stored());
    EXPECT_FALSE(gm->IsSettingUp());
    // Setting the level up grants nothing more.
    Tap(map->campaignBtn.get());
    ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600));
    EXPECT_EQ(StoredRecord()->Coin(), GameManager::STARTER_COINS);
    EXPECT_EQ(shown(), stored());

    // A returning player with the daily gift due and two hours of idle coins: the gift opens
    // over the map at start, then the idle reward from the top bar's button.
    StoreRecord(500, {U(MonsterType::Melee, 2, 0, 2)});
    auto user = UserData::Load();
    user->level = 6;
    user->AddGem(7, "Test");
    user->claimDailyRewardTime = (Tessera::DateTime::UtcNow() - Tessera::TimeSpan(2, 0, 0, 0)).Ticks();
    user->claimIdleRewardTime = (Tessera::DateTime::UtcNow() - Tessera::TimeSpan(2, 0, 0)).Ticks();
    user->Save();
    StopEngine();
    StartEngine();
    map = CampaignMapManager::I();
    EXPECT_EQ(shown(), (std::vector<std::string>{"500", "7"}));
    EXPECT_EQ(shown(), stored());
    engine->StepSeconds(0.5);
    DailyRewardPopup* gift = DailyRewardPopup::I();
    ASSERT_TRUE(gift && gift->popup->activeSelf());
    Tap(gift->claimButtons[0].get());
    engine->StepSeconds(0.5);
    EXPECT_EQ(StoredRecord()->units.size(), 2u) << "the gift's unit";
    EXPECT_EQ(shown(), stored());

    RewardButtons* buttons = platform::FindObjectOfType<RewardButtons>();
    ASSERT_TRUE(buttons && buttons->idleButton->gameObject()->activeInHierarchy());
    Tap(buttons->idleButton.get());
    engine->StepSeconds(0.5);
    IdleRewardPopup* idle = IdleRewardPopup::I();
    ASSERT_TRUE(idle && idle->popup->activeSelf());
    Tap(idle->claimButton.get());
    engine->StepSeconds(UIManager::COUNTER_TIME + 0.5);  // the counter's roll
    EXPECT_GT(StoredRecord()->Coin(), 500);
    EXPECT_EQ(shown(), stored());
    EXPECT_FALSE(Away());
}

TEST_F(CampaignMapTest, AGiftClaimedOnTheMapJoinsTheSquadInsteadOfReplacingIt) {
    // A returning player: three units saved, the daily gift due, opened over the map at start.
    const std::vector<MonsterIngameData> squad = {U(MonsterType::Melee, 2, 0, 2), U(MonsterType::Melee, 1, 1, 2),
                                                  U(MonsterType::Ranged, 2, 0, 0)};
    StoreRecord(500, squad);
    auto user = UserData::Load();
    user->level = 6;
    user->Save();
    StopEngine();
    StartEngine();
    engine->StepFrames(2);
    ASSERT_TRUE(CampaignMapManager::I()->IsShown());
    engine->StepSeconds(0.5);  // the gift's popup has popped in
    DailyRewardPopup* gift = DailyRewardPopup::I();
    ASSERT_TRUE(gift && gift->popup->activeSelf());
    Tap(gift->claimButtons[0].get());
    engine->StepSeconds(0.5);  // the popup closes
    std::vector<MonsterIngameData> stored = StoredRecord()->units;
    ASSERT_EQ(stored.size(), squad.size() + 1);
    EXPECT_TRUE(std::equal(squad.begin(), squad.end(), stored.begin())) << "the saved squad is kept";

    // The campaign button sets every unit up, the gift's too.
    Tap(CampaignMapManager::I()->campaignBtn.get());
    ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600));
    EXPECT_EQ(PlayerUnits(), static_cast<int>(stored.size()));
    EXPECT_TRUE(gm->BoardHoldsSquad());
}

}  // namespace
