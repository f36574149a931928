#pragma once
// A headless engine with the real campaign content: data sheets, levels and unit
// templates from assets/, a unit container and a GameManager (no scene view needed).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Heroes.h"
#include "battle/Monster.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/support/GameTestFolders.h"

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dataDir_ = testsupport::PrepareGameTestFolders("battle_test");
        platform::EngineOptions options;
        options.headless = true;
        options.seed = 12345;
        options.dataDir = dataDir_.string();
        engine = std::make_unique<platform::Engine>(options);
        BattleDev::openLevelAtStart = false;
        BattleDev::autoFight = false;
        GameManager::loadRecord = nullptr;
        GameManager::saveRecord = nullptr;
        GameManager::MemoryRecord() = BattleRecord{};
        GameManager::IsInitTeam = false;
        platform::Scene& scene = engine->scene();
        container = &scene.Create("Units")->transform();
        gm = scene.Create("GameManager")->AddComponent<GameManager>();
        gm->monsterContainer = container;
        ASSERT_TRUE(gm->startupError().empty()) << gm->startupError();
        ASSERT_TRUE(gm->levelResource && gm->monsterResource);
        engine->Frame();  // the manager's first frame (it reads the saved level)
    }

    void TearDown() override {
        engine.reset();
        testsupport::RemoveTestFolder(dataDir_);
        platform::Log::SetQuiet(false);
    }

    Monster* Spawn(MonsterType type, CellPos cell, int level, bool enemy) {
        return gm->SpawnMonster(type, cell, level, enemy);
    }

    int Living(bool enemy) const {
        int n = 0;
        for (Monster* m : Monster::All)
            if (m->IsEnemy == enemy && m->Hp > 0) ++n;
        return n;
    }

    // Starts the fight and steps until one side has no living unit; false on time-out.
    bool Fight(double maxSeconds = 180.0) {
        BattleDev::StartFightNow(*gm);
        return engine->RunUntil([this] { return Living(true) == 0 || Living(false) == 0; },
                                static_cast<int>(maxSeconds * 60.0));
    }

    // Sets the level up the way the campaign does and waits until every unit is placed.
    void SetUpLevel(int levelIndex, bool onStart = true) {
        gm->levelIndex = levelIndex;
        gm->InitLevel(onStart);
        ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 600));
    }

    std::unique_ptr<platform::Engine> engine;
    platform::Transform* container = nullptr;
    GameManager* gm = nullptr;

private:
    std::filesystem::path dataDir_;
};
