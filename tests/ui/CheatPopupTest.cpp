// The developer cheat panel in the playable scene: gone in the game as shipped, and in a
// developer launch its operations on the player record, the board and the game's speed.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Grabber.h"
#include "battle/hud/BattleHud.h"
#include "battle/replay/ReplayRecorder.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/DevOverlay.h"
#include "platform/media/ui/Canvas.h"
#include "progression/UserData.h"
#include "tests/support/GameTestFolders.h"
#include "ui/CheatPopup.h"

namespace {

// Drives the cheat panel inside a real engine running the playable scene. A test first stores a
// player record and builds the scene through Start, then calls the panel's methods or holds
// Escape, steps frames, and compares the running game with the record read back from disk. The
// panel, the recorder and the game manager keep static state that outlives a scene, so the
// teardown puts it back for the next test.
class CheatPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dir_ = testsupport::PrepareGameTestFolders("cheat_popup");
        Tessera::LocalData::ResetSession();
        platform::EngineOptions options;
        options.seed = 7;
        options.dataDir = dir_.string();
        engine_ = std::make_unique<platform::Engine>(options);
        BattleDev::openLevelAtStart = false;
        BattleDev::autoFight = false;
        Grabber::lockMove = false;
        // Only hands over the builder. Start runs it later, after the record and the developer
        // flag that the scene depends on have been set.
        engine_->SetSceneBuilder(BuildPlayableGameScene);
    }
    void TearDown() override {
        platform::Input::Reset();
        // The engine goes early so that the scene is gone before the statics are cleared and its
        // data folder is removed.
        engine_.reset();
        CheatPopup::keepInScene = false;
        CheatPopup::replayFolder.clear();
        ReplayRecorder::Reset();
        platform::DevOverlay::SetVisible(false);
        platform::Time::SetTimeScale(1.f);
        GameManager::loadRecord = nullptr;
        GameManager::saveRecord = nullptr;
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir_);
    }
    // savedLevel counts from zero while the panel's label counts from one, so 2 is shown as "3".
    // The record and keepInScene must both be in place before BuildScene, because the scene takes
    // its level and its panel from them.
    void Start(bool developer, int savedLevel = 0) {
        auto user = UserData::Load();
        user->level = savedLevel;
        user->Save();
        CheatPopup::keepInScene = developer;
        engine_->BuildScene();
        engine_->StepFrames(2);
    }
    // The record as the next run of the game reads it from the disk.
    static std::shared_ptr<UserData> Stored() {
        // Dropping the session first forces a read from disk; otherwise the record still held in
        // memory could hide a missing save.
        Tessera::LocalData::ResetSession();
        return UserData::Load();
    }
    // The extra frame after the key up lets the game see the release, so that a later hold counts
    // as a new press.
    void HoldEscape(int frames) {
        platform::Input::InjectKeyDown(platform::KeyCode::Escape);
        engine_->StepFrames(frames);
        platform::Input::InjectKeyUp(platform::KeyCode::Escape);
        engine_->Frame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
};

TEST_F(CheatPopupTest, TheShippedGameHasNoPanelWhateverKeyIsPressed) {
    Start(false);
    HoldEscape(10);
    EXPECT_EQ(platform::FindObjectOfType<CheatPopup>(true), nullptr);
    EXPECT_FALSE(platform::DevOverlay::visible());
    engine_->ReloadScene();
    engine_->StepFrames(2);
    HoldEscape(3);
    EXPECT_EQ(platform::FindObjectOfType<CheatPopup>(true), nullptr) << "not after a scene reload either";
}

TEST_F(CheatPopupTest, ALevelChangeIsSavedAtOnceButAppliedOnlyByDone) {
    Start(true, 2);
    CheatPopup* cheats = platform::FindObjectOfType<CheatPopup>();
    ASSERT_NE(cheats, nullptr);
    ASSERT_TRUE(cheats->cheatPopup);
    EXPECT_TRUE(cheats->cheatPopup->activeSelf()) << "shown for a moment at the start";
    engine_->StepSeconds(0.6);
    EXPECT_FALSE(cheats->cheatPopup->activeSelf());
    EXPECT_EQ(cheats->levelText, "3");

    HoldEscape(2);
    EXPECT_TRUE(cheats->cheatPopup->activeSelf());
    EXPECT_TRUE(platform::DevOverlay::visible());

    // From the stored 2 these steps go to 3, 4 and back to 3, so the label reads "4" and the disk
    // holds 3.
    cheats->IncLevel();
    cheats->IncLevel();
    cheats->DecLevel();
    EXPECT_EQ(cheats->levelText, "4");
    EXPECT_TRUE(cheats->needReload);
    engine_->StepFrames(5);
    EXPECT_EQ(GameManager::I()->levelIndex, 2) << "the running scene keeps its level";
    EXPECT_EQ(Stored()->level, 3);

    // needReload is set by now, so Done reloads the scene. The old panel's pointer is compared
    // afterwards but must not be followed, since the reload builds a new panel.
    cheats->Done();
    engine_->StepFrames(3);
    ASSERT_NE(GameManager::I(), nullptr);
    EXPECT_EQ(GameManager::I()->levelIndex, 3) << "the reloaded scene starts on the changed record";
    CheatPopup* after = platform::FindObjectOfType<CheatPopup>(true);
    ASSERT_NE(after, nullptr) << "a developer scene holds the panel again";
    EXPECT_NE(after, cheats);
    engine_->StepSeconds(0.6);
    EXPECT_EQ(after->levelText, "4");

    // Without a change Done only closes the panel; the level never goes below the first.
    HoldEscape(2);
    after->Done();
    EXPECT_FALSE(after->cheatPopup->activeSelf());
    // The stored level is 3, so three of the five steps reach 0 and the last two must leave it
    // there.
    for (int i = 0; i < 5; ++i) after->DecLevel();
    EXPECT_EQ(Stored()->level, 0);
    EXPECT_EQ(after->levelText, "1");
}

TEST_F(CheatPopupTest, GrantsSpawnsDeletesHidesAndChangesSpeed) {
    Start(true);
    CheatPopup* cheats = platform::FindObjectOfType<CheatPopup>();
    ASSERT_NE(cheats, nullptr);
    GameManager* gm = GameManager::I();
    gm->levelIndex = 1;  // past the first level's tutorial
    gm->InitLevel(true);
    ASSERT_TRUE(engine_->RunUntil([gm] { return !gm->IsSettingUp(); }, 600));
    const int64_t coin = UserData::Cache()->Coin(), gem = UserData::Cache()->Gem();

    cheats->Add1BCoin();
    cheats->Add1KGem();
    EXPECT_EQ(Stored()->Coin(), coin + 1'000'000'000);
    EXPECT_EQ(Stored()->Gem(), gem + 1'000);

    const size_t units = UserData::Cache()->units.size();
    // Empty, not a number, a number with a tail, negative and too high: a text must be valid as a
    // whole, so "2x" does not pass as 2.
    for (const char* text : {"", "two", "2x", "-1", "99"}) {
        cheats->unitLevel = text;
        cheats->BuyMelee();
        EXPECT_EQ(Stored()->units.size(), units) << "'" << text << "' spawns nothing";
    }
    cheats->unitLevel = "2";
    cheats->BuyRanged();
    auto stored = Stored();
    // An assert rather than an expectation, since back() on an empty list would be undefined.
    ASSERT_EQ(stored->units.size(), units + 1);
    EXPECT_EQ(stored->units.back().type, MonsterType::Ranged);
    EXPECT_EQ(stored->units.back().level, 2);
    cheats->DeleteUnit();
    engine_->Frame();
    EXPECT_EQ(Stored()->units.size(), units);

    platform::GameObject* ui = platform::Canvas::Main()->gameObject();
    cheats->ShowHideUI();
    EXPECT_FALSE(ui->activeSelf());
    cheats->ShowHideUI();
    EXPECT_TRUE(ui->activeSelf());

    cheats->ChangeTimeScale(2.5f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 2.5f);

    // The battle so far, cheats included, saved as a replay that plays to the same moment.
    cheats->replayFolder = (dir_ / "replays").string();
    cheats->SaveReplay();
    std::string error;
    std::optional<BattleReplay> replay = LoadReplay(cheats->lastReplay, error);
    ASSERT_TRUE(replay) << cheats->lastReplay << ": " << error;
    EXPECT_FALSE(replay->ended);
    std::vector<std::string> ops;
    for (const ReplayAction& a : replay->actions) ops.push_back(a.op);
    // The five refused purchases and the two UI toggles leave no action behind, so the list holds
    // the successful cheats in the order they were called.
    EXPECT_EQ(ops, (std::vector<std::string>{"cheatCoin", "cheatGem", "cheatSpawn", "cheatDelete", "timeScale"}));
    // The replay keeps the speed in thousandths: 2.5 becomes 2500.
    EXPECT_EQ(replay->actions.back().a, 2500);
}

TEST_F(CheatPopupTest, SaveReplayBeforeAnyBattleSaysSo) {
    ReplayRecorder::Reset();
    Start(true);
    CheatPopup* cheats = platform::FindObjectOfType<CheatPopup>();
    ASSERT_NE(cheats, nullptr);
    cheats->replayFolder = (dir_ / "replays").string();
    cheats->SaveReplay();
    // With nothing to save, lastReplay carries this message in place of a path, and the folder is
    // not created.
    EXPECT_EQ(cheats->lastReplay, "no battle yet");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "replays"));
}

}  // namespace
