// The player's squad on the board: placing a bought or given unit, and removing one.
#include <algorithm>
#include <vector>

#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "progression/UserData.h"

using namespace platform;

Monster* GameManager::SpawnMonster(MonsterType type, int level) {
    std::vector<CellPos> taken;
    for (Monster* m : Monster::All)
        if (m->OnBoard()) taken.push_back(m->XZCellPos());
    // Melee units take the front row first from the left, ranged units the back row
    // first from the right; each kind then fills toward the other's side.
    const std::optional<CellPos> cell = Cell::FirstFreeMyPos(taken, type == MonsterType::Melee);
    if (!cell) return nullptr;
    Monster* unit = SpawnMonster(type, *cell, level, false);
    if (!unit) return nullptr;
    const glm::vec3 p = unit->transform().position();
    SpawnEffect(spawnMonsterFx, {p.x, 0.f, p.z - SPAWN_FX_BEHIND});
    Transform* t = unit->transformPtr();
    const glm::vec3 normal = t->localScale();
    t->SetLocalScale(normal * SPAWN_START_SCALE);
    Tweens::Scale(t, normal, SPAWN_GROW_TIME)->SetEase(Ease::OutQuart)->SetTarget(unit->gameObject());
    return unit;
}

bool GameManager::SpawnMonster(MonsterType type, UserData& userData, int level) {
    if (!BoardHoldsSquad()) {
        // The board is not the squad (nothing set up yet, a fight's survivors, a versus arena):
        // writing the board back would lose the squad. The record takes the unit.
        std::vector<CellPos> taken;
        for (const MonsterIngameData& u : userData.units) taken.push_back(u.xzPos);
        const std::optional<CellPos> cell = Cell::FirstFreeMyPos(taken, type == MonsterType::Melee);
        if (!cell) return false;
        userData.units.emplace_back(type, level, MyVector2Int(*cell));
        userData.Save();
        return true;
    }
    Monster* unit = SpawnMonster(type, level);
    if (!unit) return false;
    userData.units = OwnedSquad();  // the board with the new unit, and the held-back units
    userData.Save();
    return true;
}

void GameManager::DeleteMonster() {
    Monster* pick = nullptr;
    for (Monster* m : Monster::All) {
        if (m->IsEnemy || !m->OnBoard()) continue;
        const CellPos c = m->XZCellPos();
        if (!pick) {
            pick = m;
            continue;
        }
        const CellPos b = pick->XZCellPos();
        if (c.y < b.y || (c.y == b.y && c.x < b.x)) pick = m;  // strict: a tie keeps the earlier unit
    }
    if (!pick) return;
    Destroy(pick->gameObject());  // no longer OnBoard, so the squad save leaves it out
    Monster::SaveAllMonsterData();
}
