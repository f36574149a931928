#pragma once
// The playable game scene with the game's services on the desktop video backend, started
// from a player record that the test writes first, with the level set up. For the gem and
// video screens: the summon cards, the booster shop, the new-unit and boss popups.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/AdCatalog.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "progression/UserData.h"
#include "services/ServicesManager.h"
#include "services/ServicesScene.h"
#include "tests/support/GameTestFolders.h"

class ShopSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dir_ = testsupport::PrepareGameTestFolders("shop_scene");
    }

    void TearDown() override {
        engine.reset();
        platform::Services::Reset();
        ServicesManager::ResetForTests();
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir_);
        platform::Log::SetQuiet(false);
    }

    // Writes the record (level index 5, no units, the daily gift taken, then `edit`; an empty squad gets the set-up's
    // starter unit), builds the scene with videos
    // in that mode (shown and paid at once with Instant) and waits for the level set-up.
    void Start(const std::function<void(UserData&)>& edit, platform::AdsMode ads = platform::AdsMode::Instant) {
        engine.reset();
        platform::Services::Reset();
        ServicesManager::ResetForTests();
        Tessera::LocalData::ResetSession();
        platform::EngineOptions options;
        options.headless = true;
        options.seed = 77;
        options.dataDir = dir_.string();
        engine = std::make_unique<platform::Engine>(options);
        {
            auto user = UserData::Load();
            user->level = 5;
            user->isTutoBooster = true;
            user->units.clear();
            // The daily gift just taken: its popup does not open over the HUD at start.
            user->claimDailyRewardTime = Tessera::DateTime::UtcNow().Ticks();
            if (edit) edit(*user);
            user->Save();
        }
        platform::Services::SetRewardedAds(
            std::make_unique<platform::DesktopRewardedAds>(ads, platform::AdCatalog::LoadDefault(), 0.f, 0.f));
        platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(""));
        engine->SetSceneBuilder([](platform::Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
        });
        engine->BuildScene();
        for (int i = 0; i < 600 && !(ServicesManager::I() && ServicesManager::I()->ServicesInitialized()); ++i) {
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(ServicesManager::I()->ServicesInitialized());
        gm = GameManager::I();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600));
        engine->StepFrames(30);
    }

    // A press and release on the centre of an element, as a finger would.
    void Tap(platform::Component* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->gameObject()->activeInHierarchy()) << target->DebugName();
        glm::vec2 p = target->GetComponent<platform::RectTransform>()->ScreenRect().center();
        platform::Input::InjectPointerMove(p);
        platform::Input::InjectPointerDown(p);
        engine->Frame();
        platform::Input::InjectPointerUp(p);
        engine->Frame();
    }

    std::string ToastText() {
        platform::Text* t = UIManager::I()->toastText.get();
        return t && t->gameObject()->activeSelf() ? t->text : "";
    }

    int PlayerUnitsOnBoard() {
        int n = 0;
        for (Monster* m : Monster::All) n += !m->IsEnemy && m->OnBoard() ? 1 : 0;
        return n;
    }

    // The saved record's gems set to this (the prices come from the sheets the scene loads).
    static void SetGems(int64_t gems) {
        auto user = UserData::Load();
        user->AddGem(gems - user->Gem(), "Test");
        user->Save();
    }

    std::unique_ptr<platform::Engine> engine;
    GameManager* gm = nullptr;

private:
    std::filesystem::path dir_;
};
