/*
 * Picks one opponent and hands the same record to the preparation screen and to the arena, so both
 * work with the same enemy.
 */
#include "ui/PvpMatchStart.h"

#include "battle/GameManager.h"
#include "platform/core/Log.h"
#include "progression/CampaignMapManager.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/UIMainMenuManager.h"

LeaderInfo StartPvpMatch() {
    LeaderInfo enemy = LeaderboardDatas::Load()->GetEnemyByPlayerRank();
    platform::Log::Info("PvP match against " + enemy.name + " (" + enemy.region + ")");
    if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPvpPrepare(enemy);
    // Each host is looked up on its own, so a scene without the menu can still set up the match.
    if (GameManager* gm = GameManager::I()) gm->InitLevelPvp(enemy);
    else platform::Log::Error("No GameManager in this scene: the PvP match cannot be set up");
    // The campaign map slides away, as after its versus button.
    if (CampaignMapManager* map = CampaignMapManager::I()) map->HideCampaignMap();
    return enemy;
}
