#pragma once
// The simulated leaderboard: the player's own entry, 100 generated players and the board of
// the top 100 of them by trophies, plus the PvP win streak and the protected first wins.
//
//   auto board = LeaderboardDatas::Load();          // at start-up (GameManager)
//   board->Init();                                   // generates or repairs, ranks the board
//   board->Save();
//   LeaderboardDatas::Cache()->UpdateMyTrophy(LeaderboardDatas::WIN_TROPHY);  // saves
//   LeaderInfo enemy = LeaderboardDatas::Cache()->GetEnemyByPlayerRank();
//
// The board holds the same entries as playerInfo and otherInfo (shared pointers), so a
// change of trophies through the board is a change of that player. The file stores the
// board as copies; after a load the board is rebuilt from the players on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataSheets.h"
#include "foundation/BaseData.h"
#include "foundation/DateTime.h"
#include "pvp/LeaderInfo.h"

class LeaderboardDatas : public Tessera::BaseData<LeaderboardDatas> {
public:
    static constexpr int32_t WIN_TROPHY = 32;
    static constexpr int32_t LOSE_TROPHY = 15;
    static constexpr int32_t LEADERBOARD_NUMBER = 100;
    static constexpr int32_t DEFAULT_RANK = 5000;
    static constexpr Tessera::TimeSpan RefreshTrophyTime{3, 0, 0};
    // Drifted trophies of generated players stay within these bounds.
    static constexpr int32_t DRIFT_MIN_TROPHY = 2049;
    static constexpr int32_t DRIFT_MAX_TROPHY = 9000;

    std::shared_ptr<LeaderInfo> playerInfo;                   // none until first asked for
    std::vector<std::shared_ptr<LeaderInfo>> otherInfo;       // the generated players
    std::vector<std::shared_ptr<LeaderInfo>> allLeaderDatas;  // the board, ranked 1..100
    int32_t winStreak = 0;
    int32_t firstThreeWinCount = 3;
    int64_t lastTimeUpdateTrophy = 0;  // UTC ticks of the last board refresh

    TESSERA_FIELDS(playerInfo, otherInfo, allLeaderDatas, winStreak, firstThreeWinCount, lastTimeUpdateTrophy)

    LeaderboardDatas() = default;

    // At scene start, right after the load (the caller saves): generates the players of a
    // fresh record, else repairs a damaged one (one warning line), and ranks the board.
    void Init();

    // The player's own entry; created ("YOU", the locale's country, rank 5000) and saved
    // on first use.
    std::shared_ptr<LeaderInfo> PlayerInfo();

    static std::string GetAndroidRegionCode();
    static std::string GetAndroidRegionDisplayName();

    // Appends `amount` generated players with trophies typical of ranks 1..amount, ranks
    // the board and saves.
    void NewInfo(int amount);
    // Applies a match result (+WIN_TROPHY or -LOSE_TROPHY): trophies never go below 0,
    // the band rank is recomputed; saves and re-ranks the board.
    void UpdateMyTrophy(int trophyChange);
    // A random trophy count for a rank (0 at 5000 and beyond, or for a rank no band holds).
    static int GetPlayerRandomTrophyFromRank(int rank);
    // Random drift of the generated players on the board: 50 rise and the rest fall by
    // 10..29 trophies, kept within 2049..9000. The caller re-ranks (UpdateLeaderboard).
    void UpdateLeaderOtherInfo();
    // Rebuilds the board (stable sort by trophies, the player first among equals), ranks
    // the kept entries 1..100, saves.
    void UpdateLeaderboard();
    // 100 name rows of RandomNameDataSheet in random order (fewer when the sheet is short).
    static std::vector<Ledgerline::RandomNameDataSheet> GetRandomPlayerInfo();
    // The next PvP opponent: drawn from the board near the player's rank when the player
    // is in the top 100, else generated with a name that is not on the board.
    LeaderInfo GetEnemyByPlayerRank();

    // The band rank of a trophy count (the player's rank when off the board); 0 when the
    // band sheet has neither a matching row nor the row with id 0.
    static int BandRank(int trophies);

private:
    void Relink();
    void RankBoard();
    std::string Repair();
    std::vector<std::string> UnusedNames(const std::vector<std::shared_ptr<LeaderInfo>>& used) const;
};

TESSERA_REGISTER_RECORD(LeaderboardDatas, 1)
