// Dragging a unit: following the pointer and the drop rules.
#include <algorithm>

#include "battle/ActionController.h"
#include "battle/Cell.h"
#include "battle/Monster.h"
#include "battle/replay/ReplayRecorder.h"
#include "platform/core/Scene.h"
#include "battle/hud/UIManager.h"

using namespace platform;

void Monster::MoveByMouse(const glm::vec3& position) {
    if (ActionController* ac = AC.get()) ac->SetOutline(true);
    transform().SetPosition(position);
}

void Monster::Release(const glm::vec3& startPosition) {
    const CellPos cell = XZCellPos();
    if (!IsEnemy) {
        const CellPos from = Cell::ToXZCellPos(startPosition);
        ReplayRecorder::Note("drop", from.x, from.y, cell.x, cell.y);
    }
    if (!Cell::InMyRange(cell)) {
        // Off the player's half (the middle strip counts as the opponent's front row).
        transform().SetPosition(startPosition);
    } else {
        bool merged = false;
        if (Monster* other = GetMonster(cell, this)) {
            if (other->Type() != Type() || other->Level != Level) {
                // Swap: this unit takes the other's place, the other goes where this one came from.
                transform().SetPosition(other->transform().position());
                other->transform().SetPosition(startPosition);
            } else if (other->LevelUp()) {
                // Merge: the unit dropped on keeps its cell with the next level. The dropped
                // unit leaves the picture at once, so its old badge never shows over the new one.
                gameObject()->SetActive(false);
                Destroy(gameObject());  // no longer OnBoard, so the squad save leaves it out
                merged = true;
            } else {
                // The other unit is at its highest level ("Max level" is logged).
                transform().SetPosition(startPosition);
            }
        } else {
            transform().SetPosition(Cell::ToRealPos(cell));
        }
        if (!IsEnemy) {
            SaveAllMonsterData();
            if (merged)
                if (UIManager* ui = UIManager::I()) ui->SetCoinAndButton();
        }
    }
    if (ActionController* ac = AC.get()) ac->SetOutline(false);
}
