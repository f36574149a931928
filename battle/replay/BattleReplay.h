#pragma once
// A battle replay: everything a battle's outcome depends on, so that playing it again gives
// the same end. Inputs: the player record and the campaign level as the set-up found them
// (in a versus match also the leaderboard record, whose win streak sets the opponent's
// boosters, and the opponent),
// the random seed the set-up planted, the clock (a fixed step, or every frame's reading in a
// window), the time state at the set-up and the player's actions, each at its frame counted
// from the set-up. Outputs, for checking: the frame the battle was decided in and a hash of
// the state at that moment (StateHash).
//
// The file is JSON with a format number and the content version: a hash of the data sheets,
// levels, units, boosters and animation controllers the battle was played with, since the
// same inputs on other content are another battle. ParseReplay refuses, with one line naming
// the fault, a file that is not such JSON, a field of the wrong type or range, another format
// or content version, or a clock shorter than the frames it claims (a cut file).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One thing the player did. `op` names the handler the replay calls again:
//   "buy" a=kind                      the main buy button (UIManager::OnSpawnClick)
//   "buyLevel" a=kind b=level         the direct high-level buy (UIManager::BuyUnit)
//   "drop" a,b=from cell c,d=to cell  a dragged unit let go (Monster::Release)
//   "fight"                           the fight button (UIManager::StartFight)
//   "booster" a=booster type          a booster button's use (UIBoosterItem::ActiveBoosterNormal)
//   "boosterVideo" a=booster type     a booster button's video offer (UIBoosterItem::BuyBoosterByAds)
//   "coinVideo"                       the in-battle free-coins video (UIManager::ShowInGameRewardVideo)
//   "batty"                           the flying bat's reward paid (BattyReward::PayReward)
//   "daily" a=1 after a video         the daily gift claimed (DailyReward::Claim)
//   "idle" a=1 after a video          the idle reward claimed (IdleReward::Claim)
//   "newUnit" a=1 for the free claim  the new-unit gift paid (NewUnitReward::Pay)
//   "summon" a=kind b=level           a summon card bought for gems (SummonPurchase::Buy)
//   "shopBooster" a=booster type      a booster bought for gems (BoosterPurchase::BuyForGems)
//   "boosterGrant" a=booster type     a booster given by the shop (BoosterPurchase::Grant)
// `utc` is the wall clock then, in ticks after the set-up's: rewards that accrue with time
// read it, and the replay shows them the same time.
// and the cheat panel's (a developer's battle replays too):
//   "cheatCoin", "cheatGem"           1,000,000,000 coins / 1,000 gems added to the record
//   "cheatSpawn" a=kind b=level       a unit spawned for the player (GameManager::SpawnMonster)
//   "cheatDelete"                     GameManager::DeleteMonster
//   "timeScale" a=scale in 1/1000     the game's time scale
struct ReplayAction {
    int64_t frame = 0;
    std::string op;
    int a = 0, b = 0, c = 0, d = 0;
    int64_t utc = 0;
    bool operator==(const ReplayAction&) const = default;
};

// The engine's time as the set-up saw it (restored by the replay at the same point).
struct ReplayTime {
    double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, realtime = 0;
    double fixedTime = 0, fixedAccumulator = 0;
    float timeScale = 1.f;
    int64_t frame = 0, fixedSteps = 0;
};

// A unit the set-up found on the board (left from the battle before): the set-up clears them
// one a frame, so they decide how long it takes.
struct ReplayUnit {
    bool enemy = false;
    int kind = 0, level = 0, x = 0, y = 0;
    int64_t hp = 0;
};

struct BattleReplay {
    static constexpr int FORMAT = 1;
    std::string content;       // ContentVersion() when recorded
    std::string mode = "campaign";  // or "pvp"
    int level = 0;             // campaign level index
    bool onStart = false;      // InitLevel's argument
    uint64_t seed = 0;         // the engine generator's seed from the set-up on
    int64_t utcTicks = 0;      // the wall clock at the set-up (rewards read it); the replay's runs on from it
    std::string ads = "normal";  // the rewarded-video backend (normal, unavailable, instant)
    std::string record;        // the player record's JSON at the set-up
    std::string leaderboard;   // versus: the leaderboard record's JSON at the set-up
    std::string opponent;      // versus: the opponent (LeaderInfo) as JSON
    std::vector<ReplayUnit> board;  // the units on the board at the set-up, in registry order
    bool lastWon = false;      // the result of the battle before (GameManager::lastBattleWon)
    ReplayTime start;
    // The clock: a fixed step from start.realtime on, or (step 0) the reading of each frame.
    double step = 0;
    std::vector<double> clock;
    int64_t frames = 0;        // frames after the set-up frame that the replay runs
    bool ended = false;        // the battle was decided at `frames` (else saved while it ran)
    std::vector<ReplayAction> actions;
    std::string hash;          // StateHash() at the end, as recorded
    std::string endState;      // StateText() at the end, as recorded (for a developer's diff)
    // StateHash() after each fight frame (from frame 1 on; empty before the fight) where the
    // recording kept it: the first frame whose state differs tells where a replay went another way.
    std::vector<std::string> trail;
};

// The hash of the content the battle plays on (16 hex digits); computed once per run.
const std::string& ContentVersion();

// A hash (16 hex digits) of what a battle's outcome is: the stage and result, every unit on
// the board (side, kind, level, cell, hit points; in a fixed order) and the player record's
// coins, gems, level and booster stock. Only whole numbers go in, so builds that differ in
// the last bit of a float still agree.
std::string StateHash();
// The text StateHash hashes (for a developer comparing two ends).
std::string StateText();

std::string ReplayToJson(const BattleReplay& replay);
// Null with `error` set to one line naming what is wrong.
std::optional<BattleReplay> ParseReplay(const std::string& text, std::string& error);
// Reads and parses a file; the error names the file.
std::optional<BattleReplay> LoadReplay(const std::string& path, std::string& error);
bool SaveReplay(const BattleReplay& replay, const std::string& path, std::string& error);
