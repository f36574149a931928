#pragma once
// The scene singleton that owns the battle: the campaign levels and unit templates,
// the board's objects, the current level, the match stage and the game mode. It
// loads and checks the game data when the scene starts, sets a campaign level up
// (the level's enemies or its boss on the opponent's half, the saved squad on the
// player's half) and advances and repeats levels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Effects.h"
#include "battle/GameTypes.h"
#include "battle/LevelResource.h"
#include "battle/MonsterIngameData.h"
#include "battle/MonsterResource.h"
#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/media/Color.h"

namespace platform {
class MeshRenderer;
class SpriteRenderer;
}  // namespace platform
class Monster;
class UserData;
struct LeaderInfo;

// The part of the player record the battle reads and writes: the campaign level,
// the coin balance and the saved squad, through the hooks GameManager::loadRecord /
// saveRecord. UsePlayerRecordForBattle() (PlayerSquad.h) points them at UserData;
// without hooks the battle keeps the record in memory (tests, tools).
struct BattleRecord {
    int level = 0;
    int64_t coin = 0;
    std::vector<MonsterIngameData> units;
};

class GameManager : public Tessera::Singleton<GameManager> {
public:
    static constexpr int LEVEL_NUMBER_TO_CHANGE_MAP = 5;
    static constexpr int LEVEL_NUMBER_TO_CHANGE_GROUP = 5;
    static constexpr int PVP_WIN_REWARD = 10;
    static constexpr int PVP_LOSE_REWARD = 5;
    static constexpr int STARTER_COINS = 1000;

    static inline ::GameMode GameMode = ::GameMode::Campaign;
    static inline bool IsInitTeam = false;

    // Scene references (wired by the scene builder).
    std::shared_ptr<MonsterResource> monsterResource;
    std::shared_ptr<LevelResource> levelResource;
    platform::Transform* monsterContainer = nullptr;
    EffectTemplate spawnMonsterFx;
    platform::Ref<platform::GameObject> winFx;
    std::vector<platform::GameObject*> maps;
    std::vector<platform::GameObject*> maps2;
    std::vector<platform::GameObject*> mapPvp;
    platform::SpriteRenderer* mapPvpBG = nullptr;
    std::vector<platform::Color> mapPvpBGColor;
    std::vector<platform::Color> mapPvpColor;
    platform::MeshRenderer* cellMark = nullptr;

    // State.
    int levelIndex = 0;
    GameStage Stage = GameStage::Prepare;
    bool IsBossLevel = false;

    int Level() const { return levelIndex + 1; }
    // More than 23 hours since the cached player record's last daily-reward claim.
    bool CanClaimDailyReward() const;

    // Set the current campaign level up: onStart places everything within two frames,
    // otherwise one unit per frame.
    void InitLevel(bool onStart);
    void SetMap(const std::vector<platform::GameObject*>& mapsInput, bool isPvp);
    platform::Routine InitLevelRoutine(bool onStart);
    // Replaces the level's enemies by the boss GetBoss(bossId).
    void InitBoss(int bossId);
    Monster* SpawnMonster(MonsterType type, const CellPos& cell, int level, bool isEnemy);
    // ---- The player's squad: buying, rewards, cheat panel (GameManagerSquad.cpp) ----
    static constexpr float SPAWN_START_SCALE = 0.2f;  // a bought unit grows from this scale
    static constexpr float SPAWN_GROW_TIME = 0.4f;    // seconds, OutQuart
    static constexpr float SPAWN_FX_BEHIND = 0.2f;    // the spawn effect sits this far toward -z
    // Places a player unit on the preferred free cell (melee: front row from the left,
    // ranged: back row from the right) with the spawn effect and the grow-in; null when
    // every cell of the player's half is taken.
    Monster* SpawnMonster(MonsterType type, int level);
    // The same, then appends the unit to userData.units and saves userData; false when no cell is
    // free. While the board does not hold the squad (BoardHoldsSquad) the unit goes into the
    // record only, on the cell the board would give it, and the next set-up places it.
    bool SpawnMonster(MonsterType type, UserData& userData, int level);
    // Removes the player unit with the smallest row, then column (cheat panel), and saves the squad.
    void DeleteMonster();
    // ---- end of the squad block ----
    void NextLevel();
    void RetryLevel();

    // ---- Fight start and battle end (GameManagerFight.cpp) ----
    static constexpr float WIN_FEEDBACK_DELAY = 1.0f;   // game seconds to the win effect and sound
    static constexpr float LOSE_FEEDBACK_DELAY = 1.2f;  // game seconds to the lose vibration and sound
    static constexpr float END_SCREEN_DELAY = 2.5f;     // game seconds to the end-of-battle screen
    static constexpr int REPORT_FROM_LEVEL = 3;         // "win" / "lose" events from this level number on
    // Opens the end-of-battle screen (set by the UI shell; the battle sits below it).
    static inline std::function<void(bool isWin)> showPopupEndGame;
    // Stage Fight, the board marking hidden, every unit's fight routine started (list order).
    void StartFight();
    // Called by every death: the first one after which a side has no living unit decides
    // the battle (stage End), credits and saves the rewards and schedules the feedback and
    // the end screen. Later calls change nothing.
    void CheckEndgame();
    // Versus mode's part of the battle end: the win streak, the protected first wins and the
    // trophies (+32 / -15, with the new rank) of the leaderboard record, saved at once.
    static void SavePvpResult(bool isWin);
    // The result of the last decided battle, and whether saving its rewards failed.
    bool lastBattleWon = false;
    bool lastSaveFailed = false;
    // ---- end of the fight block ----

    // Whether a set-up (or its boss routine) is still running. Drags and purchases wait
    // until it is over: the board holds only part of the squad until then.
    bool IsSettingUp() const;
    // Whether the board's player units are the record's squad: a campaign level has been set
    // up and is being prepared. Not before the first set-up (the campaign map at start), during
    // a set-up, a fight or its end, nor in versus mode.
    bool BoardHoldsSquad() const;
    // Owned units of the record for which the last set-up found no cell; they stay in the
    // record (after the board's units) at every squad save.
    std::vector<MonsterIngameData> heldBackUnits;
    // What the squad record must hold: the player's units on the board, then the held-back ones.
    static std::vector<MonsterIngameData> OwnedSquad();
    // Called once a set-up has placed everything (developer auto-fight, later the HUD).
    std::function<void()> onLevelReady;

    // The player-record hooks (see BattleRecord). The defaults keep the record in memory.
    static std::function<BattleRecord()> loadRecord;
    static std::function<void(const BattleRecord&)> saveRecord;
    static BattleRecord LoadRecord();
    static void SaveRecord(const BattleRecord& record);
    // The in-memory record behind the default hooks.
    static BattleRecord& MemoryRecord();

    // The start-up check failed: the message names the asset and the entry.
    const std::string& startupError() const { return startupError_; }
    // Loads the data sheets, levels and unit templates and checks them; false (with the
    // one message logged) when anything is wrong. Awake calls it unless the resources
    // were wired beforehand.
    bool LoadGameData();
    // Loads the leaderboard record and generates or repairs it (after the data sheets: it needs
    // the name and rank-band sheets). When that changed the record it is saved at once (true);
    // otherwise the record in memory is the one on the disk and its start-up save can wait
    // until the first frame is drawn (SaveLeaderboardAfterFirstFrame): a run that ends sooner
    // loses nothing, and the save's flushes to the disk do not hold the first frame back.
    static bool LoadLeaderboard();
    // The campaign level index whose enemies become the PvP opponent's squad: a random
    // index from the first PvpLevelDataSheet row that holds the player's rank; -1 (logged
    // "Not found") when no row does.
    static int GetLevelPvp();
    // Sets a versus match up against `enemy`: the arena, the opponent's squad from
    // PvpLevelIndex's campaign level in battle formation, the player's saved squad and the
    // match health bar. Everything is placed at once (GameManagerPvp.cpp).
    void InitLevelPvp(const LeaderInfo& enemy);
    // ---- Versus set-up helpers (GameManagerPvp.cpp) ----
    static constexpr int PROTECTED_LEVEL_MIN = 2;  // protected first wins: campaign level indices 2..4
    static constexpr int PROTECTED_LEVEL_MAX = 5;  // (exclusive)
    // The campaign level index whose enemies the opponent gets: GetLevelPvp, or 2..4 while
    // protected first wins are left; a sheet that covers no rank or names a level beyond
    // the list gives a level inside it (the player's own campaign level), said in one line.
    int PvpLevelIndex(int levelCount) const;
    // Battle formation: each entry, in order, takes a random free cell of the opponent's
    // lowest free row (melee, front first) or highest free row (ranged, back first). Returns
    // how many entries got a cell (all, unless there are more than the half's 15 cells).
    static int ArrangePvpFormation(std::vector<MonsterIngameData>& enemies);
    // ---- end of the versus block ----

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine BossRoutine(int bossId);
    platform::Routine SaveLeaderboardAfterFirstFrame();
    // levelIndex within the campaign's levels (count of them); a repair is logged.
    void ClampLevelIndex(int count);
    // An empty squad gets the starter unit (and the starter coins); true when it did.
    static bool GiveStarterSquad(BattleRecord& record);
    // GiveStarterSquad on the saved record, saved and shown on the HUD's counters at once.
    void GiveStarterSquadAtStart();
    bool campaignSetUpDone_ = false;  // a campaign set-up ran to its end in this scene
    platform::RoutineHandle initRoutine_;
    platform::RoutineHandle bossRoutine_;
    std::string startupError_;
};
