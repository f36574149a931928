/*
 * Plays a recorded battle again in a headless engine of its own and compares its end with the
 * recorded one. PlayReplay makes a temporary data folder, builds the game scene, warms it up and
 * puts a ReplayDriver on the main canvas; then it sets the clock and runs one engine frame after
 * another. The driver restores the recorded state in its first Update, applies each action at its
 * frame and compares the trail in LateUpdate. The game's settings, session data and clock are
 * shared by the whole process, so a replay must not run beside another game or replay.
 */
#include "battle/replay/ReplayPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "battle/BattleDev.h"
#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/Grabber.h"
#include "battle/Monster.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterSkill.h"
#include "boosters/UIBoosterItem.h"
#include "foundation/DateTime.h"
#include "foundation/JsonWrapper.h"
#include "foundation/LocalData.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ui/Canvas.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopServices.h"
#include "progression/BattyReward.h"
#include "progression/BoosterPurchase.h"
#include "progression/DailyReward.h"
#include "progression/IdleReward.h"
#include "progression/NewUnitReward.h"
#include "progression/SummonPurchase.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "services/ServicesScene.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The clock the replay sets before each frame.
class ReplayClock : public IClock {
public:
    // Stays the same until PlayReplay changes it, so however often a frame asks for the time, and
    // however long it really takes, it gets the recorded reading.
    double now = 0;
    double Now() override { return now; }
};

// At most this many frames of the scene's own start-up run before the set-up.
constexpr int64_t MAX_WARM_UP_FRAMES = 30;

// The cheat panel's grants (ui/CheatPopup.cpp).
constexpr int64_t CHEAT_COIN = 1'000'000'000;
constexpr int64_t CHEAT_GEM = 1'000;

// Repeats one action through the same handlers the game uses, so costs and conditions are applied
// by the game itself. If the object it needs is absent, the action is skipped and the replay goes
// on; the difference then shows in the hashes.
void Apply(const ReplayAction& a) {
    UIManager* ui = UIManager::I();
    if (a.op == "buy") {
        if (ui) ui->OnSpawnClick(static_cast<MonsterType>(a.a));
    } else if (a.op == "buyLevel") {
        if (ui) ui->BuyUnit(static_cast<MonsterType>(a.a), a.b, *UserData::Load());
    } else if (a.op == "drop") {
        Monster* m = Monster::GetMonster(CellPos(a.a, a.b));
        if (!m || m->IsEnemy) {
            Log::Warning("Replay: no player unit on cell " + std::to_string(a.a) + "," + std::to_string(a.b) +
                         " to drop");
            return;
        }
        // Imitates a drag: the unit is put on the target cell first, and Release gets the place it
        // came from. The start has to be read before the move.
        const glm::vec3 start = m->transform().position();
        m->transform().SetPosition(Cell::ToRealPos(CellPos(a.c, a.d)));
        m->Release(start);
    } else if (a.op == "fight") {
        if (ui) ui->StartFight();
    } else if (a.op == "booster" || a.op == "boosterVideo") {
        // Buttons are matched by booster type because the recording knows no objects; the first
        // match is used and the search ends.
        for (UIBoosterItem* item : Scene::Current()->FindObjectsOfType<UIBoosterItem>()) {
            if (!item->boosterSkill || static_cast<int>(item->boosterSkill->type) != a.a) continue;
            if (a.op == "booster") item->ActiveBoosterNormal();
            else item->BuyBoosterByAds();
            return;
        }
        Log::Warning("Replay: no booster button of type " + std::to_string(a.a));
    } else if (a.op == "coinVideo") {
        if (ui) ui->ShowInGameRewardVideo();
    } else if (a.op == "newUnit") {
        NewUnitReward::Pay(a.a == 1);
    } else if (a.op == "summon") {
        SummonPurchase::Buy(static_cast<MonsterType>(a.a), a.b);
    } else if (a.op == "shopBooster") {
        if (BoosterActiveManager* boosters = BoosterActiveManager::I())
            for (const auto& skill : boosters->boosterSkills)
                if (skill && static_cast<int>(skill->type) == a.a) {
                    BoosterPurchase::BuyForGems(*skill);
                    break;
                }
    } else if (a.op == "boosterGrant") {
        BoosterPurchase::Grant(static_cast<BoosterType>(a.a));
    } else if (a.op == "idle") {
        IdleReward::Claim(a.a == 1);
    } else if (a.op == "daily") {
        DailyReward::Claim(a.a == 1, *UserData::Load());
    } else if (a.op == "batty") {
        BattyReward::PayReward();
    } else if (a.op == "cheatCoin" || a.op == "cheatGem") {
        auto user = UserData::Load();
        if (a.op == "cheatCoin") user->AddCoin(CHEAT_COIN, "Cheat");
        else user->AddGem(CHEAT_GEM, "Cheat");
        user->Save();
        // The record was changed behind the interface's back, so the coin display and buttons are
        // brought up to date.
        if (ui) ui->SetCoinAndButton();
    } else if (a.op == "cheatSpawn") {
        if (GameManager* gm = GameManager::I()) gm->SpawnMonster(static_cast<MonsterType>(a.a), *UserData::Load(), a.b);
    } else if (a.op == "cheatDelete") {
        if (GameManager* gm = GameManager::I()) gm->DeleteMonster();
    } else if (a.op == "timeScale") {
        // The recording holds thousandths, so 1500 sets a scale of 1.5.
        Time::SetTimeScale(static_cast<float>(a.a) / 1000.f);
    }
}

// Sits on the main canvas, after the canvas itself: the actions reach the game at the point
// of the frame where the canvas hands the player's clicks on.
class ReplayDriver : public Component {
public:
    // Not owned; PlayReplay's argument must live as long as the driver runs.
    const BattleReplay* replay = nullptr;
    int64_t offset = -1;   // frames since the set-up; -1 before it
    size_t next = 0;       // the next action
    // Once set, Update does nothing more and PlayReplay's frame loop stops.
    std::string error;
    std::string hashAtEnd, stateAtEnd;  // for a replay of a battle that was still running

    // The first call raises offset from -1 to 0 and does the set-up; actions of frame 0 follow in
    // the same call. From then on each engine frame adds one, which keeps offset equal to k in
    // PlayReplay's loop.
    void Update() override {
        if (!replay || !error.empty()) return;
        ++offset;
        if (offset == 0 && !SetUp()) return;
        const auto& actions = replay->actions;
        // Takes all actions of this frame in recorded order. The equality test relies on
        // ParseReplay having refused frames that go backwards.
        while (next < actions.size() && actions[next].frame == offset) {
            // The wall clock as the action saw it.
            const int64_t utc = replay->utcTicks + actions[next].utc;
            // The value is captured by copy, and the wall clock then stands still at it until the
            // next action. With utcTicks 1000 and an action's utc of 250, the game reads 1250.
            Tessera::DateTime::SetClock([utc] { return Tessera::DateTime(utc); });
            Apply(actions[next++]);
        }
        // A battle saved while it ran has no decided end to compare, so its state is taken here:
        // after this frame's actions, but before whatever else the frame still runs.
        if (!replay->ended && offset == replay->frames) {
            hashAtEnd = StateHash();
            stateAtEnd = StateText();
        }
    }
    void LateUpdate() override {
        const auto& trail = replay ? replay->trail : std::vector<std::string>{};
        // Entry 0 belongs to offset 1, so a trail of three entries covers offsets 1 to 3. After
        // the first difference nothing more is hashed, since later frames would say nothing new.
        if (firstDifference || offset < 1 || offset > static_cast<int64_t>(trail.size())) return;
        const std::string& recorded = trail[static_cast<size_t>(offset - 1)];
        // An empty entry means that no hash was kept for that frame, and it is passed over.
        if (!recorded.empty() && StateHash() != recorded) firstDifference = offset;
    }
    // 0 means that no difference was found; compared frames start at 1, so the value is free.
    int64_t firstDifference = 0;

private:
    // Puts the recorded inputs in place and only then starts the level, since InitLevel and
    // InitLevelPvp must find them as the recording did. Returns false with error set if the game
    // or the replay's JSON does not allow it.
    bool SetUp() {
        // The wall clock as the set-up saw it (each action then sets its own).
        const int64_t utc = replay->utcTicks;
        Tessera::DateTime::SetClock([utc] { return Tessera::DateTime(utc); });
        GameManager* gm = GameManager::I();
        if (!gm || !gm->startupError().empty()) {
            error = gm ? "the game cannot start: " + gm->startupError() : "the scene has no GameManager";
            return false;
        }
        // The record as the set-up found it, on the disk too (the game reloads it from there).
        auto user = UserData::Cache();
        // The shared object is overwritten in place, so code that already holds it sees the
        // recorded player. It is blanked first, so that no value from the warm-up remains where
        // the JSON has no field.
        try {
            *user = UserData{};
            Tessera::JsonWrapper::FromJsonOverwrite(replay->record, *user);
        } catch (const std::exception& e) {
            error = std::string("the replay's player record does not fit: ") + e.what();
            return false;
        }
        user->Save();
        const ReplayTime& t = replay->start;
        // Written in the middle of a frame, over the values that the warm-up left, so that the
        // set-up below already sees the recorded time.
        Time::State& now = Time::Mutable();
        now.delta = t.delta;
        now.unscaledDelta = t.unscaledDelta;
        now.time = t.time;
        now.unscaledTime = t.unscaledTime;
        now.realtime = t.realtime;
        now.fixedTime = t.fixedTime;
        now.fixedAccumulator = t.fixedAccumulator;
        now.timeScale = t.timeScale;
        now.frame = t.frame;
        now.fixedSteps = t.fixedSteps;
        // The board as the set-up found it: stand-ins, kept inactive (they never start, so they
        // draw no random number), only for the set-up to clear one a frame.
        for (const ReplayUnit& u : replay->board) {
            Monster* m = gm->SpawnMonster(static_cast<MonsterType>(u.kind), CellPos(u.x, u.y), u.level, u.enemy);
            if (!m) continue;
            // SpawnMonster takes no hit points, so the recorded ones are set afterwards.
            m->Hp = u.hp;
            m->gameObject()->SetActive(false);
            if (u.hp <= 0) Destroy(m->gameObject(), 10.f);  // the set-up drops the dead without destroying them
        }
        gm->lastBattleWon = replay->lastWon;
        // Needed just for the level start below and cleared right after it. If the JSON of a
        // versus match does not fit, the early return leaves it set, and Restore clears it.
        ReplayRecorder::forcedSeed = replay->seed;
        gm->levelIndex = replay->level;
        if (replay->mode == "pvp") {
            LeaderInfo opponent;
            auto board = LeaderboardDatas::Cache();
            try {
                *board = LeaderboardDatas{};
                Tessera::JsonWrapper::FromJsonOverwrite(replay->leaderboard, *board);
                Tessera::JsonWrapper::FromJsonOverwrite(replay->opponent, opponent);
            } catch (const std::exception& e) {
                error = std::string("the replay's leaderboard or opponent does not fit: ") + e.what();
                return false;
            }
            board->Save();
            gm->InitLevelPvp(opponent);
        } else {
            GameManager::GameMode = ::GameMode::Campaign;
            gm->InitLevel(replay->onStart);
        }
        ReplayRecorder::forcedSeed.reset();
        return true;
    }
};

// Any other name gives Normal; ParseReplay lets through just the three known ones.
AdsMode AdsModeNamed(const std::string& name) {
    return name == "unavailable" ? AdsMode::Unavailable : name == "instant" ? AdsMode::Instant : AdsMode::Normal;
}

// The settings the replay changes, put back when it is over.
struct Restore {
    bool openLevelAtStart = BattleDev::openLevelAtStart;
    bool autoFight = BattleDev::autoFight;
    bool lockMove = Grabber::lockMove;
    bool initTeam = GameManager::IsInitTeam;
    ~Restore() {
        BattleDev::openLevelAtStart = openLevelAtStart;
        BattleDev::autoFight = autoFight;
        Grabber::lockMove = lockMove;
        GameManager::IsInitTeam = initTeam;
        ReplayRecorder::forcedSeed.reset();
        Tessera::DateTime::SetClock(nullptr);
    }
};

}  // namespace

// Expects a replay that keeps ParseReplay's rules, above all a clock at least as long as frames. A
// failure is told in result.error with ran left unset; a replay that ends differently is no
// failure, only not the same.
ReplayResult PlayReplay(const BattleReplay& replay) {
    ReplayResult result;
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real folder name. The set-up saves the recorded player to disk, and this folder keeps that
    // away from the real save.
    std::string tmpl = (fs::temp_directory_path() / "squad-merge-replay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        result.error = "cannot make a data folder for the replay";
        return result;
    }
    const fs::path dir = tmpl;
    {
        // Declared before the engine, so it is destroyed after it: the settings return once the
        // engine is gone. The block also ends the engine before the data folder is deleted below.
        Restore restore;
        // Restore does not cover this path; it is put back by hand at the end of the block, so a
        // return added in between would lose it.
        const std::string savedAutoSave = ReplayRecorder::autoSavePath;
        ReplayRecorder::autoSavePath.clear();
        Tessera::LocalData::ResetSession();
        EngineOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        auto clock = std::make_unique<ReplayClock>();
        // The engine takes over the clock; this plain pointer is kept to set it and is valid while
        // the engine lives.
        ReplayClock* clk = clock.get();
        Engine engine(options, std::move(clock));
        DesktopServiceSettings services;
        services.ads = AdsModeNamed(replay.ads);
        InstallDesktopServices(services);
        BattleDev::openLevelAtStart = false;  // the driver sets the level up, at its frame
        BattleDev::autoFight = false;
        Grabber::lockMove = false;
        GameManager::IsInitTeam = false;
        engine.SetSceneBuilder([](Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
        });
        engine.BuildScene();

        // The scene's own start-up, on a clock that arrives at the set-up's reading.
        const int64_t warmUp = std::clamp<int64_t>(replay.start.frame - 1, 0, MAX_WARM_UP_FRAMES);
        for (int64_t k = 1; k <= warmUp; ++k) {
            // Spreads the readings evenly and leaves the last share for the set-up frame. With a
            // set-up at 6 seconds and 11 warm-up frames they are 0.5, 1.0 and so on up to 5.5.
            clk->now = replay.start.realtime * static_cast<double>(k) / static_cast<double>(warmUp + 1);
            engine.Frame();
        }
        Canvas* canvas = Canvas::Main();
        ReplayDriver* driver = canvas ? canvas->gameObject()->AddComponent<ReplayDriver>() : nullptr;
        if (!driver) {
            result.error = "the game scene has no main canvas";
        } else {
            driver->replay = &replay;
            // The set-up frame, then the recorded ones. Its reading is the set-up's, so the next
            // frame's delta is the recording's to the last bit.
            clk->now = replay.start.realtime;
            engine.Frame();  // the driver's Start
            // Start ran in that frame; its Update too: the set-up is done (offset 0).
            double now = replay.start.realtime;
            for (int64_t k = 1; k <= replay.frames && driver->error.empty(); ++k) {
                // The step is added frame by frame, because start plus k times step can round
                // differently. In a recorded clock, frame 1 reads entry 0.
                now = replay.step > 0 ? now + replay.step : replay.clock[static_cast<size_t>(k - 1)];
                clk->now = now;
                engine.Frame();
                // A battle decided early stops the replay at once, so its frame number is smaller
                // than the recorded one and the two ends count as different.
                if (ReplayRecorder::lastEnd().ended) break;
            }
            if (!driver->error.empty()) {
                result.error = driver->error;
            } else {
                const ReplayRecorder::End end = ReplayRecorder::lastEnd();
                result.ran = true;
                result.ended = end.ended;
                result.frames = end.ended ? end.frames : driver->offset;
                // The driver keeps a hash only when the recording was saved while running. If the
                // recording was decided but this run was not, there is none, and the state after
                // the last frame is hashed now.
                result.hash = end.ended ? end.hash : (driver->hashAtEnd.empty() ? StateHash() : driver->hashAtEnd);
                result.state = end.ended ? end.state : (driver->stateAtEnd.empty() ? StateText() : driver->stateAtEnd);
                result.firstDifference = driver->firstDifference;
                // The end alone decides; the trail does not count. It takes the same kind of end,
                // at the same frame, with the same hash.
                result.same = result.ended == replay.ended && result.frames == replay.frames &&
                              result.hash == replay.hash;
            }
        }
        Services::Reset();
        Input::Reset();
        ReplayRecorder::autoSavePath = savedAutoSave;
    }
    Tessera::LocalData::ResetSession();
    std::error_code ec;
    // An error is ignored: a folder that stays behind does not change the result.
    fs::remove_all(dir, ec);
    return result;
}

// One line for the log or console. Level indexes start at 0 and are shown from 1, so index 2 reads
// "campaign level 3: decided at frame 1200, hash ...". The first differing frame is added only
// when the ends differ.
std::string ReplayResultLine(const BattleReplay& replay, const ReplayResult& r) {
    std::string line = replay.mode == "pvp" ? std::string("versus match: ")
                                            : "campaign level " + std::to_string(replay.level + 1) + ": ";
    if (!r.ran) return line + "not played: " + r.error;
    line += r.ended ? "decided at frame " + std::to_string(r.frames) : "still running at frame " + std::to_string(r.frames);
    line += ", hash " + r.hash;
    if (r.same) return line + " (the recording's end: same)";
    line += " (the recording's end: ";
    line += replay.ended ? "decided at frame " + std::to_string(replay.frames) : "running at frame " + std::to_string(replay.frames);
    line += ", hash " + replay.hash + ": DIFFERENT)";
    if (r.firstDifference) line += "; the state first differs after frame " + std::to_string(r.firstDifference);
    return line;
}
