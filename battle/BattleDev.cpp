#include "battle/BattleDev.h"

#include <vector>

#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "platform/media/MeshRenderer.h"

void ConfigureBattleDevFlags(bool autoFight) { BattleDev::autoFight = autoFight; }

namespace BattleDev {

void OnLevelReady(GameManager& gm) {
    if (autoFight) StartFightNow(gm);
}

void StartFightNow(GameManager& gm) {
    gm.Stage = GameStage::Fight;
    if (gm.cellMark) gm.cellMark->gameObject()->SetActive(false);
    std::vector<Monster*> units = Monster::All;
    for (Monster* m : units) m->StartFight();
    if (onFightStarted) onFightStarted(gm);
}

}  // namespace BattleDev
