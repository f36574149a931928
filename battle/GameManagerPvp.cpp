// The versus mode's side of GameManager: the opponent's level, its battle formation and the
// match set-up on the arena.
#include <algorithm>
#include <utility>

#include "battle/BattleDev.h"
#include "battle/Bullet.h"
#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "battle/PlayerSquad.h"
#include "battle/hud/PvpBattleHealthBar.h"
#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "data/DataSheets.h"
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/media/MeshRenderer.h"
#include "pvp/LeaderboardDatas.h"

using namespace platform;

int GameManager::GetLevelPvp() {
    const int rank = LeaderboardDatas::Load()->PlayerInfo()->rank;
    for (const auto& [id, row] : Ledgerline::PvpLevelDataSheet::GetDictionary()) {
        if (row.rankCondition.size() != 2) continue;
        if (row.rankCondition[0] >= rank && rank >= row.rankCondition[1]) {
            platform::Log::Info("PVP: condition min: " + std::to_string(row.campaignLevelMin) +
                                " condition max:" + std::to_string(row.campaignLevelMax));
            return platform::Random::Range(row.campaignLevelMin, row.campaignLevelMax);
        }
    }
    platform::Log::Error("Not found");
    return -1;
}

int GameManager::PvpLevelIndex(int levelCount) const {
    int a = GetLevelPvp();
    if (LeaderboardDatas::Load()->firstThreeWinCount > 0) a = Random::Range(PROTECTED_LEVEL_MIN, PROTECTED_LEVEL_MAX);
    if (a >= 0 && a < levelCount) return a;
    // No row for the rank, or a row beyond the campaign: the player's own campaign level is
    // an opponent of about the player's strength, so the match still starts.
    const int fallback = std::clamp(levelIndex, 0, std::max(levelCount - 1, 0));
    Log::Error("PvP: campaign level index " + std::to_string(a) + " is not a level of the " +
               std::to_string(levelCount) + "; the opponent gets level index " + std::to_string(fallback));
    return fallback;
}

int GameManager::ArrangePvpFormation(std::vector<MonsterIngameData>& enemies) {
    const auto& half = Cell::AllEnemyPos();
    std::vector<CellPos> free(half.begin(), half.end());
    Rng rng = Rng::FreshlySeeded();
    int placed = 0;
    for (MonsterIngameData& e : enemies) {
        if (free.empty()) break;
        // A random key per free cell, weighted by row: melee sorts the front row (y 3) first,
        // ranged the back row (y 5) first; within the row the order is random.
        const int sign = e.type == MonsterType::Ranged ? -1 : 1;
        std::vector<std::pair<int, size_t>> keyed;
        keyed.reserve(free.size());
        for (size_t i = 0; i < free.size(); ++i) keyed.emplace_back(rng.Range(0, 99) + sign * free[i].y * 1000, i);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const size_t pick = keyed.front().second;
        e.xzPos = MyVector2Int(free[pick].x, free[pick].y);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        ++placed;
    }
    return placed;
}

void GameManager::InitLevelPvp(const LeaderInfo& enemy) {
    ReplayRecorder::BeginPvpBattle(levelIndex, enemy);
    GameMode = ::GameMode::Pvp;
    // A campaign set-up still under way gives way to the match.
    if (initRoutine_.IsRunning()) StopRoutine(initRoutine_);
    if (bossRoutine_.IsRunning()) StopRoutine(bossRoutine_);
    Stage = GameStage::Prepare;
    IsBossLevel = false;
    if (cellMark) {
        cellMark->material().color = Color(0.f, 0.f, 0.f, 1.f);
        cellMark->gameObject()->SetActive(true);
    }
    SetMap(mapPvp, true);

    while (!Monster::All.empty()) {
        Monster* m = Monster::All.front();
        Monster::All.erase(Monster::All.begin());
        if (!m->gameObject()->IsDestroyed()) Destroy(m->gameObject());
        if (monsterContainer) Tessera::Utils::DestroyAllChildren(monsterContainer);
    }
    for (Bullet* b : Scene::Current()->FindObjectsOfType<Bullet>(true))
        if (!b->gameObject()->IsDestroyed()) Destroy(b->gameObject());

    BattleRecord record = LoadRecord();
    const int count = levelResource ? static_cast<int>(levelResource->levels.size()) : 0;
    if (count == 0) {
        Log::Error("No campaign level to set up a PvP match from");
        return;
    }
    const int a = PvpLevelIndex(count);
    Log::Info("levelData: " + std::to_string(a));
    // The formation works on a copy: the campaign level keeps its authored layout.
    std::vector<MonsterIngameData> enemies = levelResource->levels[static_cast<size_t>(a)].enemies;
    const int arranged = ArrangePvpFormation(enemies);
    if (arranged < static_cast<int>(enemies.size())) {
        Log::Error("PvP: level index " + std::to_string(a) + " lists " + std::to_string(enemies.size()) +
                   " enemies for the half's 15 cells; " + std::to_string(enemies.size() - static_cast<size_t>(arranged)) +
                   " stay out");
        enemies.resize(static_cast<size_t>(arranged));
    }

    int64_t enemyHp = 0, playerHp = 0;
    for (const MonsterIngameData& e : enemies) {
        Monster* unit = SpawnMonster(e.type, e.xzPos, e.level, true);
        if (!unit) continue;
        enemyHp += unit->MaxHp();
        unit->OnTakeDmg.AddListener([](int64_t lost) {
            if (PvpBattleHealthBar* bar = PvpBattleHealthBar::I()) bar->UpdateEnemyHealth(lost);
        });
    }

    // The saved squad, repaired as the campaign does ("Spawn hero on Enemy zone" and the rest).
    bool writeBack = GiveStarterSquad(record);
    SquadPlacement plan = PlanSquadPlacement(record.units);
    heldBackUnits = plan.heldBack;
    if (plan.repaired) {
        record.units = plan.placed;
        record.units.insert(record.units.end(), plan.heldBack.begin(), plan.heldBack.end());
        writeBack = true;
    }
    if (writeBack) SaveRecord(record);
    for (const MonsterIngameData& u : plan.placed) {
        Monster* unit = SpawnMonster(u.type, u.xzPos, u.level, false);
        if (!unit) continue;
        playerHp += unit->MaxHp();
        unit->OnTakeDmg.AddListener([](int64_t lost) {
            if (PvpBattleHealthBar* bar = PvpBattleHealthBar::I()) bar->UpdatePlayerHealth(lost);
        });
    }

    // The bar counts the health on the board: units held back for want of a cell cannot lose any.
    if (UIManager* ui = UIManager::I()) ui->SetPvpUI(playerHp, enemyHp, enemy);
    if (onLevelReady) onLevelReady();
    BattleDev::OnLevelReady(*this);
}
