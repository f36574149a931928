// Battle replays: the recorded battles end as recorded (in every build), a battle played on a
// window's uneven clock replays to the same end, and a bad replay file is named in one line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Grabber.h"
#include "battle/Monster.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayPlayer.h"
#include "battle/replay/ReplayRecorder.h"
#include "battle/view/UnitPose.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Canvas.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopServices.h"
#include "services/ServicesScene.h"
#include "tests/support/GameTestFolders.h"

namespace {

const std::string REPLAYS = std::string(SOURCE_DIR) + "/tests/battle/replays/";

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dir_ = testsupport::PrepareGameTestFolders("replay");
        ReplayRecorder::Reset();
    }
    void TearDown() override {
        ReplayRecorder::Reset();
        GameManager::loadRecord = nullptr;
        GameManager::saveRecord = nullptr;
        BattleDev::openLevelAtStart = false;  // the default: the game opens on the campaign map
        Tessera::LocalData::ResetSession();
        testsupport::RemoveTestFolder(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(ReplayTest, RecordedBattlesEndAsRecorded) {
    struct Case {
        const char* file;
        int level;             // campaign level index
        const char* mustHold;  // an action the battle is there for ("" for none)
    };
    const Case cases[] = {
        {"campaign_level3", 2, "booster"},  // the booster tutorial's lightning strike, time frozen meanwhile
        {"boss_level5", 4, ""},             // every fifth level is a boss
        {"campaign_level6", 5, "drop"},
        // A versus match past the first three wins, so the opponent casts boosters (a heal).
        {"pvp_opponent_boosters", 11, "fight"},  // where the twelve campaign battles before it got to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        std::optional<BattleReplay> replay = LoadReplay(REPLAYS + c.file + ".json", error);
        ASSERT_TRUE(replay) << error << "\nAfter a change of the content or of how fights go, record the replays "
                                        "again: bash scripts/record-replays.sh";
        EXPECT_EQ(replay->level, c.level);
        if (replay->mode == "pvp") {
            EXPECT_EQ(nlohmann::json::parse(replay->leaderboard).at("firstThreeWinCount"), 0);
        }
        EXPECT_TRUE(replay->ended);
        if (*c.mustHold) {
            EXPECT_TRUE(std::any_of(replay->actions.begin(), replay->actions.end(),
                                    [&](const ReplayAction& a) { return a.op == c.mustHold; }));
        }
        const ReplayResult r = PlayReplay(*replay);
        ASSERT_TRUE(r.ran) << r.error;
        EXPECT_TRUE(r.same) << ReplayResultLine(*replay, r)
                            << "\nA change altered this fight; if it was meant to: bash scripts/record-replays.sh";
        EXPECT_EQ(r.hash, replay->hash);
        EXPECT_EQ(r.frames, replay->frames);
        EXPECT_EQ(r.firstDifference, 0);
    }
}

// A window's clock: every frame a little longer or shorter than the last.
class UnevenClock : public platform::IClock {
public:
    double now = 0;
    double Now() override { return now; }
};

// Plays one battle through the handlers the buttons call, from inside the frame, as a player
// in a window would: a set-up, purchases, a merge, the fight.
class ScriptedPlayer : public platform::Component {
public:
    int frame = 0;
    void Update() override {
        GameManager* gm = GameManager::I();
        UIManager* ui = UIManager::I();
        ++frame;
        if (frame == 3) {
            gm->levelIndex = 1;
            gm->InitLevel(false);
        }
        if (frame < 4 || gm->IsSettingUp() || gm->Stage != GameStage::Prepare) return;
        if (bought < 3) {
            ui->OnSpawnClick(bought == 1 ? MonsterType::Ranged : MonsterType::Melee);
            ++bought;
        } else if (!merged) {
            merged = true;
            Monster* first = nullptr;
            for (Monster* m : Monster::All)
                if (!m->IsEnemy && m->Type() == MonsterType::Melee && m->Level == 0) {
                    if (!first) {
                        first = m;
                        continue;
                    }
                    const glm::vec3 start = m->transform().position();
                    m->transform().SetPosition(first->transform().position());
                    m->Release(start);
                    break;
                }
        } else if (frame % 7 == 0) {
            ui->StartFight();
        }
    }
    int bought = 0;
    bool merged = false;
};

// A battle in a window: an uneven clock, and the units posed as where they are drawn (a
// replay plays headless, where nobody draws them).
TEST_F(ReplayTest, ABattleInAWindowReplaysHeadlessToTheSameEnd) {
    std::optional<BattleReplay> recorded;
    {
        unitview::UnitPoser::poseWithoutRenderer = true;
        Tessera::LocalData::ResetSession();
        platform::EngineOptions options;
        options.seed = 99;
        options.dataDir = dir_.string();
        auto clock = std::make_unique<UnevenClock>();
        UnevenClock* clk = clock.get();
        platform::Engine engine(options, std::move(clock));
        platform::DesktopServiceSettings services;
        services.ads = platform::AdsMode::Instant;
        platform::InstallDesktopServices(services);
        ReplayRecorder::adsMode = "instant";
        BattleDev::openLevelAtStart = false;
        engine.SetSceneBuilder([](platform::Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
        });
        engine.BuildScene();
        AddReplayTicker();
        platform::Canvas::Main()->gameObject()->AddComponent<ScriptedPlayer>();
        for (int k = 1; k < 6000 && !ReplayRecorder::lastEnd().ended; ++k) {
            clk->now += (1.0 / 60.0) * (0.6 + 0.8 * std::fabs(std::sin(k * 0.7)));
            engine.Frame();
        }
        recorded = ReplayRecorder::Current();
        platform::Services::Reset();
        unitview::UnitPoser::poseWithoutRenderer = false;
    }
    ASSERT_TRUE(recorded);
    ASSERT_TRUE(recorded->ended) << "the scripted battle was decided";
    EXPECT_EQ(recorded->step, 0.0) << "a clock that is not a fixed step is kept frame by frame";
    EXPECT_EQ(static_cast<int64_t>(recorded->clock.size()), recorded->frames);
    EXPECT_GE(recorded->actions.size(), 5u);

    // Through the file form, as a replay reaches a developer.
    std::string error;
    std::optional<BattleReplay> replay = ParseReplay(ReplayToJson(*recorded), error);
    ASSERT_TRUE(replay) << error;
    const ReplayResult r = PlayReplay(*replay);
    ASSERT_TRUE(r.ran) << r.error;
    EXPECT_TRUE(r.same) << ReplayResultLine(*replay, r);
    EXPECT_EQ(r.hash, recorded->hash);

    // Without the fight button the battle is never decided: not the recording's end.
    BattleReplay noFight = *replay;
    std::erase_if(noFight.actions, [](const ReplayAction& a) { return a.op == "fight"; });
    const ReplayResult other = PlayReplay(noFight);
    ASSERT_TRUE(other.ran) << other.error;
    EXPECT_FALSE(other.ended);
    EXPECT_FALSE(other.same);
    EXPECT_NE(ReplayResultLine(noFight, other).find("DIFFERENT"), std::string::npos);
}

TEST_F(ReplayTest, ABadFileIsNamedInOneLine) {
    const std::string good = platform::Files::ReadAll(REPLAYS + "boss_level5.json").value_or("");
    ASSERT_FALSE(good.empty());
    auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"not JSON", "hello, replay", "damaged (not JSON"},
        {"empty", "", "truncated"},
        {"cut in half", good.substr(0, good.size() / 2), "truncated"},
        {"not an object", "[1,2]", "not a JSON object"},
        {"other content", edited([](auto& j) { j["content"] = "0000000000000000"; }), "another content version"},
        {"other format", edited([](auto& j) { j["format"] = 2; }), "format 2"},
        {"frames not a number", edited([](auto& j) { j["frames"] = "many"; }), "\"frames\" is not a whole number"},
        {"clock cut short", edited([](auto& j) {
             j.erase("step");
             j["clock"] = {0.5, 0.6};
         }),
         "the clock has 2 of"},
        {"action after the end", edited([](auto& j) { j["actions"][0]["frame"] = 1 << 30; }), "out of range"},
        {"unknown action", edited([](auto& j) { j["actions"][0]["op"] = "win"; }), "unknown action \"win\""},
        {"no seed", edited([](auto& j) { j.erase("seed"); }), "no \"seed\""},
        {"negative seed", edited([](auto& j) { j["seed"] = -4; }), "\"seed\""},
        {"bad board unit", edited([](auto& j) { j["board"] = {{0, 7, 0, 0, 0, 1}}; }), "\"board\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

}  // namespace
