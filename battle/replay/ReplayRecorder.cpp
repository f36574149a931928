/*
 * Keeps one recording of a battle in a function-local static, which the static hooks of
 * ReplayRecorder fill. BeginBattle replaces it with a snapshot of seed, player record, board and
 * time state; Note and Tick then append actions, clock readings and state hashes, and EndBattle
 * closes it and saves it if a path is set. Action and end frames count from the set-up's frame, so
 * the snapshot has to come first: Note, Tick and EndBattle do nothing while no battle is active.
 */
#include "battle/replay/ReplayRecorder.h"

#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "foundation/DateTime.h"
#include "foundation/JsonWrapper.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"

using namespace platform;

namespace {

struct Recording {
    bool active = false;     // a battle is being recorded (set up and not decided yet)
    bool any = false;        // `replay` holds a battle
    bool windowClock = false;  // the clock readings are kept frame by frame
    BattleReplay replay;
    ReplayRecorder::End end;
};
Recording& R() {
    static Recording r;
    return r;
}

// Frames since the set-up: a battle set up at engine frame 500 gives 120 at frame 620, and 0
// during the set-up's own frame.
int64_t FrameOffset() { return Time::frameCount() - R().replay.start.frame; }

class ReplayTicker : public Component {
public:
    void LateUpdate() override { ReplayRecorder::Tick(); }
};

}  // namespace

void ReplayRecorder::BeginBattle(int levelIndex, bool onStart) {
    Recording& r = R();
    // The fresh seed comes out of the engine generator itself, so it has to be drawn before
    // SetSeed restarts that generator.
    const uint64_t seed = forcedSeed ? *forcedSeed : Random::Engine().NextU64();
    Random::SetSeed(seed);
    // Drops the previous battle together with its end, so lastEnd() reports nothing decided until
    // this battle is.
    r = Recording{};
    r.active = r.any = true;
    BattleReplay& b = r.replay;
    b.content = ContentVersion();
    b.level = levelIndex;
    b.onStart = onStart;
    b.seed = seed;
    b.utcTicks = Tessera::DateTime::UtcNow().Ticks();
    b.ads = adsMode;
    b.record = Tessera::JsonWrapper::ToJson(*UserData::Cache());
    for (const Monster* m : Monster::All) {
        const CellPos c = m->XZCellPos();
        b.board.push_back({m->IsEnemy, static_cast<int>(m->Type()), m->Level, c.x, c.y, m->Hp});
    }
    if (GameManager* gm = GameManager::I()) b.lastWon = gm->lastBattleWon;
    const Time::State& t = Time::Mutable();
    b.start = {t.delta, t.unscaledDelta, t.time, t.unscaledTime, t.realtime, t.fixedTime, t.fixedAccumulator,
               t.timeScale, t.frame, t.fixedSteps};
    Engine* engine = Engine::Current();
    SteppedClock* stepped = engine ? engine->steppedClock() : nullptr;
    // A stepped clock is described by its step alone. Any other clock, or no engine at all, needs
    // a reading per frame, and the step is then stored as 0.
    r.windowClock = !stepped;
    b.step = stepped ? stepped->step() : 0.0;
}

void ReplayRecorder::BeginPvpBattle(int levelIndex, const LeaderInfo& opponent) {
    // The common set-up must run first: it replaces the whole recording and would wipe the versus
    // fields set below.
    BeginBattle(levelIndex, false);
    BattleReplay& b = R().replay;
    b.mode = "pvp";
    b.leaderboard = Tessera::JsonWrapper::ToJson(*LeaderboardDatas::Cache());
    b.opponent = Tessera::JsonWrapper::ToJson(opponent);
}

void ReplayRecorder::Note(const char* op, int a, int b, int c, int d) {
    Recording& r = R();
    if (!r.active) return;
    r.replay.actions.push_back({FrameOffset(), op, a, b, c, d, Tessera::DateTime::UtcNow().Ticks() - r.replay.utcTicks});
}

void ReplayRecorder::Tick() {
    Recording& r = R();
    // The set-up's own frame gets no entry, so with one tick a frame the first clock reading and
    // the first trail entry belong to frame 1.
    if (!r.active || FrameOffset() <= 0) return;
    if (r.windowClock) r.replay.clock.push_back(Time::realtimeAsDouble());
    // Only fight frames: before the fight a dragged unit follows the pointer, which a replay
    // (that drops it at once) does not show; what the drags did is on the board at the start.
    GameManager* gm = GameManager::I();
    // Frames outside the fight still add an entry, which keeps trail positions in step with frame
    // numbers.
    r.replay.trail.push_back(gm && gm->Stage == GameStage::Fight ? StateHash() : std::string());
}

void ReplayRecorder::EndBattle() {
    Recording& r = R();
    // A second call for the same battle stops here, so the first decision's frame and hash stand.
    if (!r.active) return;
    r.active = false;
    r.replay.frames = FrameOffset();
    r.replay.ended = true;
    r.replay.hash = StateHash();
    r.replay.endState = StateText();
    r.end = {true, r.replay.frames, r.replay.hash, r.replay.endState};
    // A window's ticker may not have run yet in this frame: its reading is the frame's own.
    if (r.windowClock && static_cast<int64_t>(r.replay.clock.size()) < r.replay.frames)
        r.replay.clock.push_back(Time::realtimeAsDouble());
    if (!autoSavePath.empty()) {
        std::string error;
        if (SaveReplay(r.replay, autoSavePath, error)) Log::Info("Replay of the battle written to " + autoSavePath);
        else Log::Error("Replay: " + error);
    }
}

std::optional<BattleReplay> ReplayRecorder::Current() {
    Recording& r = R();
    if (!r.any) return std::nullopt;
    // An undecided battle is completed on this copy only. Adding the missing clock reading to the
    // live recording would give the frame two readings once Tick runs.
    BattleReplay b = r.replay;
    if (r.active) {
        b.frames = FrameOffset();
        b.ended = false;
        b.hash = StateHash();
        b.endState = StateText();
        if (r.windowClock && static_cast<int64_t>(b.clock.size()) < b.frames) b.clock.push_back(Time::realtimeAsDouble());
    }
    return b;
}

ReplayRecorder::End ReplayRecorder::lastEnd() { return R().end; }

void ReplayRecorder::Reset() {
    R() = Recording{};
    forcedSeed.reset();
    autoSavePath.clear();
    adsMode = "normal";
}

void AddReplayTicker() {
    GameObject* o = CreateObject("ReplayTicker");
    o->AddComponent<ReplayTicker>();
    DontDestroyOnLoad(o);
}
