#pragma once
// Starts a versus match in the order the campaign map's PvP button does: the opponent from
// the leaderboard (LeaderboardDatas::GetEnemyByPlayerRank), the preparation screen
// (UIMainMenuManager::ShowPvpPrepare), then the set-up on the arena (GameManager::InitLevelPvp).
// Returns the opponent. The developer switch --pvp uses it at start-up.
#include "pvp/LeaderInfo.h"

LeaderInfo StartPvpMatch();
