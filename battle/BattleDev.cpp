/*
 * Lets a developer run skip the map and the fight button: the flags set here make OnLevelReady
 * start the fight itself.
 */
#include "battle/BattleDev.h"

#include <vector>

#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "platform/media/MeshRenderer.h"

void ConfigureBattleDevFlags(bool autoFight) {
    BattleDev::autoFight = autoFight;
    // Passing false leaves openLevelAtStart as it was, so a caller that set it separately keeps
    // it.
    if (autoFight) BattleDev::openLevelAtStart = true;
}

namespace BattleDev {

void OnLevelReady(GameManager& gm) {
    if (autoFight) StartFightNow(gm);
}

void StartFightNow(GameManager& gm) { gm.StartFight(); }

}  // namespace BattleDev
