#pragma once
// The game scene as the player meets it (board, camera, GameManager, Grabber, HUD) on a
// headless engine with a fresh data folder, the player record wired in, and pointer
// helpers that aim at board cells through the camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/BattleDev.h"
#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/Grabber.h"
#include "battle/Monster.h"
#include "battle/UnitStats.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "tests/support/GameTestFolders.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/RectTransform.h"
#include "progression/CampaignMapManager.h"
#include "progression/UserData.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"

class SquadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dataDir_ = testsupport::PrepareGameTestFolders("squad_test");
        StartEngine();
    }

    void TearDown() override {
        StopEngine();
        testsupport::RemoveTestFolder(dataDir_);
        platform::Log::SetQuiet(false);
    }

    // A new run of the app on the same data folder: nothing of the record stays in memory.
    void StartEngine() {
        Tessera::LocalData::ResetSession();
        platform::EngineOptions options;
        options.headless = true;
        options.seed = 4242;
        options.dataDir = dataDir_.string();
        engine = std::make_unique<platform::Engine>(options);
        BattleDev::openLevelAtStart = false;
        BattleDev::autoFight = false;
        Grabber::lockMove = false;
        GameManager::IsInitTeam = false;
        engine->SetSceneBuilder(BuildPlayableGameScene);
        engine->BuildScene();
        engine->Frame();  // Awake and Start of the scene's managers
        gm = GameManager::I();
        ui = UIManager::I();
        grabber = platform::FindObjectOfType<Grabber>();
        ASSERT_TRUE(gm && ui && grabber);
        ASSERT_TRUE(gm->startupError().empty()) << gm->startupError();
    }

    void StopEngine() {
        platform::Input::Reset();
        engine.reset();
        GameManager::loadRecord = nullptr;
        GameManager::saveRecord = nullptr;
        Grabber::lockMove = false;
        Tessera::LocalData::ResetSession();
    }

    // Stores a record as a previous run left it (coins and squad), before any set-up.
    void StoreRecord(int64_t coins, const std::vector<MonsterIngameData>& units) {
        auto user = UserData::Load();
        user->AddCoin(coins - user->Coin(), "Test");
        user->units = units;
        user->Save();
    }

    // Sets a campaign level up and waits until every unit stands. The default is the second
    // level: the first one runs its tutorial, which locks dragging and hides buttons.
    static constexpr int AFTER_TUTORIAL = 1;
    // The campaign map, on screen at start, slides out first (as after its campaign button).
    void SetUpLevel(int levelIndex = AFTER_TUTORIAL) {
        HideMap();
        gm->levelIndex = levelIndex;
        gm->InitLevel(true);
        ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600));
        engine->StepFrames(30);  // grow-in tweens and effects settle
    }
    void HideMap() {
        CampaignMapManager* map = CampaignMapManager::I();
        if (!map || !map->map || !map->map->gameObject()->activeSelf()) return;
        map->HideCampaignMap();
        ASSERT_TRUE(engine->RunUntil([map] { return !map->map->gameObject()->activeSelf(); }, 120));
    }

    // The screen point whose dragged unit lands on the cell's centre (the finger offset added back).
    glm::vec2 OnScreen(glm::vec3 world) const {
        world.z += Grabber::POINTER_OFFSET_Z;
        glm::vec3 s = platform::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    glm::vec2 OnScreen(CellPos cell) const { return OnScreen(Cell::ToRealPos(cell)); }

    void Press(glm::vec2 screen) {
        platform::Input::InjectPointerMove(screen);
        platform::Input::InjectPointerDown(screen);
        engine->Frame();
    }
    void MoveTo(glm::vec2 screen, int steps = 4) {
        glm::vec2 from = platform::Input::mousePosition();
        for (int i = 1; i <= steps; ++i) {
            platform::Input::InjectPointerMove(from + (screen - from) * (static_cast<float>(i) / steps));
            engine->Frame();
        }
    }
    void Lift(glm::vec2 screen) {
        platform::Input::InjectPointerMove(screen);
        platform::Input::InjectPointerUp(screen);
        engine->Frame();
    }
    // A press and release on the centre of a UI element.
    void Tap(platform::Component* element) {
        glm::vec2 p = element->GetComponent<platform::RectTransform>()->ScreenRect().center();
        Press(p);
        Lift(p);
    }
    // A whole drag from one world point to another.
    void Drag(glm::vec3 from, glm::vec3 to) {
        Press(OnScreen(from));
        MoveTo(OnScreen(to));
        Lift(OnScreen(to));
    }
    void Drag(CellPos from, CellPos to) { Drag(Cell::ToRealPos(from), Cell::ToRealPos(to)); }

    Monster* At(CellPos cell) const { return Monster::GetMonster(cell); }
    int PlayerUnits() const {
        int n = 0;
        for (Monster* m : Monster::All) n += m->IsEnemy ? 0 : 1;
        return n;
    }
    // The squad as the store holds it (read back from the disk as a new run would).
    std::vector<MonsterIngameData> StoredSquad() {
        Tessera::LocalData::ResetSession();
        std::vector<MonsterIngameData> units = UserData::Cache()->units;
        return units;
    }

    std::unique_ptr<platform::Engine> engine;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    Grabber* grabber = nullptr;

private:
    std::filesystem::path dataDir_;
};

inline MonsterIngameData U(MonsterType t, int level, int x, int y) { return {t, level, {x, y}}; }
