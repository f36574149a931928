// The battle's decision: once, at the first death that leaves a side without a living unit,
// paid and saved at once, with the feedback and the end screen later in game time.
#include "tests/battle/BattleFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/LocalData.h"
#include "platform/media/Audio.h"
#include "ui/BossPopup.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "progression/UserData.h"
#include "services/ServicesManager.h"

namespace {

// Decides battles by killing chosen units and checks the stage, the payment, the saved record, the
// feedback and the end screen. Each test spawns units or sets up a level, sets the stage to Fight
// and calls Kill, which runs the decision before it returns. The delayed effects are then reached
// by stepping game time. Stored() reads the record back from disk, while UserData::Cache() shows
// the one in memory. The end-screen hook is static and captures the fixture, so TearDown clears it
// before the fixture goes away.
class BattleEndTest : public BattleFixture {
protected:
    void SetUp() override {
        // Comes before the base set-up, whose first manager frame already reads the saved level; a
        // record held from an earlier test must not reach it.
        Tessera::LocalData::ResetSession();
        BattleFixture::SetUp();
        endScreens = 0;
        GameManager::showPopupEndGame = [this](bool win) {
            ++endScreens;
            endScreenWin = win;
        };
        auto user = UserData::Load();
        user->level = gm->levelIndex;
        user->Save();
    }
    void TearDown() override {
        GameManager::showPopupEndGame = nullptr;
        BattleFixture::TearDown();
        Tessera::LocalData::ResetSession();
    }
    // The damage equals the unit's remaining Hp, so one hit is enough. The value is cut to a
    // 32-bit integer, so Hp has to be a whole number within that range.
    static void Kill(Monster* m) { m->TakeDamage(static_cast<int32_t>(m->Hp)); }
    // The record as a new run of the game reads it from the disk.
    static std::shared_ptr<UserData> Stored() {
        // Dropping the session makes Load go to the disk; otherwise the check could pass on a
        // record that was never written.
        Tessera::LocalData::ResetSession();
        return UserData::Load();
    }

    int endScreens = 0;
    bool endScreenWin = false;
};

TEST_F(BattleEndTest, WinPaysAndSavesAtOnceThenFeedbackAfterOneSecondAndEndScreenAfterTwoAndAHalf) {
    Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Spawn(MonsterType::Ranged, {1, 0}, 0, false);
    Monster* e = Spawn(MonsterType::Melee, {0, 4}, 0, true);
    (void)a;
    // Taken before the kill, so the expected amount belongs to the record as it stood during the
    // fight.
    const int64_t reward = UserData::Cache()->GetReward(true);
    // The vibration and sound counters are running totals, so the test compares them with their
    // values before the fight.
    const int vibrations = platform::Handheld::vibrateCount();
    const int sounds = platform::SoundManager::oneShotCount();
    gm->Stage = GameStage::Fight;
    Kill(e);
    EXPECT_EQ(gm->Stage, GameStage::End);
    EXPECT_TRUE(gm->lastBattleWon);
    EXPECT_FALSE(gm->lastSaveFailed);
    auto stored = Stored();
    EXPECT_EQ(stored->Coin(), reward);
    EXPECT_EQ(stored->Gem(), 1);

    // The steps close in on each delay from both sides: 0.95 s and 1.05 s around the feedback, 2.4
    // s and 2.55 s around the end screen.
    engine->StepSeconds(0.95);
    EXPECT_EQ(platform::Handheld::vibrateCount(), vibrations);
    engine->StepSeconds(0.1);
    EXPECT_EQ(platform::Handheld::vibrateCount(), vibrations + 1);
    EXPECT_EQ(platform::SoundManager::oneShotCount(), sounds + 1);
    engine->StepSeconds(1.35);  // 2.4 s after the decision
    EXPECT_EQ(endScreens, 0);
    engine->StepSeconds(0.15);
    EXPECT_EQ(endScreens, 1);
    EXPECT_TRUE(endScreenWin);
}

TEST_F(BattleEndTest, LossPaysTheRewardWithoutAGemAndFeedbackComesAfterOnePointTwoSeconds) {
    Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Spawn(MonsterType::Melee, {0, 4}, 0, true);
    const int vibrations = platform::Handheld::vibrateCount();
    gm->Stage = GameStage::Fight;
    Kill(a);
    EXPECT_FALSE(gm->lastBattleWon);
    auto stored = Stored();
    // The expected amount can come from the stored record itself, because a loss keeps the player
    // on the same level.
    EXPECT_EQ(stored->Coin(), stored->GetReward(false));
    EXPECT_EQ(stored->Gem(), 0);
    // Checks at 1.15 s and 1.25 s enclose the feedback delay; the last step reaches 2.65 s, when
    // the end screen must be up.
    engine->StepSeconds(1.15);
    EXPECT_EQ(platform::Handheld::vibrateCount(), vibrations);
    engine->StepSeconds(0.1);
    EXPECT_EQ(platform::Handheld::vibrateCount(), vibrations + 1);
    engine->StepSeconds(1.4);
    EXPECT_EQ(endScreens, 1);
    EXPECT_FALSE(endScreenWin);
}

TEST_F(BattleEndTest, DeathsAfterTheDecisionChangeNothing) {
    // The last enemy and the last player unit fall in the same frame (a projectile still in
    // flight lands after the decision): the first death decides, the second changes nothing.
    Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* e = Spawn(MonsterType::Melee, {0, 4}, 0, true);
    gm->Stage = GameStage::Fight;
    Kill(e);
    // Read after the deciding death, so it already includes the win's payment. Any change from
    // here on would come from the later deaths.
    const int64_t coins = UserData::Cache()->Coin();
    Kill(a);
    Kill(a);  // a fallen unit hit again
    EXPECT_TRUE(gm->lastBattleWon);
    EXPECT_EQ(Stored()->Coin(), coins);
    EXPECT_EQ(Stored()->Gem(), 1);
    // Longer than the 2.5 s delay, so a second decision would have shown a second end screen by
    // now.
    engine->StepSeconds(3.0);
    EXPECT_EQ(endScreens, 1);
}

TEST_F(BattleEndTest, NoLivingUnitOnEitherSideIsALoss) {
    Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* e = Spawn(MonsterType::Melee, {0, 4}, 0, true);
    gm->Stage = GameStage::Fight;
    // Setting Hp directly skips TakeDamage, so no death is reported for this unit. When the enemy
    // falls, both sides are empty and the tie goes against the player, unlike the test above,
    // where the player's unit still lived at the decision.
    a->Hp = 0;  // fell in the same hit exchange, its death not yet handled
    Kill(e);
    EXPECT_EQ(gm->Stage, GameStage::End);
    EXPECT_FALSE(gm->lastBattleWon);
    EXPECT_EQ(Stored()->Gem(), 0);
}

TEST_F(BattleEndTest, BossWinPaysTheBossRewardAndABossLossDoesNot) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        SetUpLevel(4);  // level 5: the first boss
        ASSERT_TRUE(gm->IsBossLevel);
        auto user = UserData::Load();
        // AddCoin takes a signed change, so this brings the balance to 0 and the stored coins
        // afterwards equal this battle's payment alone.
        user->AddCoin(-user->Coin(), "Test");
        user->level = 4;
        user->Save();
        const int64_t expected = user->GetReward(win) + (win ? BossPopup::GetBossReward() : 0);
        gm->Stage = GameStage::Fight;
        std::vector<Monster*> side;
        // A win needs the enemies dead and a loss the player's units, so comparing IsEnemy with
        // win picks the side to kill. The units are collected first, so that no kill happens while
        // Monster::All is being walked.
        for (Monster* m : Monster::All)
            if (m->IsEnemy == win) side.push_back(m);
        ASSERT_FALSE(side.empty());
        for (Monster* m : side) Kill(m);
        EXPECT_EQ(gm->lastBattleWon, win);
        EXPECT_EQ(Stored()->Coin(), expected);
        // Lets the delayed feedback and end screen of this round run out before the next level is
        // set up.
        engine->StepSeconds(3.0);
    }
    // Half the win reward with the fraction cut off: 1465 would give 732.
    EXPECT_EQ(BossPopup::GetBossReward(), static_cast<int64_t>(static_cast<float>(UserData::Cache()->GetReward(true)) * 0.5f));
}

// Records what the game reports to analytics.
class RecordingAnalytics : public platform::IAnalytics {
public:
    std::vector<std::pair<std::string, platform::AnalyticsParameters>> events;
    void LogEvent(const std::string& name, const platform::AnalyticsParameters& p) override { events.emplace_back(name, p); }
    void SetUserProperty(const std::string&, const std::string&) override {}
};

TEST_F(BattleEndTest, WinAndLoseEventsAreReportedFromLevelThreeOn) {
    ServicesManager::ResetForTests();
    auto owned = std::make_unique<RecordingAnalytics>();
    // Services takes ownership below; this plain pointer is valid only until the services are
    // reset.
    RecordingAnalytics* analytics = owned.get();
    platform::Services::SetAnalytics(std::move(owned));
    platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>("", platform::HttpOptions{}));
    auto* services = engine->scene().Create("ServicesManager")->AddComponent<ServicesManager>();
    // Initialization gets real time as well as frames. The wait ends after 600 frames, at least
    // 1.2 s of sleeping, and the assertion below then reports the failure.
    for (int i = 0; i < 600 && !services->ServicesInitialized(); ++i) {
        engine->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(services->ServicesInitialized());
    // Indices count from 0: 0 and 1 are levels 1 and 2, which report nothing, while 2 and 5 are
    // levels 3 and 6.
    const struct {
        int levelIndex;
        bool win;
        const char* event;  // null: none
    } cases[] = {{0, true, nullptr}, {1, false, nullptr}, {2, true, "win"}, {5, false, "lose"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        // Walks a copy of the list, because destroying units can change Monster::All. The frame
        // that follows lets the destruction take effect before new units are spawned.
        for (Monster* m : std::vector<Monster*>(Monster::All)) platform::Destroy(m->gameObject());
        engine->Frame();
        analytics->events.clear();
        gm->levelIndex = c.levelIndex;
        gm->Stage = GameStage::Fight;
        Monster* a = Spawn(MonsterType::Melee, {0, 2}, 0, false);
        Monster* e = Spawn(MonsterType::Melee, {0, 4}, 0, true);
        Kill(c.win ? e : a);
        engine->StepFrames(3);  // the queue sends one event per frame
        std::vector<std::pair<std::string, platform::AnalyticsParameters>> battle;
        // Other events may pass through the same queue, so only the battle results are kept.
        for (auto& ev : analytics->events)
            if (ev.first == "win" || ev.first == "lose") battle.push_back(ev);
        if (!c.event) {
            EXPECT_TRUE(battle.empty());
            continue;
        }
        ASSERT_EQ(battle.size(), 1u);
        EXPECT_EQ(battle[0].first, c.event);
        const platform::AnalyticsParameters expected = {{"level", c.levelIndex + 1}, {"adsCount", 0}};
        EXPECT_EQ(battle[0].second, expected);
    }
    // The engine goes first, so no component of its scene is still alive when the services are
    // taken away.
    engine.reset();
    platform::Services::Reset();
    ServicesManager::ResetForTests();
}

TEST_F(BattleEndTest, ARecordThatCannotBeSavedIsToldAndNotReportedAsSaved) {
    // A folder where the record file should be: the save cannot replace it.
    const std::string path = Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<UserData>());
    std::filesystem::remove_all(path);
    // The entry inside matters: a plain delete removes an empty folder but not a filled one.
    std::filesystem::create_directories(path + "/blocked");
    Spawn(MonsterType::Melee, {0, 2}, 0, false);
    Monster* e = Spawn(MonsterType::Melee, {0, 4}, 0, true);
    gm->Stage = GameStage::Fight;
    platform::LogCapture log;
    Kill(e);
    EXPECT_TRUE(gm->lastSaveFailed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The battle's rewards could not be saved"));
    // The rewards stay in memory for the next save.
    EXPECT_EQ(UserData::Cache()->Gem(), 1);
    // Clears the blocked path, so that a record file can be written there again.
    std::filesystem::remove_all(path);
}

}  // namespace
