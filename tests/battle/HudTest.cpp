// The in-battle HUD on the game scene: counters, toasts, layouts by level, the fight
// button, the camera lens and move, the safe area, the video coin button and the tutorial.
#include "tests/battle/SquadFixture.h"

#include <cmath>

#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/EarnCoinFx.h"
#include "battle/hud/BattleHudParts.h"
#include "battle/hud/FixWidthCamera.h"
#include "battle/view/UnitPose.h"
#include "battle/view/UnitView.h"
#include "platform/media/ui/Selectable.h"
#include "foundation/DateTime.h"
#include "foundation/Utils.h"
#include "platform/media/ui/Text.h"

namespace {

using HudTest = SquadFixture;

// An object that is on by itself but sits under a switched-off parent counts as hidden, and so
// does an empty reference. A passing EXPECT_FALSE(Shown(x)) therefore does not prove that x
// exists.
bool Shown(const platform::Ref<platform::GameObject>& g) { return g && g->activeInHierarchy(); }
template <class T>
bool Shown(const platform::Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
}

// Loads the saved user first and changes only its level, so the rest of the record survives.
// Callers store the level before they restart the engine or set up the level that should see it.
void StoreLevel(int level) {
    auto user = UserData::Load();
    user->level = level;
    user->Save();
}

TEST_F(HudTest, ASecondToastReplacesTheFirstAndRunsItsFullTime) {
    platform::Text* toast = ui->toastText.get();
    ui->ShowToastText("FIRST");
    engine->StepSeconds(0.6);
    ui->ShowToastText("SECOND");
    EXPECT_EQ(toast->text, "SECOND");
    // The restart goes back to full transparency and the start height instead of carrying on from
    // where the first toast had got to.
    EXPECT_FLOAT_EQ(toast->color.a, 0.f);
    EXPECT_FLOAT_EQ(toast->rectTransform()->anchoredPosition.y, UIManager::TOAST_START_Y);
    engine->StepSeconds(1.1);  // the first toast's end has passed
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(toast->color.a, 1.f);
    engine->StepSeconds(0.2);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(toast->rectTransform()->anchoredPosition.y, UIManager::TOAST_END_Y);
}

TEST_F(HudTest, CountersRunFromAtLeastTenWithAPulseAndFlyingCoins) {
    platform::Text* coins = ui->coinText.get();
    platform::Transform& frame = ui->coinContainer->transform();
    // A start value below ten is raised, so 3 shows as "10". The text is read before any frame
    // runs, which means the call itself has to write it.
    ui->TweenCoin(3, 500);
    EXPECT_EQ(coins->text, "10");
    // A quarter of a second in, the frame must stand at the very peak of its pulse. The tolerance
    // is tight, so a change to the pulse's timing shows up here.
    engine->StepSeconds(0.25);
    EXPECT_NEAR(frame.localScale().x, UIManager::COUNTER_PULSE, 1e-4f);
    int flying = 0;
    for (auto& c : ui->earnCoinFx->coinImages) flying += c->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(flying, static_cast<int>(ui->earnCoinFx->coinImages.size()));
    // In all 1.25 s have passed: the count, the pulse and the flying coins must all be over, and
    // the scale back at 1.
    engine->StepSeconds(1.0);
    EXPECT_EQ(coins->text, "500");
    EXPECT_NEAR(frame.localScale().x, 1.f, 1e-4f);
    for (auto& c : ui->earnCoinFx->coinImages) EXPECT_FALSE(c->gameObject()->activeSelf());

    ui->TweenGem(0, 2500);
    engine->StepSeconds(1.1);
    EXPECT_EQ(ui->gemText->text, Tessera::Utils::NumberToKMB(2500));
}

TEST_F(HudTest, FeatureButtonsFollowTheSavedLevel) {
    // In this table the summon button appears at level 1, the daily reward at 3, the idle reward
    // at 4 and the rank button at 10. Levels in between, such as 2 or 7, are not tried.
    const struct {
        int level;
        bool features, summon, daily, idle, rank;
    } cases[] = {// The campaign map at start lays the top bar out with its feature row, empty at level 0.
                 {0, true, false, false, false, false}, {1, true, true, false, false, false},
                 {3, true, true, true, false, false},  {4, true, true, true, true, false},
                 {10, true, true, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        StoreLevel(c.level);
        if (c.level >= 4) {  // the end screen of level index 3's win unlocks the idle reward
            auto user = UserData::Load();
            // No level is won here, so the claim time that the win would leave behind is written
            // by hand, one hour back and in UTC ticks.
            user->claimIdleRewardTime = (Tessera::DateTime::UtcNow() - Tessera::TimeSpan::FromHours(1)).Ticks();
            user->Save();
        }
        // The restart comes after the saves, so that the HUD is built from the stored level of
        // this round.
        StopEngine();
        StartEngine();
        EXPECT_EQ(ui->gameFeatures->activeSelf(), c.features);
        EXPECT_EQ(ui->summonGroup->activeSelf(), c.summon);
        EXPECT_EQ(ui->dailyRewardGroup->activeSelf(), c.daily);
        EXPECT_EQ(ui->idleRewardGroup->activeSelf(), c.idle);
        EXPECT_EQ(ui->rankButton->activeSelf(), c.rank);
    }
}

TEST_F(HudTest, FightButtonSwitchesToTheFightLayoutAndMovesTheCamera) {
    for (int levelIndex : {1, 3, 2}) {  // level 3 last: its booster tutorial stays open
        SCOPED_TRACE(levelIndex);
        StoreLevel(levelIndex);
        SetUpLevel(levelIndex);
        EXPECT_TRUE(Shown(ui->bot));
        EXPECT_FALSE(Shown(ui->boosterActive));
        // The label counts from one while the index counts from zero: index 1 reads "LEVEL 2/"
        // followed by the number of levels.
        EXPECT_EQ(ui->levelText->text, "LEVEL " + std::to_string(levelIndex + 1) + "/" +
                                           std::to_string(gm->levelResource->levels.size()));
        platform::Transform& cam = platform::Camera::main()->transform();
        // Taken before the tap, because the tap starts the camera's move and a later reading could
        // already be off the start.
        const glm::vec3 start = cam.position();
        Tap(ui->startFightBtn.get());
        EXPECT_EQ(gm->Stage, GameStage::Fight);
        EXPECT_FALSE(Shown(ui->bot));  // nothing can be bought mid-fight
        EXPECT_TRUE(Shown(ui->topUI));
        EXPECT_FALSE(Shown(ui->gameFeatures));
        // The unlock is compared with the number the player sees, so index 2 is tested as level 3.
        EXPECT_EQ(Shown(ui->boosterActive), levelIndex + 1 >= UIManager::UNLOCK_BOOSTER);
        if (levelIndex != 1) continue;  // the camera once; level 3 opens the booster tutorial, which stops time
        engine->StepSeconds(1.05);
        const glm::vec3 moved = start + ui->camOffsetPos;
        EXPECT_NEAR(glm::distance(cam.position(), moved), 0.f, 1e-3f);
        // Passing false sends the camera back, and the goal is the start position the HUD itself
        // keeps.
        ui->MoveCamera(false);
        engine->StepSeconds(1.05);
        EXPECT_NEAR(glm::distance(cam.position(), ui->camStartPos), 0.f, 1e-3f);
    }
}

TEST_F(HudTest, LensKeepsTheBoardWidthOnNarrowScreens) {
    // The vertical angle is worked out from a fixed 32 degree horizontal one: half of it is 16
    // degrees, tan 16 is about 0.287, divided by the aspect 0.5 gives 0.573, whose arctangent is
    // about 29.8 degrees, doubled 59.7.
    EXPECT_NEAR(FixWidthCamera::FieldOfViewFor(0.5f), glm::degrees(2.f * std::atan(std::tan(glm::radians(16.f)) / 0.5f)),
                1e-4f);
    // A plain number checks the result independently of the formula repeated above.
    EXPECT_NEAR(FixWidthCamera::FieldOfViewFor(0.5f), 59.7f, 0.05f);
    EXPECT_FLOAT_EQ(FixWidthCamera::FieldOfViewFor(0.6f), 50.f);
    // The formula would give about 53.4 degrees at this aspect, so the fixed 50 shows that the
    // lens has already left it.
    EXPECT_FLOAT_EQ(FixWidthCamera::FieldOfViewFor(0.57f), 50.f);
    // 9:16 is just below the standard aspect: the 32 degree horizontal view.
    const float fov = FixWidthCamera::FieldOfViewFor(9.f / 16.f);
    // The way back from vertical to horizontal: the tangent of the half angle is multiplied by the
    // aspect.
    const float horizontal = glm::degrees(2.f * std::atan(std::tan(glm::radians(fov * 0.5f)) * 9.f / 16.f));
    EXPECT_NEAR(horizontal, 32.f, 1e-3f);
    EXPECT_FLOAT_EQ(platform::Camera::main()->fieldOfView,
                    FixWidthCamera::FieldOfViewFor(platform::Camera::main()->aspect()));
}

// Beside the board the feature buttons leave every level badge of the enemy's back row in
// sight; their row under the counters (the map's layout) would cover some.
TEST_F(HudTest, FeatureButtonsBesideTheBoardLeaveTheEnemyBackRowsBadgesInSight) {
    StoreLevel(10);  // every feature button unlocked
    auto user = UserData::Load();
    user->claimIdleRewardTime = (Tessera::DateTime::UtcNow() - Tessera::TimeSpan::FromHours(1)).Ticks();
    user->Save();
    StopEngine();
    StartEngine();
    // This switch is static and outlives the test. It is turned off again before the first ASSERT
    // below, since a failing ASSERT returns at once and would leave it on for later tests.
    unitview::UnitPoser::poseWithoutRenderer = true;  // the badges follow their units
    SetUpLevel(10);
    // Fills the gaps in the enemy's back row, so that all five columns have a unit whose badge can
    // be measured. Index 10 is level 11, not a boss level, so the ordinary enemies stay on the
    // board.
    for (int x = -2; x <= 2; ++x)
        if (!At(CellPos(x, 5))) gm->SpawnMonster(MonsterType::Ranged, CellPos(x, 5), 0, true);
    engine->StepFrames(30);
    unitview::UnitPoser::poseWithoutRenderer = false;

    std::vector<glm::vec2> badges;
    for (int x = -2; x <= 2; ++x) {
        Monster* m = At(CellPos(x, 5));
        ASSERT_TRUE(m);
        platform::GameObject* badge = UnitLevelBadge(m->gameObject());
        ASSERT_TRUE(badge);
        const glm::vec3 s = platform::Camera::main()->WorldToScreenPoint(badge->transform().position());
        badges.push_back({s.x, s.y});
    }
    const platform::Ref<platform::GameObject>* features[] = {&ui->mapBtnGO,   &ui->videoCoinButton,  &ui->summonGroup,
                                                             &ui->rankButton, &ui->dailyRewardGroup, &ui->idleRewardGroup};
    // Counts pairs of badge and feature: a badge under two features counts twice, but several
    // rectangles of one feature count once. Features that are not shown are skipped.
    auto covered = [&] {  // badges under a shown button or label (a badge's radius around its centre)
        int n = 0;
        for (glm::vec2 b : badges)
            for (const auto* f : features) {
                if (!Shown(*f)) continue;
                bool hit = false;
                for (auto* rt : (*f)->GetComponentsInChildren<platform::RectTransform>()) {
                    platform::Rect r = rt->ScreenRect();
                    const float pad = 10.f;
                    // Growing the rectangle by the radius lets a test of the centre stand for the
                    // whole badge: a rectangle from 100 to 200 catches centres from 90 to 210.
                    hit |= platform::Rect(r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad).Contains(b);
                }
                n += hit ? 1 : 0;
            }
        return n;
    };
    // Hidden features never cover anything, so without this check the zero below could pass with
    // no buttons on screen.
    for (const auto* f : features) EXPECT_TRUE(Shown(*f));
    EXPECT_EQ(covered(), 0);
    // Switches to the map's layout with the same badges. That some are now covered also proves
    // that the measurement can find an overlap.
    BattleHudParts::PlaceFeatures(*ui, false);
    EXPECT_GT(covered(), 0);
}

TEST_F(HudTest, ATallUnsafeTopStripMovesTheTopBarDown) {
    // One share on each side of the limit: 1% leaves the bar at 0, 3% moves it.
    for (float share : {0.01f, 0.03f}) {  // of the screen's height; the limit is 2%
        SCOPED_TRACE(share);
        StopEngine();
        const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
        const float strip = share * h;
        // The safe area starts at the bottom edge and is shortened by the strip, so the unsafe
        // part lies at the top. On a screen 1000 high, 3% leaves a height of 970.
        platform::Screen::SetSafeArea({0.f, 0.f, w, h - strip});
        // Has to exist before the engine starts, because the message is expected during the start.
        platform::LogCapture log;
        StartEngine();
        platform::Screen::SetSafeArea({});
        auto* rt = ui->topUI->GetComponent<platform::RectTransform>();
        EXPECT_EQ(log.Contains("Move UI to safeArea"), share > 0.02f);
        // The bar moves by a fixed offset, not by the height of the strip.
        EXPECT_FLOAT_EQ(rt->offsetMax().y, share > 0.02f ? UIManager::SAFE_AREA_TOP_OFFSET : 0.f);
    }
}

TEST_F(HudTest, VideoCoinButtonSaysWhenNoVideoCanBeShownAndPaysTheDearerPriceAfterOne) {
    StoreRecord(300, {U(MonsterType::Melee, 1, 0, 2)});
    StoreLevel(1);
    SetUpLevel(1);
    Tap(ui->videoCoinButton->GetComponentInChildren<platform::Button>());
    EXPECT_EQ(ui->toastText->text, UIManager::VIDEO_NOT_AVAILABLE);
    EXPECT_EQ(UserData::Cache()->Coin(), 300);
    // Both prices are read before the reward is paid, and the higher one is the amount expected on
    // top of the 300 coins.
    const int64_t dearer = std::max(UserData::Cache()->CalCost(MonsterType::Melee), UserData::Cache()->CalCost(MonsterType::Ranged));
    // No video can be shown here, so the completion is called directly. It pays coins only; the
    // squad keeps its one unit.
    ui->OnRewardVideoCompleted();
    EXPECT_EQ(StoredSquad().size(), 1u);
    EXPECT_EQ(UserData::Cache()->Coin(), 300 + dearer);
}

TEST_F(HudTest, TutorialLeadsThroughBuyingMergingAndTheFight) {
    // With no squad stored, the set-up grants one melee unit at (0, 2). Buying a second one gives
    // the pair that is merged later.
    SetUpLevel(0);
    auto melee = ui->spawnGroupUIs[0].buyBtn, ranged = ui->spawnGroupUIs[1].buyBtn;
    ASSERT_TRUE(ui->TutorialRunning());
    EXPECT_FALSE(Shown(ui->topUI));
    EXPECT_TRUE(Grabber::lockMove);
    EXPECT_TRUE(Shown(melee));
    EXPECT_FALSE(Shown(ranged));
    EXPECT_FALSE(Shown(ui->startFightBtn));
    EXPECT_TRUE(Shown(ui->clickHandTutorial));

    Tap(melee.get());
    // Each step is checked a frame after its tap or drag, which gives the tutorial time to move
    // on.
    engine->Frame();
    EXPECT_FALSE(Shown(melee));
    EXPECT_TRUE(Shown(ranged));
    // This takes hold of the starter unit. Two units afterwards are the starter and the bought
    // one, neither merged away.
    Drag(CellPos{0, 2}, CellPos{1, 2});  // dragging is still locked
    EXPECT_EQ(PlayerUnits(), 2);

    Tap(ranged.get());
    engine->Frame();
    EXPECT_FALSE(Shown(ranged));
    EXPECT_FALSE(Shown(ui->clickHandTutorial));
    EXPECT_TRUE(Shown(ui->dragTutorial));
    EXPECT_FALSE(Grabber::lockMove);

    // The cells are read from the board, so the test does not depend on where a bought unit is
    // put.
    std::vector<CellPos> melees;
    for (Monster* m : Monster::All)
        if (!m->IsEnemy && m->Type() == MonsterType::Melee) melees.push_back(m->XZCellPos());
    ASSERT_EQ(melees.size(), 2u);
    Drag(melees[0], melees[1]);
    engine->Frame();
    // Three units stood here, two melee and one ranged; the merge turns the two melee into one.
    EXPECT_EQ(PlayerUnits(), 2);
    EXPECT_FALSE(Shown(ui->dragTutorial));
    EXPECT_TRUE(Shown(ui->startFightBtn));
    EXPECT_TRUE(Shown(ui->clickHandTutorial));

    Tap(ui->startFightBtn.get());
    engine->Frame();
    EXPECT_FALSE(ui->TutorialRunning());
    EXPECT_FALSE(Shown(ui->clickHandTutorial));
    EXPECT_TRUE(Shown(ui->topUI));
    // Only the button's own switch is checked, because the bar around it is hidden during a fight.
    // It must be back on for the next preparation.
    EXPECT_TRUE(melee->gameObject()->activeSelf());
    EXPECT_TRUE(ranged->gameObject()->activeSelf());
}

TEST_F(HudTest, TutorialStepsPassAtOnceForASquadThatIsAlreadyFurther) {
    // This squad is what buying and merging would have produced: a melee of level 1 and a ranged
    // unit. There are no coins, so no step could pass by a purchase.
    StoreRecord(0, {U(MonsterType::Melee, 1, 0, 2), U(MonsterType::Ranged, 0, 1, 0)});
    SetUpLevel(0);
    engine->StepFrames(4);
    EXPECT_TRUE(Shown(ui->startFightBtn));
    EXPECT_FALSE(Grabber::lockMove);
    EXPECT_TRUE(ui->TutorialRunning());  // waiting for the fight
}

}  // namespace
