// The unit model inside popups and the unit photographer, on the game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "battle/ActionController.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/Monster.h"
#include "battle/hud/BattleHud.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/Presenter.h"
#include "platform/media/ui/Image.h"
#include "tests/support/GameTestFolders.h"
#include "ui/Hero3DOnUI.h"
#include "ui/Photographer.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

namespace {

// Exercises the popup model stage and the unit photographer in a headless game scene on a data
// folder of its own. Each test gets a new engine whose scene is built and stepped three frames
// before the stage is looked up. The tests then choose a model through SetHero or SetBoss and read
// the outcome from the stage's current controller, yaw and camera. The time scale is shared beyond
// one engine, so it is set to 1 both before and after a test.
class Hero3DOnUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::SetTimeScale(1.f);
        dir = testsupport::PrepareGameTestFolders("hero3d");
        Tessera::LocalData::ResetSession();
        EngineOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        engine = std::make_unique<Engine>(options);
        engine->SetSceneBuilder([](Scene& scene) {
            BuildGameScene(scene);
            AddSquadPieces(scene);
        });
        engine->BuildScene();
        engine->StepFrames(3);
        hero = Hero3DOnUI::I();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use hero
        // without checking it; TearDown still runs.
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        // The engine goes before its data folder is deleted, and hero dangles from here on.
        engine.reset();
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir);
    }
    // Climbs from the controller to the Monster above it, because that object is the one switched
    // on and off; a controller without such a parent would crash here.
    static GameObject* ModelObject(ActionController* ac) { return ac->GetComponentInParent<Monster>()->gameObject(); }
    // The turn-table's yaw in (-180, 180].
    float Yaw() const {
        // Folds the upper half circle to negative angles: 270 becomes -90 and 315 becomes -45,
        // while 180 stays 180.
        const float y = Transform::ToEuler(hero->transform().localRotation()).y;
        return y > 180.f ? y - 360.f : y;
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    // Owned by the scene, so it is valid only while engine lives.
    Hero3DOnUI* hero = nullptr;
};

TEST_F(Hero3DOnUITest, OneModelPerKindAndLevelShownAloneAndKeptOffTheBattle) {
    // Counted before the first model is made; stage models carry a Monster too, and one that
    // registered itself would raise the number.
    const size_t unitsBefore = Monster::All.size();
    hero->SetHero(MonsterType::Ranged, 2, false, HeroActionType::Idle);
    ActionController* ranged2 = hero->ac.get();
    ASSERT_NE(ranged2, nullptr);
    EXPECT_EQ(ranged2, hero->arrRangedAC.at(2).get());
    EXPECT_EQ(ranged2->CurrentAction(), HeroActionType::Idle);
    EXPECT_TRUE(ModelObject(ranged2)->activeInHierarchy());
    EXPECT_EQ(ModelObject(ranged2)->layer, Hero3DOnUI::LAYER);
    EXPECT_EQ(Monster::All.size(), unitsBefore) << "stage models are no units of the battle";

    hero->SetHero(MonsterType::Melee, 0, false, HeroActionType::Victory);
    ActionController* melee0 = hero->ac.get();
    ASSERT_NE(melee0, nullptr);
    EXPECT_NE(melee0, ranged2);
    EXPECT_FALSE(ModelObject(ranged2)->activeSelf()) << "the previous model is put away";
    EXPECT_EQ(melee0->CurrentAction(), HeroActionType::Victory);

    hero->SetHero(MonsterType::Ranged, 2, false, HeroActionType::Attack);
    EXPECT_EQ(hero->ac.get(), ranged2) << "reused, not made again";
    EXPECT_EQ(ranged2->CurrentAction(), HeroActionType::Attack);

    const int bosses = static_cast<int>(GameManager::I()->monsterResource->bosses.size());
    // With an empty list both ids below would be 1, and the wrap-around check would prove nothing.
    ASSERT_GT(bosses, 0);
    hero->SetBoss(1, false, HeroActionType::Idle);
    ActionController* boss = hero->ac.get();
    ASSERT_NE(boss, nullptr);
    hero->SetBoss(1 + bosses, false, HeroActionType::Idle);
    EXPECT_EQ(hero->ac.get(), boss) << "boss ids wrap around the list";

    // Capturing starts here so that only the request for a missing level is counted: it must leave
    // no current model, put the boss away and log one error.
    LogCapture log;
    hero->SetHero(MonsterType::Melee, 999, false, HeroActionType::Idle);
    EXPECT_EQ(hero->ac.get(), nullptr);
    EXPECT_FALSE(ModelObject(boss)->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Hero3DOnUITest, TurnsOnGameTimeOnlyWhileAsked) {
    hero->SetHero(MonsterType::Melee, 1, true, HeroActionType::Idle);
    EXPECT_NEAR(Yaw(), -90.f, 0.01f);
    engine->StepSeconds(0.5);
    // Half a second at 90 degrees per second turns 45 degrees, from -90 to -45; the tolerance
    // allows for about 0.018 s of timing error.
    EXPECT_NEAR(Yaw(), -45.f, 1.6f) << "90 degrees per second";
    Time::SetTimeScale(0.f);
    const float frozen = Yaw();
    engine->StepSeconds(0.5);
    EXPECT_NEAR(Yaw(), frozen, 0.01f);
    Time::SetTimeScale(1.f);
    hero->SetHero(MonsterType::Melee, 1, false, HeroActionType::Idle);
    // A request without turning resets the yaw at once instead of leaving the table where it
    // stopped.
    EXPECT_NEAR(Yaw(), 0.f, 0.01f);
    engine->StepSeconds(0.5);
    EXPECT_NEAR(Yaw(), 0.f, 0.01f);
}

TEST_F(Hero3DOnUITest, StageCameraRunsOnlyWhileAViewIsShown) {
    Camera* cam = hero->stageCamera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->enabled());
    Image* view = Hero3DOnUI::CreateView(UIMainMenuManager::I()->PopupAnchor(), {0, 0}, {600, 600});
    EXPECT_TRUE(cam->enabled());
    EXPECT_EQ(view->sprite, hero->ViewSprite());
    view->gameObject()->SetActive(false);
    // No frame is stepped in between, so the camera must react to the view's deactivation itself.
    EXPECT_FALSE(cam->enabled());
    EXPECT_NE(Camera::main(), cam) << "the battle keeps its own main camera";
}

TEST_F(Hero3DOnUITest, PhotographerWritesEveryLevelOfEveryUnitOnATransparentBackground) {
    PresenterOptions o = PresenterOptions::OffscreenPictures(120, 200);
    std::string error;
    auto presenter = MediaPresenter::Create(o, error);
    ASSERT_NE(presenter, nullptr) << error;
    engine->SetPresenter(presenter.get());

    // Only the photographed units in front of the camera.
    for (const char* scenery : {"Board", "Maps", "Units"}) engine->scene().Find(scenery)->SetActive(false);
    auto* photographer = engine->scene().Create("Photographer")->AddComponent<Photo::Photographer>();
    photographer->folder = "/photos";
    photographer->delay = 0.f;
    GameManager* gm = GameManager::I();
    int levels = 0;
    for (MonsterType type : {MonsterType::Melee, MonsterType::Ranged}) {
        // Created without a parent, so the deactivated Units object cannot hide these copies.
        GameObject* unit = Scene::Current()->Instantiate(gm->monsterResource->GetByType(type), nullptr);
        unit->name = MonsterTypeName(type);
        photographer->monsters.push_back(unit->GetComponent<Monster>());
        // One photo is due per level, so two kinds with 3 and 4 levels would need 7.
        levels += gm->monsterResource->FindTemplate(type)->levelCount;
    }
    ASSERT_TRUE(engine->RunUntil([&] { return photographer->finished(); }, 600));
    // The presenter is a local of this test while the engine lives until TearDown, so it is
    // detached first.
    engine->SetPresenter(nullptr);
    EXPECT_EQ(photographer->photosTaken(), levels);
    const std::filesystem::path photos = dir / "photos";
    for (const char* name : {"Melee_0.png", "Ranged_0.png"}) {
        auto img = ImageData::LoadPng((photos / name).string());
        ASSERT_TRUE(img.has_value()) << name;
        EXPECT_LT(img->GetPixel(0, 0).a, 0.01f) << "the background is transparent";
    }
    // File numbers start at 0, so a kind with 10 levels ends at 9.
    EXPECT_TRUE(std::filesystem::exists(photos / ("Ranged_" + std::to_string(gm->monsterResource->FindTemplate(MonsterType::Ranged)->levelCount - 1) + ".png")));
}

}  // namespace
