// Drag, drop and merge through simulated pointer input on the game scene.
#include "tests/battle/SquadFixture.h"

#include "battle/ActionController.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ui/RectTransform.h"
#include "battle/hud/BuyUnitButton.h"

#include "foundation/DataChecker.h"
#include "foundation/Utils.h"
#include "platform/media/ui/Text.h"

namespace {

using GrabDragTest = SquadFixture;

// A unit without an outline component counts as not outlined.
bool Outlined(Monster* m) {
    auto* outline = m->AC->GetComponent<platform::Outline>();
    return outline && outline->enabled();
}

// No record is stored beforehand, so the set-up itself has to supply the starter unit and the
// coins.
TEST_F(GrabDragTest, NewPlayerGetsTheStarterSquadInTheRecord) {
    SetUpLevel();
    ASSERT_EQ(PlayerUnits(), 1);
    ASSERT_NE(At({0, 2}), nullptr);
    EXPECT_EQ(UserData::Cache()->Coin(), 1000);
    EXPECT_EQ(StoredSquad(), (std::vector<MonsterIngameData>{U(MonsterType::Melee, 0, 0, 2)}));
}

TEST_F(GrabDragTest, DraggedUnitFollowsThePointerBelowTheFingerWithCursorAndOutline) {
    SetUpLevel();
    Monster* m = At({0, 2});
    Press(OnScreen(CellPos{0, 2}));
    ASSERT_EQ(grabber->selectedMonster.get(), m);
    const glm::vec3 target{1.3f, 0.f, 0.8f};
    MoveTo(OnScreen(target));
    // The pointer's board point is target + 0.3 z; the unit sits 0.3 toward -z of it.
    EXPECT_NEAR(m->transform().position().x, target.x, 1e-3f);
    EXPECT_NEAR(m->transform().position().z, target.z, 1e-3f);
    EXPECT_TRUE(Outlined(m));
    platform::GameObject* cursor = grabber->cellCursor.get();
    ASSERT_TRUE(cursor && cursor->activeSelf());
    // The cursor snaps to the centre of the cell under the unit: (1.3, 0.8) rounds to cell (1, 1),
    // which lies below the strip, so its world z is also 1.
    EXPECT_FLOAT_EQ(cursor->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(cursor->transform().position().z, 1.f);
    Lift(OnScreen(target));
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_FALSE(Outlined(m));
    EXPECT_EQ(grabber->selectedMonster.get(), nullptr);
}

// Each case drags one unit between two cells and compares the saved squad in order. Swapped units
// keep their places in the record and exchange only their cells. A merge drops the dragged unit's
// entry and raises the target's level. A drop on the player's half writes the record even when
// nothing changes, as with "own cell"; a drop outside it writes nothing.
TEST_F(GrabDragTest, DropRules) {
    // Levels count from 0, so the highest is one less than the number of levels.
    const int maxLevel = UnitLevelCount(MonsterType::Melee) - 1;
    struct Case {
        const char* name;
        std::vector<MonsterIngameData> squad;
        CellPos from, to;
        std::vector<MonsterIngameData> expected;  // the saved squad afterwards
        bool saved;                               // whether the drop wrote the record
    };
    const std::vector<Case> cases = {
        {"free cell", {U(MonsterType::Melee, 1, 0, 2)}, {0, 2}, {1, 1}, {U(MonsterType::Melee, 1, 1, 1)}, true},
        {"own cell", {U(MonsterType::Melee, 1, 0, 2)}, {0, 2}, {0, 2}, {U(MonsterType::Melee, 1, 0, 2)}, true},
        {"swap by kind",
         {U(MonsterType::Melee, 2, 0, 2), U(MonsterType::Ranged, 2, 1, 0)}, {0, 2}, {1, 0},
         {U(MonsterType::Melee, 2, 1, 0), U(MonsterType::Ranged, 2, 0, 2)}, true},
        {"swap by level",
         {U(MonsterType::Melee, 2, 0, 2), U(MonsterType::Melee, 3, -2, 1)}, {0, 2}, {-2, 1},
         {U(MonsterType::Melee, 2, -2, 1), U(MonsterType::Melee, 3, 0, 2)}, true},
        {"merge",
         {U(MonsterType::Melee, 2, 0, 2), U(MonsterType::Ranged, 0, 2, 0), U(MonsterType::Melee, 2, -1, 1)}, {0, 2},
         {-1, 1}, {U(MonsterType::Ranged, 0, 2, 0), U(MonsterType::Melee, 3, -1, 1)}, true},
        {"merge at maximum level",
         {U(MonsterType::Melee, maxLevel, 0, 2), U(MonsterType::Melee, maxLevel, 1, 2)}, {0, 2}, {1, 2},
         {U(MonsterType::Melee, maxLevel, 0, 2), U(MonsterType::Melee, maxLevel, 1, 2)}, true},
        {"onto row 3", {U(MonsterType::Ranged, 0, 0, 1)}, {0, 1}, {0, 3}, {U(MonsterType::Ranged, 0, 0, 1)}, false},
        {"off the board's side", {U(MonsterType::Ranged, 0, 2, 1)}, {2, 1}, {3, 1}, {U(MonsterType::Ranged, 0, 2, 1)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting the engine keeps one case's board out of the next. The record has to be
        // stored before the set-up, which builds the squad from it.
        StopEngine();
        StartEngine();
        StoreRecord(0, c.squad);
        SetUpLevel();
        Monster* dragged = At(c.from);
        ASSERT_NE(dragged, nullptr);
        const glm::vec3 start = dragged->transform().position();
        const std::string key = Tessera::LocalData::GetKey<UserData>();
        // Read after the set-up, so that a save made by the set-up is not mistaken for one made by
        // the drop.
        const int64_t seqBefore = Tessera::DataChecker::ExpectedSequence(key);
        platform::LogCapture log;
        Drag(c.from, c.to);
        engine->Frame();
        const bool sawSave = Tessera::DataChecker::ExpectedSequence(key) > seqBefore;
        EXPECT_EQ(sawSave, c.saved);
        // The dragged unit is looked at again only in cases where it survives; after a successful
        // merge it is the one removed, so this pointer must not be used there.
        if (!c.saved) {
            EXPECT_EQ(dragged->transform().position(), start);
        }
        // The case is picked by its name, so renaming it in the table would silently skip these
        // checks. The two units keep their own cells here instead of swapping, although the drop
        // still saves.
        if (std::string(c.name) == "merge at maximum level") {
            EXPECT_TRUE(log.Contains("Max level"));
            EXPECT_EQ(dragged->transform().position(), start);
        }
        EXPECT_EQ(StoredSquad(), c.expected);
        // The board has to agree with the record, so a unit left behind by a merge would show up
        // here.
        EXPECT_EQ(PlayerUnits(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(GrabDragTest, MergeKeepsTheTargetWithFullHealthAndRefreshesTheBuyButtons) {
    StoreRecord(5000, {U(MonsterType::Melee, 0, 0, 2), U(MonsterType::Melee, 0, -2, 2)});
    SetUpLevel();
    Monster* target = At({-2, 2});
    platform::Text* cost = ui->spawnGroupUIs[0].buyBtn->costText.get();
    // A marker text shows that the merge rewrites the label, even if the price were to come out
    // the same.
    cost->text = "stale";
    Drag(CellPos{0, 2}, CellPos{-2, 2});
    engine->Frame();
    ASSERT_EQ(PlayerUnits(), 1);
    // The same object must still stand on the target cell: the merge levels up the unit dropped on
    // and does not spawn a replacement.
    EXPECT_EQ(At({-2, 2}), target);
    EXPECT_EQ(target->Level, 1);
    EXPECT_EQ(target->Hp, GetUnitStats(MonsterType::Melee, 1).hp);
    EXPECT_EQ(At({0, 2}), nullptr);
    EXPECT_EQ(cost->text, Tessera::Utils::NumberToKMB(UserData::Cache()->CalCost(MonsterType::Melee)));
    EXPECT_EQ(StoredSquad(), (std::vector<MonsterIngameData>{U(MonsterType::Melee, 1, -2, 2)}));
}

TEST_F(GrabDragTest, NothingIsPickedUpWhenLockedOutsidePreparationOrOverTheInterface) {
    SetUpLevel();
    Monster* m = At({0, 2});
    const glm::vec3 start = m->transform().position();

    // The flag is static and outlives this drag, so it has to be cleared again before the later
    // steps. The drop on (1, 1) would be a legal move, so only the lock can keep the unit in
    // place.
    Grabber::lockMove = true;
    Drag(CellPos{0, 2}, CellPos{1, 1});
    EXPECT_EQ(m->transform().position(), start);
    Grabber::lockMove = false;

    // The stage is set directly, without starting a fight, and put back to Prepare because the
    // presses below depend on it.
    gm->Stage = GameStage::Fight;
    Drag(CellPos{0, 2}, CellPos{1, 1});
    EXPECT_EQ(m->transform().position(), start);
    gm->Stage = GameStage::Prepare;

    // A press on a buy button never picks up the unit behind it.
    BuyUnitButton* buy = ui->spawnGroupUIs[0].buyBtn.get();
    auto* rt = buy->GetComponent<platform::RectTransform>();
    const glm::vec2 onUnit = OnScreen(CellPos{0, 2});
    // Moves the button over the unit's screen point; the position is given relative to the lower
    // corner of the parent's rectangle, hence the subtraction.
    rt->Place({0.f, 0.f}, rt->parentRect()->ScreenToCanvas(onUnit) - rt->parentRect()->WorldRect().min(), rt->sizeDelta);
    // Without this the test could pass for the wrong reason, with the button lying somewhere else.
    ASSERT_TRUE(rt->ContainsScreenPoint(onUnit));
    Press(onUnit);
    EXPECT_FALSE(Grabber::IsNotPointerOverUIObject());
    EXPECT_EQ(grabber->selectedMonster.get(), nullptr);
    Lift(onUnit);
    // With the button hidden, the same press picks the unit up, which proves that the button was
    // what blocked it.
    buy->gameObject()->SetActive(false);
    Press(onUnit);
    EXPECT_EQ(grabber->selectedMonster.get(), m);
    Lift(onUnit);
    buy->gameObject()->SetActive(true);

    // A press on an empty cell or on the opponent's half selects nothing.
    Press(OnScreen(CellPos{2, 2}));
    EXPECT_EQ(grabber->selectedMonster.get(), nullptr);
    Lift(OnScreen(CellPos{2, 2}));
    Press(OnScreen(CellPos{0, 4}));
    EXPECT_EQ(grabber->selectedMonster.get(), nullptr);
    Lift(OnScreen(CellPos{0, 4}));
}

TEST_F(GrabDragTest, PointerRayAboveTheHorizonIsAnErrorAndSelectsNothing) {
    SetUpLevel();
    platform::Camera* cam = platform::Camera::main();
    // The view direction rises 1 for every 0.2 forward, about 79 degrees, so the ray from the
    // press leads away from the board plane.
    cam->transform().LookAt(cam->transform().position() + glm::vec3(0.f, 1.f, 0.2f));  // looking up
    platform::LogCapture log;
    Press({270.f, 480.f});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Ray is not hit plane"));
    EXPECT_EQ(grabber->selectedMonster.get(), nullptr);
    Lift({270.f, 480.f});
}

// Row is compared before column: (1, 0) and (-2, 0) share the lowest row and the smaller x goes,
// while (-2, 1) stays despite its equal column. The removed unit is second in the record, so
// record order does not decide, and the remaining entries keep theirs.
TEST_F(GrabDragTest, DeleteMonsterRemovesTheLowestRowThenLowestColumn) {
    StoreRecord(0, {U(MonsterType::Melee, 0, 1, 0), U(MonsterType::Ranged, 0, -2, 0), U(MonsterType::Melee, 1, -2, 1)});
    SetUpLevel();
    gm->DeleteMonster();
    engine->Frame();
    EXPECT_EQ(At({-2, 0}), nullptr);
    EXPECT_EQ(StoredSquad(), (std::vector<MonsterIngameData>{U(MonsterType::Melee, 0, 1, 0), U(MonsterType::Melee, 1, -2, 1)}));
}

}  // namespace
