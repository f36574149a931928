/*
 * Runs the campaign side of a battle: loads and checks the game data, sets up a level's map,
 * enemies, boss and player squad, and moves the player record on. Awake loads the data, Start
 * reads the level index and gives a new player the starter squad, and InitLevel then starts a
 * routine that clears the board and spawns units. A boss level runs a second routine beside it,
 * and the set-up reports ready after both have finished. A load error is kept in startupError_,
 * which stops Start before it touches a level.
 */
#include "battle/GameManager.h"
#include "battle/replay/ReplayRecorder.h"

#include <algorithm>
#include <limits>

#include "battle/BattleDev.h"
#include "battle/BattleValidator.h"
#include "battle/Bullet.h"
#include "battle/Monster.h"
#include "battle/PlayerSquad.h"
#include "battle/UnitTemplates.h"
#include "battle/hud/FixWidthCamera.h"
#include "battle/hud/UIManager.h"
#include "data/DataAsset.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "progression/DailyReward.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "services/ServicesManager.h"

using namespace platform;

// ---- player-record hooks ----

BattleRecord& GameManager::MemoryRecord() {
    static BattleRecord record;
    return record;
}

std::function<BattleRecord()> GameManager::loadRecord;
std::function<void(const BattleRecord&)> GameManager::saveRecord;

// Without a load hook the record is the static in MemoryRecord, which lasts as long as the
// process. The two hooks are tested separately, so set both or neither: with one alone, loads and
// saves would use different records.
BattleRecord GameManager::LoadRecord() { return loadRecord ? loadRecord() : MemoryRecord(); }

void GameManager::SaveRecord(const BattleRecord& record) {
    if (saveRecord) saveRecord(record);
    else MemoryRecord() = record;
}

// ---- start-up ----

void GameManager::Awake() {
    Singleton::Awake();
    if (I() != this) return;  // a second manager removes itself
    FixWidthCamera::Fix();
    if (!levelResource || !monsterResource) LoadGameData();
    if (startupError_.empty() && !LoadLeaderboard()) StartRoutine(SaveLeaderboardAfterFirstFrame());
}

// Init may change the loaded board, which shows as a difference between the JSON taken before and
// after it. A changed board is saved at once and gives true; for an unchanged one the result is
// false, and Awake leaves the save to a routine that waits until the frame count passes 1.
bool GameManager::LoadLeaderboard() {
    std::shared_ptr<LeaderboardDatas> board = LeaderboardDatas::Load();
    const std::string loaded = Tessera::JsonWrapper::ToJson(*board);
    board->Init();
    if (Tessera::JsonWrapper::ToJson(*board) == loaded) return false;
    board->Save();
    return true;
}

platform::Routine GameManager::SaveLeaderboardAfterFirstFrame() {
    co_await platform::WaitUntil([] { return platform::Time::frameCount() > 1; });
    LeaderboardDatas::Cache()->Save();
}

void GameManager::OnDestroy() {}

// Levels and units are both tried even if the first fails, so one run logs the errors of both.
// They are built in local objects and handed to the members after every check has passed; on
// failure the members stay as they were, the first error goes to startupError_ and the engine is
// asked to quit.
bool GameManager::LoadGameData() {
    std::vector<std::string> errors;
    auto levels = std::make_shared<LevelResource>();
    auto units = std::make_shared<MonsterResource>();
    try {
        *levels = LevelResource::LoadFromAssets();
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
    try {
        *units = UnitTemplates::LoadFromAssets();
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
    // The data asset is checked against the number of levels and of unit levels, so this step
    // needs both earlier loads to have succeeded. The unit level count is taken from the melee
    // template.
    if (errors.empty()) {
        Ledgerline::ValidationOptions options;
        options.levelCount = static_cast<int>(levels->levels.size());
        if (const UnitTemplate* melee = units->FindTemplate(MonsterType::Melee)) options.unitLevelCount = melee->levelCount;
        options.file = Ledgerline::DATA_ASSET_PATH;
        Ledgerline::DataLoadResult data =
            Ledgerline::LoadGameData(Files::AssetPath(Ledgerline::DATA_ASSET_PATH), options);
        if (!data.ok) errors.push_back(data.error);
        else
            for (const BattleIssue& issue : ValidateBattleContent(*levels, *units)) errors.push_back(issue.Text());
    }
    if (!errors.empty()) {
        startupError_ = errors.front();
        Log::Error("Cannot start: " + startupError_);
        for (size_t i = 1; i < errors.size(); ++i) Log::Error(errors[i]);
        if (Engine* e = Engine::Current()) e->Quit();
        return false;
    }
    levelResource = levels;
    monsterResource = units;
    return true;
}

void GameManager::Start() {
    Time::SetTargetFrameRate(60);
    levelIndex = LoadRecord().level;
    if (!startupError_.empty() || !levelResource || !monsterResource) return;
    GiveStarterSquadAtStart();
    // The campaign map opens the level from its button; the developer switch opens it at once.
    if (BattleDev::openLevelAtStart) {
        InitLevel(!IsInitTeam);
        IsInitTeam = true;
    }
    // A returning player finds the daily gift open when it is due (the first one is offered
    // by the end-of-battle screen).
    if (levelIndex > DailyReward::SHOW_ON_LEVEL && CanClaimDailyReward() && UIManager::screens.dailyReward)
        UIManager::screens.dailyReward();
}

// ---- level set-up ----

void GameManager::InitLevel(bool onStart) {
    // A set-up still placing units (the map's button pressed again) gives way to the new one.
    if (initRoutine_.IsRunning()) StopRoutine(initRoutine_);
    // The boss routine is separate from the set-up routine and would go on by itself, destroying
    // enemies of the new set-up and adding its boss to them.
    if (bossRoutine_.IsRunning()) StopRoutine(bossRoutine_);
    ReplayRecorder::BeginBattle(levelIndex, onStart);
    Stage = GameStage::Prepare;
    IsBossLevel = false;
    if (cellMark) {
        cellMark->material().color = Color(1.f, 1.f, 1.f, 1.f);
        cellMark->gameObject()->SetActive(true);
    }
    if (UIManager* ui = UIManager::I()) ui->SetTopUI(true, true);
    SetMap(maps, false);
    SetMap(maps2, false);
    initRoutine_ = StartRoutine(InitLevelRoutine(onStart));
}

void GameManager::SetMap(const std::vector<GameObject*>& mapsInput, bool isPvp) {
    if (!isPvp) {
        if (!mapPvp.empty() && mapPvp[0]) mapPvp[0]->SetActive(false);
        if (mapPvpBG) mapPvpBG->gameObject()->SetActive(false);
        if (mapsInput.empty()) return;
        // The map changes after every LEVEL_NUMBER_TO_CHANGE_MAP levels and wraps round: with
        // three maps, a quotient of 4 shows map 1. InitLevel calls this for maps and maps2 in
        // turn, so each list picks by its own size.
        int k = (levelIndex / LEVEL_NUMBER_TO_CHANGE_MAP) % static_cast<int>(mapsInput.size());
        for (int i = 0; i < static_cast<int>(mapsInput.size()); ++i) {
            GameObject* m = mapsInput[static_cast<size_t>(i)];
            if (!m) continue;
            if (i == k) m->SetActive(true);
            else if (m->activeSelf()) m->SetActive(false);
        }
        return;
    }
    if (mapPvpBG) mapPvpBG->gameObject()->SetActive(true);
    // One index serves both the background and the ground, so entries at the same position in
    // mapPvpBGColor and mapPvpColor form a pair. The size checks skip a tint whose list has no
    // such entry.
    int a = Random::Range(0, static_cast<int>(mapPvpBGColor.size()));
    if (mapPvpBG && a < static_cast<int>(mapPvpBGColor.size())) mapPvpBG->color = mapPvpBGColor[static_cast<size_t>(a)];
    if (!mapPvp.empty() && mapPvp[0]) {
        mapPvp[0]->SetActive(true);
        if (auto* mr = mapPvp[0]->GetComponentInChildren<MeshRenderer>(true))
            if (a < static_cast<int>(mapPvpColor.size())) mr->material().SetColor("_Color", mapPvpColor[static_cast<size_t>(a)]);
    }
    for (GameObject* m : maps)
        if (m) m->SetActive(false);
}

// With onStart the clearing and spawning loops run without pausing; otherwise they yield a frame
// per unit, which spreads the work out. Anything read after a wait may have changed meanwhile, so
// the squad plan and the enemy list are held as local copies.
Routine GameManager::InitLevelRoutine(bool onStart) {
    GameManager::GameMode = ::GameMode::Campaign;
    BattleRecord userData = LoadRecord();
    bool writeBack = false;
    if (GiveStarterSquad(userData)) writeBack = true;
    // A damaged squad is repaired for the board (each repair logged) and the repaired squad
    // written back, so that the record and the board never disagree.
    SquadPlacement plan = PlanSquadPlacement(userData.units);
    // Units that found no place on the board are remembered here, and OwnedSquad adds them back.
    // The repaired record also keeps them, after the placed ones, so a repair does not cost the
    // player a unit.
    heldBackUnits = plan.heldBack;
    if (plan.repaired) {
        userData.units = plan.placed;
        userData.units.insert(userData.units.end(), plan.heldBack.begin(), plan.heldBack.end());
        writeBack = true;
    }
    if (userData.level < 0) {
        userData.level = 0;  // ClampLevelIndex below logs the repair
        writeBack = true;
    }
    if (writeBack) SaveRecord(userData);
    if (writeBack)
        if (UIManager* ui = UIManager::I()) ui->SetCoinAndButton();  // the starter coins and prices
    if (!onStart) co_await WaitFrame();

    // The front is read afresh on each pass because the registry can change during a frame wait.
    // Each entry is erased before its object is destroyed, so the loop ends even if an object is
    // already gone.
    while (!Monster::All.empty()) {
        Monster* m = Monster::All.front();
        Monster::All.erase(Monster::All.begin());
        if (m->IsAlive() && !m->gameObject()->IsDestroyed()) Destroy(m->gameObject());
        if (monsterContainer) Tessera::Utils::DestroyAllChildren(monsterContainer);
        if (!onStart) co_await WaitFrame();
    }
    // Projectiles still in flight from the last battle must not reach the new squads.
    for (Bullet* b : platform::Scene::Current()->FindObjectsOfType<Bullet>(true))
        if (!b->gameObject()->IsDestroyed()) Destroy(b->gameObject());

    int count = levelResource ? static_cast<int>(levelResource->levels.size()) : 0;
    if (count == 0) {
        Log::Error("No campaign level to set up");
        co_return;
    }
    // Must come before the list is indexed: levelIndex may be one past the end after the last
    // level was won.
    ClampLevelIndex(count);
    // Copy: the list must survive the frames below whatever happens to the resource.
    std::vector<MonsterIngameData> enemies = levelResource->levels[static_cast<size_t>(levelIndex)].enemies;
    if (UIManager* ui = UIManager::I()) ui->SetLevelUI(levelIndex, count);
    for (const MonsterIngameData& e : enemies) {
        SpawnMonster(e.type, e.xzPos, e.level, true);
        if (!onStart) co_await WaitFrame();
    }
    co_await WaitFrame();
    // Every fifth level is a boss level, and the boss id counts them: Level() 10 gives boss 2. The
    // boss routine runs while the player's units are spawned below; it picks out enemies, so those
    // units are left alone.
    if (Level() % 5 == 0) InitBoss(Level() / 5);

    for (const MonsterIngameData& u : plan.placed) {
        SpawnMonster(u.type, u.xzPos, u.level, false);
        if (!onStart) co_await WaitFrame();
    }
    if (UIManager* ui = UIManager::I()) {
        ui->SetBotUI(true, ::GameMode::Campaign);
        ui->SetBoosterUI(false);
        ui->CheckAndShowTutorial();
    }
    // Ready is reported after the boss routine ends, so listeners do not see a board whose enemies
    // are still being swapped for the boss.
    if (bossRoutine_.IsRunning()) co_await WaitRoutine(bossRoutine_);
    campaignSetUpDone_ = true;
    if (onLevelReady) onLevelReady();
    BattleDev::OnLevelReady(*this);
}

void GameManager::GiveStarterSquadAtStart() {
    // A new player owns the starter squad from the first frame, so the map's coin counter shows
    // the starter coins before any level is set up (the set-up still gives it to a squad that
    // became empty later).
    BattleRecord record = LoadRecord();
    if (!GiveStarterSquad(record)) return;
    SaveRecord(record);
    if (UIManager* ui = UIManager::I()) ui->SetCoinAndButton();
}

bool GameManager::GiveStarterSquad(BattleRecord& record) {
    if (!record.units.empty()) return false;
    // A new player (or an emptied squad) starts with one level-0 melee unit and some coins.
    int64_t coin = record.coin;
    // A sum that overflows is capped at the largest int64 instead of wrapping to a negative
    // balance.
    if (__builtin_add_overflow(coin, STARTER_COINS, &coin)) coin = std::numeric_limits<int64_t>::max();
    record.coin = coin;
    record.units.push_back(MonsterIngameData(MonsterType::Melee, 0, MyVector2Int(0, 2)));
    return true;
}

bool GameManager::CanClaimDailyReward() const {
    auto record = UserData::Cache();
    return record && DailyReward::CanClaim(*record);
}

bool GameManager::IsSettingUp() const { return initRoutine_.IsRunning() || bossRoutine_.IsRunning(); }

// InitLevel does not clear campaignSetUpDone_, so after the first set-up it stays true during
// later ones. IsSettingUp is what rules out a board that is still being filled.
bool GameManager::BoardHoldsSquad() const {
    return campaignSetUpDone_ && GameMode == ::GameMode::Campaign && Stage == GameStage::Prepare && !IsSettingUp();
}

// Reads the units standing on the board, so during a set-up the result lacks those not yet placed;
// BoardHoldsSquad tells when the board can be relied on.
std::vector<MonsterIngameData> GameManager::OwnedSquad() {
    std::vector<MonsterIngameData> units = Monster::PlayerUnitsOnBoard();
    if (GameManager* gm = I()) units.insert(units.end(), gm->heldBackUnits.begin(), gm->heldBackUnits.end());
    return units;
}

// Needs a count above 0, since 0 would give index -1; InitLevelRoutine returns earlier in that
// case. With 50 levels, index 50 becomes 49. This changes levelIndex alone and writes nothing to
// the record.
void GameManager::ClampLevelIndex(int count) {
    if (levelIndex < 0) {
        Log::Error("Player record: campaign level index " + std::to_string(levelIndex) +
                   " is not a level; level index 0 is set up and saved");
        levelIndex = 0;
    } else if (levelIndex >= count) {
        // Past the last level (every level cleared, or a damaged record): the last one is replayed.
        Log::Warning("Campaign level index " + std::to_string(levelIndex) + " is beyond the last level; level index " +
                     std::to_string(count - 1) + " is set up");
        levelIndex = count - 1;
    }
}

void GameManager::InitBoss(int bossId) {
    IsBossLevel = true;
    bossRoutine_ = StartRoutine(BossRoutine(bossId));
}

Routine GameManager::BossRoutine(int bossId) {
    // Frames pass between removals, so the enemies are held as Refs: one destroyed in the meantime
    // reads null and is skipped instead of being used after it is gone.
    std::vector<Ref<Monster>> snapshot;
    for (Monster* m : Monster::All)
        if (m->IsEnemy) snapshot.emplace_back(m);
    for (Ref<Monster>& r : snapshot) {
        Monster* m = r.get();
        if (m && m->OnBoard()) Destroy(m->gameObject());  // leaves the registry as it is destroyed
        co_await WaitFrame();
    }
    const Prefab* boss = monsterResource ? monsterResource->GetBoss(bossId) : nullptr;
    if (!boss) {
        Log::Error("No boss template for boss id " + std::to_string(bossId));
        co_return;
    }
    GameObject* obj = Scene::Current()->Instantiate(*boss, monsterContainer);
    Monster* unit = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!unit) {
        Log::Error("Boss template of boss id " + std::to_string(bossId) + " has no unit");
        co_return;
    }
    // Row 4 lies beyond the gap, so the boss stands in the middle column at world z = 5. Its level
    // is the campaign index, while ordinary enemies take theirs from the level data.
    unit->transform().SetPosition(Cell::ToRealPos({0, 4}));
    unit->Init(levelIndex, true);
}

// Returns null when the unit resource is absent or the spawned object has no Monster. The unit is
// moved to its cell before Init runs.
Monster* GameManager::SpawnMonster(MonsterType type, const CellPos& cell, int level, bool isEnemy) {
    if (!monsterResource) return nullptr;
    GameObject* obj = Scene::Current()->Instantiate(monsterResource->GetByType(type), monsterContainer);
    Monster* unit = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!unit) return nullptr;
    unit->transform().SetPosition(Cell::ToRealPos(cell));
    unit->Init(level, isEnemy);
    return unit;
}

// Loads the record and changes its level alone, so coins and units are saved back as they were.
// The index may now equal the number of levels; the next set-up brings it down to the last one. No
// level is started here.
void GameManager::NextLevel() {
    ++levelIndex;
    BattleRecord record = LoadRecord();
    record.level = levelIndex;
    SaveRecord(record);
    ServicesManager::SetMaxLevel(levelIndex);
}

void GameManager::RetryLevel() { InitLevel(false); }
