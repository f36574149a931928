// The versus mode's side of GameManager.
#include "battle/GameManager.h"
#include "data/DataSheets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "pvp/LeaderboardDatas.h"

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

void GameManager::InitLevelPvp(const LeaderInfo& enemy) {
    platform::Log::Info("GameManager.InitLevelPvp: the versus match set-up is not built yet; no match against " +
                        enemy.name);
}
