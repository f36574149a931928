#pragma once
// The game scene as the game builds it (board, HUD, booster pieces) on a headless engine,
// with a player record of the test's own: the level, the booster counts and the tutorial
// flag are set before the scene starts. Units are placed directly on the board.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterAssets.h"
#include "boosters/BoosterBar.h"
#include "boosters/BoosterServices.h"
#include "boosters/UIBoosterItem.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/AdCatalog.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "foundation/DateTime.h"
#include "progression/UserData.h"
#include "services/ServicesManager.h"
#include "services/ServicesScene.h"
#include "tests/support/GameTestFolders.h"

class BoosterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dir_ = testsupport::PrepareGameTestFolders("booster_test");
        BoosterServices::readPvpStanding = [this] { return standing; };
    }

    void TearDown() override {
        engine.reset();
        platform::Services::Reset();
        ServicesManager::ResetForTests();
        BattleDev::onFightStarted = nullptr;
        BoosterServices::readPvpStanding = nullptr;
        GameManager::loadRecord = nullptr;
        GameManager::saveRecord = nullptr;
        GameManager::GameMode = GameMode::Campaign;
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir_);
        platform::Log::SetQuiet(false);
    }

    // A record at a level index with booster counts (absent when null), then the scene; with
    // `ads`, the game's services too, on the desktop video backend in that mode.
    void Start(int levelIndex, const std::vector<int32_t>* boosters, bool tutorialDone = true,
               std::optional<platform::AdsMode> ads = std::nullopt) {
        engine.reset();
        Tessera::LocalData::ResetSession();
        engine = std::make_unique<platform::Engine>(Options());
        {
            auto user = UserData::Load();
            user->level = levelIndex;
            if (boosters) user->boosterRemaining = *boosters;
            user->isTutoBooster = tutorialDone;
            user->units.clear();
            // Today's gift taken: the start-up opens nothing over the board.
            user->claimDailyRewardTime = Tessera::DateTime::UtcNow().Ticks();
            user->Save();
        }
        BattleDev::openLevelAtStart = false;  // the tests place their own units
        BattleDev::autoFight = false;
        if (ads) {
            platform::Services::SetRewardedAds(
                std::make_unique<platform::DesktopRewardedAds>(*ads, platform::AdCatalog::LoadDefault(), 0.f, 0.f));
            platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(""));
            engine->SetSceneBuilder([](platform::Scene& scene) {
                BuildPlayableGameScene(scene);
                AddServicePieces(scene);
            });
        } else {
            engine->SetSceneBuilder(BuildPlayableGameScene);
        }
        engine->BuildScene();
        engine->Frame();
        if (ads) {
            for (int i = 0; i < 600 && !ServicesManager::I()->ServicesInitialized(); ++i) {
                engine->Frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_TRUE(ServicesManager::I()->ServicesInitialized());
        }
        gm = GameManager::I();
        manager = BoosterActiveManager::I();
        ASSERT_TRUE(gm && manager);
        ASSERT_TRUE(manager->startupError().empty()) << manager->startupError();
        ASSERT_EQ(manager->uIBoosterItems.size(), 3u);
    }
    void Start(int levelIndex, std::vector<int32_t> boosters, bool tutorialDone = true,
               std::optional<platform::AdsMode> ads = std::nullopt) {
        Start(levelIndex, &boosters, tutorialDone, ads);
    }

    platform::EngineOptions Options() const {
        platform::EngineOptions options;
        options.headless = true;
        options.seed = 4242;
        options.dataDir = dir_.string();
        return options;
    }

    Monster* Spawn(MonsterType type, CellPos cell, int level, bool enemy) {
        return gm->SpawnMonster(type, cell, level, enemy);
    }

    // The fight start as the game runs it (the booster bar's hooks included).
    void StartFight() { BattleDev::StartFightNow(*gm); }

    UIBoosterItem* Item(int i) { return manager->uIBoosterItems[static_cast<size_t>(i)].get(); }

    // A press and release on the centre of an item, as a finger would.
    void Tap(int i) {
        glm::vec2 p = Item(i)->GetComponent<platform::RectTransform>()->ScreenRect().center();
        platform::Input::InjectPointerMove(p);
        platform::Input::InjectPointerDown(p);
        engine->Frame();
        platform::Input::InjectPointerUp(p);
        engine->Frame();
    }

    int32_t Count(BoosterType type) { return UserData::Cache()->BoosterRemainingTime()[static_cast<size_t>(type)]; }

    std::string ToastText() {
        platform::Text* t = UIManager::I()->toastText.get();
        return t && t->gameObject()->activeSelf() ? t->text : "";
    }

    BoosterServices::PvpStanding standing;
    std::unique_ptr<platform::Engine> engine;
    GameManager* gm = nullptr;
    BoosterActiveManager* manager = nullptr;

private:
    std::filesystem::path dir_;
};
