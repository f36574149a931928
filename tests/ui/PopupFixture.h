#pragma once
// The game's scene (with the squad pieces) in a headless engine on a data folder of the
// test's own, for the tests of the popups that open on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "battle/GameScene.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/GameTestFolders.h"
#include "tests/support/TapUi.h"

class PopupFixture : public ::testing::Test {
protected:
    // A fresh, empty data folder named after prefix and the test; quiet log.
    void UseDataFolder(const std::string& prefix) {
        platform::Log::SetQuiet(true);
        dir = testsupport::PrepareGameTestFolders(prefix);
    }
    // A fresh run of the game on the data folder (a restart when one ran before): the engine
    // with this seed, then beforeScene (records the scene should find), then the scene built
    // and five frames stepped.
    void StartGame(uint64_t seed, const std::function<void()>& beforeScene = {}) {
        engine.reset();
        Tessera::LocalData::ResetSession();
        platform::EngineOptions options;
        options.headless = true;
        options.seed = seed;
        options.dataDir = dir.string();
        engine = std::make_unique<platform::Engine>(options);
        if (beforeScene) beforeScene();
        engine->SetSceneBuilder([](platform::Scene& scene) {
            BuildGameScene(scene);
            AddSquadPieces(scene);
        });
        engine->BuildScene();
        engine->StepFrames(5);
    }
    void TearDown() override {
        engine.reset();
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir);
    }
    void Tap(platform::Component* target) { testsupport::TapUi(*engine, target); }

    std::filesystem::path dir;
    std::unique_ptr<platform::Engine> engine;
};
