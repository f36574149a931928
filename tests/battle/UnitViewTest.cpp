// The look of the battle: unit models, their controllers and poses, bars, projectiles, board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/view/UnitClips.h"
#include "battle/view/UnitModel.h"
#include "battle/view/UnitPose.h"
#include "battle/view/UnitView.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"

using namespace platform;
using namespace unitview;

namespace {

// Builds units from a UnitLook (kind, level, side, boss flag, boss index) and checks the models,
// clips and poses that come out. The model tests read a plain ModelSpec without an engine, while
// the view tests create objects in a scene, drive the Animator and let UnitPoser turn its state
// and time into part positions. A pose is brought up to date either by an engine frame or by
// Advance followed by Apply. The clip's Hit event ties logic and look together, so several tests
// compare its time with the pose. Levels run from 0 to kLevels - 1.
constexpr int kLevels = 12;

// World height of a hero as the unit logic scales it (0.6 + 0.05 per level up to level 8).
float HeroHeight(const UnitLook& look) {
    const ModelSpec m = MakeUnitModel(look);
    // At level 4 the factor is 0.8, and from level 8 on it stays at 1. Any growth from level 9 to
    // 11 must therefore come from the model's own scale and height.
    return (0.6f + 0.05f * std::min(look.level, 8)) * m.scale * m.height;
}

bool HasPart(const ModelSpec& m, const std::string& name) {
    return std::any_of(m.parts.begin(), m.parts.end(), [&](const PartSpec& p) { return p.name == name; });
}

struct ViewFixture : ::testing::Test {
    // Headless frames pose only when asked to (the battle logic runs without it).
    ViewFixture() { UnitPoser::poseWithoutRenderer = true; }
    // The flag is static and outlives the fixture, so it is put back for tests that expect
    // headless frames without poses.
    ~ViewFixture() override { UnitPoser::poseWithoutRenderer = false; }
    Engine engine;
    // The object belongs to the engine's scene, so the returned pointer is good only as long as
    // the fixture's engine.
    GameObject* Unit(const UnitLook& look) {
        GameObject* root = engine.scene().Create("Unit");
        BuildUnitView(root, look);
        return root;
    }
};

}  // namespace

TEST(UnitModelTest, EveryKindLevelAndSideIsDistinctAndGrows) {
    for (int type = 0; type < 2; ++type) {
        for (UnitSide side : {UnitSide::Player, UnitSide::Enemy}) {
            // Both start below what level 0 can give and are reset for each kind and side, as
            // growth is compared only within one such series.
            float lastHeight = 0;
            int lastGear = -1;
            for (int level = 0; level < kLevels; ++level) {
                SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(level));
                const UnitLook look{type, level, side, false, 0};
                const ModelSpec m = MakeUnitModel(look);
                EXPECT_GT(HeroHeight(look), lastHeight);
                // Gear may stay the same from one level to the next but must not shrink, while the
                // height has to rise each time.
                EXPECT_GE(m.gear, lastGear);
                lastHeight = HeroHeight(look);
                lastGear = m.gear;
                EXPECT_TRUE(HasPart(m, "Shadow"));
                // A comparison of two truths: kind 0 must have both parts, and kind 1 must not
                // have both.
                EXPECT_EQ(HasPart(m, "Blade") && HasPart(m, "Shield"), type == 0);
                EXPECT_EQ(HasPart(m, "Staff") && HasPart(m, "Orb"), type == 1);
                if (level > 0) {
                    EXPECT_NE(m.bodyColor, MakeUnitModel({type, level - 1, side, false, 0}).bodyColor);
                }
                const UnitLook other{type, level, side == UnitSide::Player ? UnitSide::Enemy : UnitSide::Player, false, 0};
                // Warm against cool: the player's body is redder than the enemy's of the same level.
                const glm::vec4 mine = m.bodyColor, theirs = MakeUnitModel(other).bodyColor;
                // The difference of red and blue measures warmth. The check runs from both sides,
                // so it must be true for the player and false for the enemy.
                EXPECT_EQ(mine.r - mine.b > theirs.r - theirs.b, side == UnitSide::Player);
            }
            EXPECT_GE(MakeUnitModel({type, 11, side, false, 0}).gear, 8);
        }
    }
}

TEST(UnitModelTest, BossesAreDarkerAndHorned) {
    for (int type = 0; type < 2; ++type) {
        for (int index = 0; index < 3; ++index) {
            // Bosses are built at level 0 and told apart by the index, and each is compared with a
            // level 8 enemy hero of the same kind.
            const ModelSpec boss = MakeUnitModel({type, 0, UnitSide::Enemy, true, index});
            const ModelSpec hero = MakeUnitModel({type, 8, UnitSide::Enemy, false, 0});
            EXPECT_TRUE(HasPart(boss, "HornL") && HasPart(boss, "HornR"));
            // Brightness as the eye weighs it, with green counting most. The weights add up to 1,
            // so a grey of 0.5 gives 0.5.
            const auto luma = [](glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
            EXPECT_LT(luma(boss.bodyColor), luma(hero.bodyColor));
        }
    }
}

TEST(UnitClipsTest, CommittedControllersMatchTheGeneratorAndHaveEveryState) {
    const char* states[] = {"Idle", "Run", "Move", "Attack", "Skill", "Die", "Victory"};
    for (const auto& def : unitclips::AllControllers()) {
        SCOPED_TRACE(def.asset);
        // Read from the source tree and compared as text with the generator's output, so even a
        // difference in formatting counts as stale.
        auto text = Files::ReadAll(std::string(SOURCE_DIR) + "/assets/" + def.asset);
        ASSERT_TRUE(text.has_value()) << "run the unitanims tool";
        EXPECT_EQ(*text, unitclips::ControllerJson(def)) << "stale: run the unitanims tool";
        auto c = AnimatorController::FromJson(*text, def.asset);
        ASSERT_FALSE(c->empty());
        for (const char* s : states) EXPECT_GE(c->FindState(s), 0) << s;
        // Both clips need exactly one event, strictly inside the clip, because the unit logic
        // deals its damage on that event.
        for (const char* s : {"Attack", "Skill"}) {
            const AnimatorState& st = c->states[static_cast<size_t>(c->FindState(s))];
            ASSERT_EQ(st.events.size(), 1u) << s;
            EXPECT_EQ(st.events[0].name, "Hit");
            EXPECT_GT(st.events[0].time, 0.0);
            EXPECT_LT(st.events[0].time, st.length);
        }
        // Attack loops so that its single event comes once per cycle. Die must not loop, or the
        // fallen unit would get up and fall again.
        EXPECT_TRUE(c->states[static_cast<size_t>(c->FindState("Attack"))].loop);
        EXPECT_FALSE(c->states[static_cast<size_t>(c->FindState("Die"))].loop);
        if (def.family == unitclips::Family::Stage) {
            ASSERT_EQ(c->parameters.count("stage"), 1u);
            // The position in this list is the value of "stage", so 2 leads to Attack and 5 to
            // Die. The loop starts at 1 and leaves Idle out.
            const char* byStage[] = {"Idle", "Run", "Attack", "Skill", "Victory", "Die"};
            for (int v = 1; v < 6; ++v) {
                const bool found = std::any_of(c->transitions.begin(), c->transitions.end(), [&](const AnimatorTransition& t) {
                    // State indices start at 0, so a negative source is no particular state. A
                    // transition bound to one source state would not satisfy this.
                    return t.parameter == "stage" && t.equals == v && t.from < 0 && t.to == c->FindState(byStage[v]);
                });
                EXPECT_TRUE(found) << "stage " << v;
            }
        }
    }
}

namespace {
// Sits on the same object as the Animator and keeps the names of the events raised there, in
// order, so that tests can count them.
struct EventLog : Component {
    std::vector<std::string> names;
    void OnAnimationEvent(const std::string& n) override { names.push_back(n); }
};
}  // namespace

TEST_F(ViewFixture, AttackRaisesOneHitPerCycleInBothFamilies) {
    for (bool boss : {false, true}) {
        GameObject* root = Unit({0, 3, UnitSide::Player, boss, 0});
        auto* log = root->AddComponent<EventLog>();
        auto* anim = root->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        // The boss's controller is led by its parameter, where 2 means Attack. The hero's is told
        // the state by name.
        if (boss) anim->SetInteger("stage", 2);
        else anim->Play("Attack");
        const double length = unitclips::FindClip(unitclips::ControllerFor(0, boss), "Attack")->length;
        // 180 steps of a sixtieth of the clip make three cycles. The event lies inside the clip,
        // so small rounding in the sum does not add or lose a hit.
        for (int i = 0; i < 3 * 60; ++i) anim->Advance(static_cast<float>(length * 3.0 / 180.0));
        EXPECT_EQ(anim->currentStateName(), "Attack");
        EXPECT_EQ(std::count(log->names.begin(), log->names.end(), "Hit"), 3) << (boss ? "boss" : "hero");
    }
}

TEST_F(ViewFixture, ViewsBuildForEveryLookWithBarBadgeAndMuzzle) {
    for (int type = 0; type < 2; ++type)
        for (UnitSide side : {UnitSide::Player, UnitSide::Enemy})
            for (int level = 0; level <= kLevels; ++level) {  // kLevels: a boss
                const bool boss = level == kLevels;
                // The extra pass, at level 12, only marks the boss. The look itself gets level 0,
                // as there is no hero level 12.
                GameObject* root = Unit({type, boss ? 0 : level, side, boss, 1});
                SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(level));
                EXPECT_FALSE(root->GetComponent<Animator>()->controller()->empty());
                EXPECT_GE(root->GetComponentsInChildren<MeshRenderer>().size(), 10u);
                EXPECT_NE(UnitHealthBar(root), nullptr);
                EXPECT_NE(UnitLevelBadge(root), nullptr);
                // Only kind 1 has a muzzle, and for kind 0 the lookup has to give null.
                EXPECT_EQ(UnitMuzzle(root) != nullptr, type == 1);
                EXPECT_GT(UnitViewHeight(root), 1.f);
            }
}

TEST_F(ViewFixture, SetUnitBarFillsAndShowsTheLevelFromOne) {
    GameObject* root = Unit({0, 2, UnitSide::Enemy, false, 0});
    // A scale other than 1 is needed for the last checks: a bar that took it over would measure
    // 0.7 there instead of 1.
    root->transform().SetLocalScale(glm::vec3(0.7f));
    GameObject* bar = UnitHealthBar(root);
    auto* fill = bar->transform().Find("Fill")->gameObject()->GetComponent<SpriteRenderer>();
    auto* text = UnitLevelBadge(root)->GetComponentInChildren<TextMesh>();
    EXPECT_EQ(text->text, "3");
    EXPECT_GT(fill->color.r, fill->color.g);  // an enemy's bar is red
    // The width as built stands for a full bar, so it has to be read before the first SetUnitBar.
    const float full = fill->size.x;
    struct Case { float in; float out; };
    // Values are held between 0 and 1: 2 fills the bar, -1 empties it, and a value that is not a
    // number counts as empty.
    for (Case c : {Case{0.5f, 0.5f}, Case{1.f, 1.f}, Case{2.f, 1.f}, Case{-1.f, 0.f}, Case{std::nanf(""), 0.f}}) {
        SetUnitBar(root, c.in, 6);
        // An empty bar is shown by hiding the fill object, so its width is checked only when
        // something is left to show.
        if (c.out > 0) {
            EXPECT_NEAR(fill->size.x, full * c.out, 1e-4f) << c.in;
        }
        EXPECT_EQ(fill->gameObject()->activeSelf(), c.out > 0) << c.in;
    }
    // Levels count from 0 inside and from 1 on the badge, so level 6 reads 7.
    EXPECT_EQ(text->text, "7");
    // The bar keeps its world size whatever the unit's scale.
    engine.Frame();
    EXPECT_NEAR(bar->transform().lossyScale().x, 1.f, 1e-4f);
    EXPECT_GT(bar->transform().position().y, UnitViewHeight(root));
}

TEST_F(ViewFixture, CrowdedBarsDrawWholeOverTheModelsNearerOverFarther) {
    Camera* cam = engine.scene().Create("Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({0.f, 8.f, -6.f});
    cam->transform().SetEulerAngles({50.f, 0.f, 0.f});
    GameObject* nearer = Unit({0, 1, UnitSide::Player, false, 0});
    GameObject* farther = Unit({0, 1, UnitSide::Player, false, 0});
    // The camera is at height 8 and z -6, so this unit's root is 10 away and the other's about
    // 10.18. That small gap has to be enough to order the bars.
    nearer->transform().SetPosition({0.f, 0.f, 0.f});
    farther->transform().SetPosition({0.1f, 0.f, 0.3f});  // a crowd: the two bars overlap on screen
    for (int i = 0; i < 31; ++i) engine.Frame();  // the camera is looked up again within 30 frames
    auto piece = [](GameObject* root, const char* name) {
        return UnitHealthBar(root)->transform().Find(name)->gameObject()->GetComponent<SpriteRenderer>();
    };
    for (GameObject* u : {nearer, farther}) {
        EXPECT_TRUE(piece(u, "Back")->overlay);
        EXPECT_TRUE(piece(u, "Fill")->overlay);
        // The fill must lie over its own back, yet the nearer bar's back must still come after the
        // farther bar's fill. The orders of two bars may therefore not interleave.
        EXPECT_GT(piece(u, "Fill")->sortingOrder, piece(u, "Back")->sortingOrder);
    }
    // Every piece of the nearer bar draws after every piece of the farther one.
    EXPECT_GT(piece(nearer, "Back")->sortingOrder, piece(farther, "Fill")->sortingOrder);
    EXPECT_GT(UnitLevelBadge(nearer)->GetComponentInChildren<TextMesh>()->sortingOrder,
              UnitLevelBadge(farther)->GetComponentInChildren<TextMesh>()->sortingOrder);
}

namespace {
// Forward reach of the weapon in the unit's space: the blade's tip or the staff's orb.
float Reach(GameObject* root, bool melee) {
    Transform* tip = melee ? root->transform().Find("Model/Rig/ArmR/Weapon/Blade") : UnitMuzzle(root);
    // Used when the first lookup finds nothing, as for a melee weapon without a part named Blade.
    if (!tip) tip = root->transform().Find("Model/Rig/ArmR/Weapon/AxeSpike");
    // The blade's tip is half a unit up in the part's own space, while for the staff the muzzle's
    // origin is the point itself.
    const glm::vec3 world = tip->TransformPoint(melee ? glm::vec3(0, 0.5f, 0) : glm::vec3(0));
    // Taken back into the root's space, so the result does not depend on where the unit stands,
    // how it is scaled or which way it faces.
    return root->transform().InverseTransformPoint(world).z;
}
}  // namespace

TEST_F(ViewFixture, StrikesAndShotsLandOnTheHitEvent) {
    for (int type = 0; type < 2; ++type)
        for (bool boss : {false, true})
            for (const char* state : {"Attack", "Skill"}) {
                SCOPED_TRACE(std::string(state) + " type " + std::to_string(type) + (boss ? " boss" : ""));
                GameObject* root = Unit({type, 5, UnitSide::Player, boss, 0});
                auto* anim = root->GetComponent<Animator>();
                auto* poser = root->GetComponent<UnitPoser>();
                const auto* clip = unitclips::FindClip(unitclips::ControllerFor(type, boss), state);
                // Restarts the state, moves it to the given time in one jump and returns the
                // weapon's reach there. The order matters: the poser has to see the restart at
                // time 0 before the jump.
                auto poseAt = [&](double seconds) {
                    anim->Play(state);
                    if (boss) anim->SetInteger("stage", clip->stage);  // the stage family holds the state
                    anim->Advance(0.f);
                    poser->Apply();  // sees the restart; the jump below is no frame, so no snapping
                    anim->Advance(static_cast<float>(seconds));
                    poser->Apply();
                    return Reach(root, type == 0);
                };
                const float atHit = poseAt(clip->hitTime);
                EXPECT_FLOAT_EQ(poser->current().strike, 1.f);
                // Fractions of the hit time on both sides of it. With 0.95 and 1.05 among them,
                // the reach must peak closely around the hit.
                for (double f : {0.2, 0.5, 0.8, 0.95, 1.05, 1.2, 1.5}) {
                    const double t = clip->hitTime * f;
                    // For a late hit, the larger fractions can lie past the clip's end, where
                    // there is no pose of this cycle to compare.
                    if (t >= clip->length) continue;
                    EXPECT_GT(atHit, poseAt(t)) << "at " << t;
                    EXPECT_LT(poser->current().strike, 1.f);
                }
                // At 60 percent of the way the weapon may be at most 0.05 further forward than at
                // the start, so the thrust has to come late.
                EXPECT_LT(poseAt(clip->hitTime * 0.6), poseAt(0.0) + 0.05f);  // wound up, not thrust
            }
}

TEST_F(ViewFixture, TheFrameThatFiresTheHitShowsTheStrike) {
    GameObject* root = Unit({0, 4, UnitSide::Enemy, false, 0});
    auto* log = root->AddComponent<EventLog>();
    auto* anim = root->GetComponent<Animator>();
    auto* poser = root->GetComponent<UnitPoser>();
    anim->Play("Attack");
    // A marker for "no hit seen yet". The loop runs until it is replaced, and if no event comes
    // within 60 frames it stays and fails the final check.
    float strikeOnHitFrame = -2;
    for (int i = 0; i < 60 && strikeOnHitFrame < -1; ++i) {
        const size_t before = log->names.size();
        engine.Frame();
        // The pose is read after the very frame that raised the event. A frame need not end right
        // on the hit time, so the poser has to show the full strike for it.
        if (log->names.size() > before) strikeOnHitFrame = poser->current().strike;
    }
    EXPECT_FLOAT_EQ(strikeOnHitFrame, 1.f);
}

TEST_F(ViewFixture, DeathFallsAndFadesVictoryJumpsRunSwingsLegs) {
    GameObject* root = Unit({1, 2, UnitSide::Player, false, 0});
    auto* anim = root->GetComponent<Animator>();
    auto* poser = root->GetComponent<UnitPoser>();
    Transform* rig = root->transform().Find("Model/Rig");
    anim->Play("Die");
    // Far past the end of the fall, so the last pose is held: sunk into the ground, lying and
    // fully faded.
    anim->Advance(5.f);
    poser->Apply();
    EXPECT_FLOAT_EQ(poser->current().fade, 0.f);
    EXPECT_LT(rig->localPosition().y, 0.f);
    // For a body that has tipped over, an upward part below 0.3 means a tilt of more than about 72
    // degrees.
    EXPECT_LT(rig->up().y, 0.3f);  // lying down
    auto* mr = root->transform().Find("Model/Rig/Torso")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_LT(mr->material().color.a, 0.01f);

    anim->Play("Victory");
    anim->Advance(0.35f);
    poser->Apply();
    EXPECT_GT(rig->localPosition().y, 0.15f);
    EXPECT_GT(poser->current().armR, 120.f);

    anim->Play("Run");
    // A whole stride takes 0.5 seconds, and a quarter of it is where the legs are furthest apart,
    // one forward and one back.
    anim->Advance(0.125f);  // a quarter of the stride
    poser->Apply();
    EXPECT_GT(poser->current().legL, 20.f);
    EXPECT_LT(poser->current().legR, -20.f);
}

TEST_F(ViewFixture, HeadlessFramesSkipThePoseWork) {
    // Undoes what the fixture switched on, since this test is about frames that do not pose.
    UnitPoser::poseWithoutRenderer = false;
    GameObject* root = Unit({0, 4, UnitSide::Player, false, 0});
    Transform* rig = root->transform().Find("Model/Rig");
    root->GetComponent<Animator>()->Play("Victory");
    // The animator keeps its time while posing is off, so once the flag is on again a single frame
    // is enough to show the unit in mid jump.
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(rig->localPosition().y, 0.f);  // still the pose of the build
    UnitPoser::poseWithoutRenderer = true;
    engine.Frame();
    EXPECT_GT(rig->localPosition().y, 0.1f);
}

TEST_F(ViewFixture, HitFlashWhitensThenFades) {
    GameObject* root = Unit({0, 0, UnitSide::Player, false, 0});
    auto* torso = root->transform().Find("Model/Rig/Torso")->gameObject()->GetComponent<MeshRenderer>();
    FlashUnit(root);
    // The flash is looked for in the material's emission after a frame has run. 0.3 seconds later
    // it has to be all but gone.
    engine.Frame();
    EXPECT_GT(torso->material().emission.r, 0.3f);
    engine.StepSeconds(0.3);
    EXPECT_LT(torso->material().emission.r, 0.01f);
}

TEST_F(ViewFixture, ProjectilesEffectsAndBoardBuild) {
    for (int kind = 0; kind < 3; ++kind) {
        GameObject* p = engine.scene().Create("Projectile");
        BuildProjectileView(p, kind);
        EXPECT_GE(p->GetComponentsInChildren<MeshRenderer>().size(), 2u) << kind;
        EXPECT_GE(p->GetComponentsInChildren<ParticleSystem>().size(), 1u) << kind;
        EXPECT_EQ(ProjectileDestroyEffectPrefab(kind).name, "ProjectileFx" + std::to_string(kind));
    }
    // One fire colour per level; the levels that fire arrows (2, 5, 8, 11) burn differently.
    const auto& fire = FireArrowColorsByLevel();
    ASSERT_EQ(fire.size(), 12u);
    // Each arrow level is compared with the one three levels before it, so 5 with 2, 8 with 5 and
    // 11 with 8, all at the same point of the gradient.
    for (int level : {5, 8, 11}) EXPECT_NE(fire[level].Evaluate(0.4f), fire[level - 3].Evaluate(0.4f)) << level;

    SpawnHitEffect({1, 0.8f, 2});
    SpawnDeathEffect({0, 0, 4});
    SpawnMergeEffect({-1, 0, 1});
    // The effects are spawned without keeping a result, so they are found by searching the scene
    // for particle systems.
    auto systems = engine.scene().FindObjectsOfType<ParticleSystem>();
    const bool hitAtPlace = std::any_of(systems.begin(), systems.end(), [](ParticleSystem* s) {
        return s->gameObject()->transform().parent() &&
               glm::distance(s->transform().position(), glm::vec3(1, 0.8f, 2)) < 1e-4f;
    });
    EXPECT_TRUE(hitAtPlace);

    GameObject* board = engine.scene().Create("Board");
    BuildBoardView(board);
    int tiles = 0;
    for (auto* r : board->GetComponentsInChildren<MeshRenderer>()) {
        // Searching from position 0 only makes this a test for the prefix, so other parts of the
        // board are passed over.
        if (r->gameObject()->name.rfind("Tile_", 0) != 0) continue;
        ++tiles;
        const glm::vec3 p = r->transform().position();
        // No tile may lie in row 3, which separates the warm tiles in front of it from the cool
        // ones behind.
        EXPECT_NE(std::lround(p.z), 3);
        // The centre plus half the height is the tile's top, which must not rise above the ground
        // at 0 by more than rounding.
        EXPECT_LT(p.y + 0.5f * r->transform().lossyScale().y, 1e-4f);  // tile tops at the ground plane
        const bool warm = r->material().color.r > r->material().color.b;
        EXPECT_EQ(warm, p.z < 3.f);
    }
    // The checks in the loop would also pass on a board without tiles, so the count is needed to
    // make them mean something.
    EXPECT_EQ(tiles, 30);
}
