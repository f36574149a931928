/*
 * Exercises the leaderboard record through its life: creation, saving and reloading, repair,
 * ranking, trophy drift, and its use for choosing versus opponents and their levels. The record
 * holds the player, a hundred generated players in otherInfo, and a sorted board, allLeaderDatas,
 * that shares those same objects. Tests therefore write trophies through one list and read ranks
 * through the other, with a re-ranking call in between. The data folder, session cache, sheets,
 * random seed and locale are process-wide state, so the fixture sets them before a test and undoes
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "battle/GameManager.h"
#include "boosters/BoosterServices.h"
#include "data/DataAsset.h"
#include "data/DataSheets.h"
#include "foundation/LocalData.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "pvp/LeaderboardDatas.h"

namespace fs = std::filesystem;

namespace {

// An empty data folder, the shipped data sheets, a fixed seed and a German locale.
class LeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, the counter keeps apart the tests
        // within one process.
        dir = fs::temp_directory_path() / ("leaderboard-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
        platform::Files::SetDataDir(dir.string());
        Tessera::LocalData::ResetSession();
        Ledgerline::ValidationOptions options;
        auto loaded = Ledgerline::LoadGameData(std::string(SOURCE_DIR) + "/assets/data/DataSheets.json", options);
        // A fatal failure here makes gtest skip the test body but still run TearDown, so no test
        // works on missing sheets.
        ASSERT_TRUE(loaded.ok) << loaded.error;
        platform::Random::SetSeed(20240607);
        platform::Device::SetLocaleOverride("de_DE.UTF-8");
    }
    void TearDown() override {
        platform::Device::SetLocaleOverride("");
        platform::Random::ClearSeed();
        // Drops the cached record before its folder goes, so the next test cannot pick up this
        // one's board.
        Tessera::LocalData::ResetSession();
        Ledgerline::ClearAllSheets();
        fs::remove_all(dir);
    }

    // The record as the game's start-up makes it.
    static std::shared_ptr<LeaderboardDatas> StartUp() {
        auto board = LeaderboardDatas::Load();
        board->Init();
        // Restart relies on this save: after the session is reset, the file is the one place the
        // record can come back from.
        board->Save();
        return board;
    }
    // As after a restart of the app: the record comes from its file.
    static std::shared_ptr<LeaderboardDatas> Restart() {
        Tessera::LocalData::ResetSession();
        return StartUp();
    }
    static std::set<std::string> BoardNames(const LeaderboardDatas& b) {
        std::set<std::string> names;
        for (const auto& e : b.allLeaderDatas) names.insert(e->name);
        return names;
    }
    // Every generated player on the board, the board sorted and ranked 1..n.
    static void ExpectSoundBoard(const LeaderboardDatas& b) {
        // ASSERT leaves just this helper, not the calling test. It still keeps the loops below
        // from running on a board of the wrong size.
        ASSERT_EQ(b.otherInfo.size(), 100u);
        ASSERT_EQ(b.allLeaderDatas.size(), 100u);
        // Starting the set with the player's name makes a generated player of that name count as a
        // duplicate too.
        std::set<std::string> names{b.playerInfo->name};
        for (const auto& e : b.otherInfo) {
            EXPECT_FALSE(e->name.empty());
            EXPECT_TRUE(names.insert(e->name).second) << "duplicate name " << e->name;
            EXPECT_GE(e->trophy, 0);
            EXPECT_FALSE(e->realPlayer);
        }
        for (size_t i = 0; i < b.allLeaderDatas.size(); ++i) {
            EXPECT_EQ(b.allLeaderDatas[i]->rank, static_cast<int>(i) + 1);
            if (i) {
                EXPECT_GE(b.allLeaderDatas[i - 1]->trophy, b.allLeaderDatas[i]->trophy);
            }
        }
    }
    // Gives the generated players distinct counts 9000, 8990, ... and the player `mine`.
    static void Spread(LeaderboardDatas& b, int mine) {
        for (size_t i = 0; i < b.otherInfo.size(); ++i) b.otherInfo[i]->trophy = 9000 - static_cast<int>(i) * 10;
        b.PlayerInfo()->trophy = mine;
        // Writing trophies directly leaves order and ranks stale; this call sorts the board again
        // and decides whether the player is on it.
        b.UpdateLeaderboard();
    }

    fs::path dir;
    // Static because gtest builds a new fixture object for each test, which would restart a plain
    // member at 0.
    static inline int counter = 0;
};

TEST_F(LeaderboardTest, FreshInstallMakesThePlayerAndAHundredRankedPlayers) {
    auto b = StartUp();
    const LeaderInfo& me = *b->PlayerInfo();
    EXPECT_EQ(me.name, "YOU");
    EXPECT_EQ(me.region, "DE");
    EXPECT_EQ(me.trophy, 0);
    EXPECT_EQ(me.rank, LeaderboardDatas::DEFAULT_RANK);
    EXPECT_EQ(me.avatarID, -1);
    EXPECT_TRUE(me.realPlayer);
    ExpectSoundBoard(*b);
    // With 0 trophies the player is below the generated hundred and so has no place on the board.
    EXPECT_EQ(BoardNames(*b).count("YOU"), 0u);
    // The i-th generated player got a count typical of rank i + 1: all in the top bands.
    EXPECT_GE(b->otherInfo[0]->trophy, 7000);
    EXPECT_LT(b->otherInfo[99]->trophy, 3499);
    EXPECT_EQ(b->winStreak, 0);
    EXPECT_EQ(b->firstThreeWinCount, 3);
    // The board holds the players themselves.
    for (const auto& e : b->allLeaderDatas)
        EXPECT_NE(std::find(b->otherInfo.begin(), b->otherInfo.end(), e), b->otherInfo.end());
    EXPECT_TRUE(fs::exists(Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<LeaderboardDatas>())));
}

TEST_F(LeaderboardTest, RecordSurvivesARestartWithItsBoardRelinked) {
    auto b = StartUp();
    // 40 is far below the hundredth player's 8010, so the board is exactly otherInfo in its order.
    // The last checks need this to pair allLeaderDatas[0] with otherInfo[0].
    Spread(*b, 40);
    b->winStreak = 2;
    b->Save();
    const std::string leader = b->allLeaderDatas[0]->name;

    auto again = Restart();
    EXPECT_EQ(again->winStreak, 2);
    EXPECT_EQ(again->PlayerInfo()->trophy, 40);
    ExpectSoundBoard(*again);
    ASSERT_EQ(again->allLeaderDatas[0]->name, leader);
    // A change through the board is a change of the player in otherInfo.
    again->allLeaderDatas[0]->trophy = 1;
    EXPECT_EQ(again->otherInfo[0]->trophy, 1);
    // Compares pointers, not contents: after loading, both lists must share one object, or a
    // trophy change in one would be lost to the other.
    EXPECT_EQ(again->allLeaderDatas[0], again->otherInfo[0]);
}

TEST_F(LeaderboardTest, MatchResultsMoveTrophiesAndBandRank) {
    auto b = StartUp();
    // Off the board, the rank is the band's worst rank minus the truncated share of the band's
    // rank span, the share being trophies divided by the band's upper count. For 32 trophies, 32 /
    // 79 * 748 is 302.99, cut to 302, giving 4697 where rounding would give 4696. At 2049 the
    // share is 1, so the rank is 250 - 149 = 101, the band's best.
    struct Case {
        int start, change, trophies, rank;
    } cases[] = {
        {10, -LeaderboardDatas::LOSE_TROPHY, 0, 4999},  // never below 0
        {0, LeaderboardDatas::WIN_TROPHY, 32, 4697},     // 4999 - trunc(32 / 79 * 748)
        {1568, 32, 1600, 134},  // bottom of a band is not its worst rank: 250 - trunc(1600 / 2049 * 149)
        {2017, 32, 2049, 101},
    };
    for (const Case& c : cases) {
        b->PlayerInfo()->trophy = c.start;
        b->UpdateMyTrophy(c.change);
        EXPECT_EQ(b->PlayerInfo()->trophy, c.trophies) << c.start << " " << c.change;
        EXPECT_EQ(b->PlayerInfo()->rank, c.rank) << c.start << " " << c.change;
        EXPECT_EQ(Restart()->PlayerInfo()->trophy, c.trophies) << "saved";
        // Restart replaced the session's record, so b would still point to the old object; the
        // next case continues on the reloaded one.
        b = LeaderboardDatas::Cache();
    }
}

TEST_F(LeaderboardTest, BandRankUsesTheFirstBandOrTheFallbackRow) {
    // 9500 is in no band: the row with id 0 ([7000, 9000], ranks 10..1) serves, kept in it.
    EXPECT_EQ(LeaderboardDatas::BandRank(9500), 1);
    // The share is taken from 0 and not from the band's lower count, so entering the top band at
    // 7000 gives rank 3 and not 10.
    EXPECT_EQ(LeaderboardDatas::BandRank(7000), 3);  // 10 - trunc(7000 / 9000 * 9)
    for (int rank : {5000, 6000}) EXPECT_EQ(LeaderboardDatas::GetPlayerRandomTrophyFromRank(rank), 0);
    for (int i = 0; i < 200; ++i) {
        const int t = LeaderboardDatas::GetPlayerRandomTrophyFromRank(61);
        EXPECT_GE(t, 2050);
        EXPECT_LT(t, 3499);  // the upper count is excluded
    }
}

TEST_F(LeaderboardTest, ThePlayerEntersTheBoardAndWinsTies) {
    auto b = StartUp();
    Spread(*b, 0);
    const auto hundredth = b->allLeaderDatas[99];  // 9000 - 99 * 10 = 8010
    ASSERT_EQ(hundredth->trophy, 8010);
    // The argument is a change, not a total: Spread left the player at 0, so this makes exactly
    // 8010.
    b->UpdateMyTrophy(8010);  // ties with the 100th
    EXPECT_EQ(b->PlayerInfo()->rank, 100);
    EXPECT_EQ(b->allLeaderDatas[99], b->PlayerInfo());
    EXPECT_EQ(hundredth->rank, 100) << "off the board, it keeps its last rank";
    EXPECT_EQ(std::count(b->allLeaderDatas.begin(), b->allLeaderDatas.end(), hundredth), 0);

    b->UpdateMyTrophy(9000 - 8010);  // ties with the leader
    EXPECT_EQ(b->PlayerInfo()->rank, 1);
    EXPECT_EQ(b->allLeaderDatas[1]->trophy, 9000);

    // 0 trophies yields the lowest band's worst rank, 4999, and not the 5000 a new record starts
    // with.
    b->UpdateMyTrophy(-9000);  // back off the board: the band rank again
    EXPECT_EQ(b->PlayerInfo()->rank, 4999);
    EXPECT_EQ(std::count(b->allLeaderDatas.begin(), b->allLeaderDatas.end(), b->PlayerInfo()), 0);
}

TEST_F(LeaderboardTest, DriftStaysInBoundsAndNeverTouchesThePlayer) {
    auto b = StartUp();
    Spread(*b, 8500);  // the player is on the board
    // Within one drift step of the upper bound, so a rise has to be cut off at 9000.
    b->otherInfo[0]->trophy = 8995;
    b->otherInfo[99]->trophy = 2055;
    b->UpdateLeaderboard();
    for (int round = 0; round < 100; ++round) {
        std::vector<int> before;
        // The counts are matched by board index below, which works while the drift leaves the
        // order alone. That is why re-ranking waits until the end of the round.
        for (const auto& e : b->allLeaderDatas) before.push_back(e->trophy);
        // A copy, since a reference would show the values after the drift and the comparison below
        // would always pass.
        const LeaderInfo me = *b->PlayerInfo();
        b->UpdateLeaderOtherInfo();
        int risers = 0;
        for (size_t i = 0; i < b->allLeaderDatas.size(); ++i) {
            const LeaderInfo& e = *b->allLeaderDatas[i];
            if (e.realPlayer) continue;
            ASSERT_GE(e.trophy, LeaderboardDatas::DRIFT_MIN_TROPHY);
            ASSERT_LE(e.trophy, LeaderboardDatas::DRIFT_MAX_TROPHY);
            const int d = e.trophy - before[i];
            // A player stopped at a bound may move less than the smallest step: 8995 plus 20 ends
            // at 9000, a change of 5.
            const bool clamped = e.trophy == 2049 || e.trophy == 9000;
            if (!clamped) {
                ASSERT_TRUE(std::abs(d) >= 10 && std::abs(d) <= 29) << d;
            }
            if (d > 0) ++risers;
        }
        // At most half of the board's hundred places may rise in one round.
        ASSERT_LE(risers, 50);
        EXPECT_EQ(b->PlayerInfo()->trophy, me.trophy);
        EXPECT_EQ(b->PlayerInfo()->rank, me.rank);
        b->UpdateLeaderboard();
    }
}

TEST_F(LeaderboardTest, OpponentsOnTheBoardComeFromNearTheTop) {
    auto b = StartUp();
    // 9500 beats the best generated count, 9000, so the player leads alone.
    Spread(*b, 9500);  // rank 1
    ASSERT_EQ(b->PlayerInfo()->rank, 1);
    int self = 0;
    for (int i = 0; i < 2000; ++i) {
        LeaderInfo enemy = b->GetEnemyByPlayerRank();
        // The drawn index counts from 0 at the top, so for the leader index 0 is the player's own
        // entry and index 1 is rank 2.
        if (enemy.realPlayer) ++self;
        else EXPECT_EQ(enemy.rank, 2);
    }
    // 80 % of 2000 draws is 1600; the margin of 100 is more than five standard deviations, so
    // chance alone hardly breaks it.
    EXPECT_GT(self, 1500);  // f * 1 rounds to 0 for f up to 0.5: 80 % of the draws
    EXPECT_LT(self, 1700);

    Spread(*b, 8510);  // ties with the 50th generated player and wins: rank 50
    ASSERT_EQ(b->PlayerInfo()->rank, 50);
    std::set<int> ranks;
    for (int i = 0; i < 2000; ++i) ranks.insert(b->GetEnemyByPlayerRank().rank);
    // The set is ordered, so its ends are the best and worst rank drawn. From rank 50 the draw
    // stops at 36, so the player cannot meet their own entry here.
    EXPECT_EQ(*ranks.begin(), 1);
    EXPECT_EQ(*ranks.rbegin(), 36);
}

TEST_F(LeaderboardTest, OffTheBoardTheOpponentIsGeneratedWithAnUnusedName) {
    auto b = StartUp();
    ASSERT_EQ(b->PlayerInfo()->rank, 5000);
    const std::set<std::string> onBoard = BoardNames(*b);
    std::set<std::string> countries;
    for (const auto& [id, row] : Ledgerline::RandomNameDataSheet::GetDictionary()) countries.insert(row.country);
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        LeaderInfo enemy = b->GetEnemyByPlayerRank();
        EXPECT_FALSE(enemy.name.empty());
        EXPECT_EQ(onBoard.count(enemy.name), 0u) << enemy.name;
        EXPECT_NE(enemy.name, "YOU");
        EXPECT_FALSE(enemy.realPlayer);
        EXPECT_EQ(countries.count(enemy.region), 1u) << enemy.region;
        seen.insert(enemy.name);
    }
    EXPECT_GT(seen.size(), 10u);  // freshly drawn each time
    // Generating an opponent must not add it to the board or rename anyone there.
    EXPECT_EQ(BoardNames(*b), onBoard);
}

TEST_F(LeaderboardTest, DamagedRecordIsRepairedWithOneLine) {
    {
        // Built by hand and saved without Init, so the faults reach the file as they are. The
        // board list stays empty, and the reload has to rebuild it as well.
        LeaderboardDatas bad;
        bad.playerInfo = std::make_shared<LeaderInfo>("", "DE", -1, -5, false);
        bad.playerInfo->rank = -3;
        for (int i = 0; i < 60; ++i) {
            // i % 40 repeats Name0 to Name19 for the last 20 entries.
            auto e = std::make_shared<LeaderInfo>("Name" + std::to_string(i % 40), "US", -1, 3000 + i, false);
            e->rank = i + 1;
            bad.otherInfo.push_back(e);
        }
        bad.otherInfo[3]->name = "";
        bad.otherInfo[4]->trophy = -20;
        bad.otherInfo[5]->rank = 9999;
        bad.otherInfo[6]->realPlayer = true;
        // Added last, so dropping it leaves the indices of the other entries, such as
        // otherInfo[4], unchanged.
        bad.otherInfo.push_back(nullptr);
        bad.winStreak = -4;
        bad.Save();
    }
    platform::LogCapture log;
    auto b = Restart();
    ExpectSoundBoard(*b);
    EXPECT_EQ(b->PlayerInfo()->name, "YOU");
    EXPECT_TRUE(b->PlayerInfo()->realPlayer);
    EXPECT_EQ(b->PlayerInfo()->trophy, 0);
    EXPECT_EQ(b->otherInfo[4]->trophy, 0);
    // The player and 100 generated players compete for 100 places. Both negative counts became 0,
    // so the player and otherInfo[4] tie for the last one.
    EXPECT_EQ(b->PlayerInfo()->rank, 100);  // wins the tie at 0 with otherInfo[4] for the last place
    EXPECT_EQ(b->winStreak, 0);
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("Leaderboard record repaired") != std::string::npos) ++lines;
    // However many faults were found, they are reported together in a single line.
    EXPECT_EQ(lines, 1);
    // 61 entries less the null one leave 60, so 40 are missing from the hundred.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "40 generated players added"));
    // Blanking entry 3 frees "Name3", so entry 43 now holds it alone. That leaves 19 duplicates
    // and one empty name, 20 in all.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "20 empty or duplicate names replaced"));

    // A sound record is left alone and logs nothing.
    log.Clear();
    // The previous restart saved the repaired record, so this one finds nothing to mend.
    Restart();
    EXPECT_FALSE(log.Contains("Leaderboard record repaired"));
}

TEST_F(LeaderboardTest, TheOpponentsBoostersReadTheStandingOfTheRecord) {
    auto b = StartUp();
    b->winStreak = 4;
    b->firstThreeWinCount = 1;
    b->Save();
    // Takes no argument: the standing comes from the leaderboard record itself, not from an object
    // passed in.
    const BoosterServices::PvpStanding standing = BoosterServices::ReadPvpStanding();
    EXPECT_EQ(standing.winStreak, 4);
    EXPECT_EQ(standing.firstThreeWinCount, 1);
}

TEST_F(LeaderboardTest, PvpLevelComesFromTheRowOfThePlayersRank) {
    auto b = StartUp();
    // Ranks on both sides of a row's edge, such as 4501 and 4500 or 11 and 10, show that both ends
    // of a row's rank range belong to it.
    struct Case {
        int rank, min, maxExclusive;
    } cases[] = {{5000, 16, 28}, {4501, 16, 28}, {4500, 26, 38}, {4000, 38, 48}, {101, 52, 60},
                 {100, 55, 60}, {11, 55, 60}, {10, 57, 60}, {1, 57, 60}};
    for (const Case& c : cases) {
        // Set directly while trophies stay at 0, so the level can follow from the rank alone;
        // recomputing the rank would overwrite it.
        b->PlayerInfo()->rank = c.rank;
        b->Save();
        std::set<int> levels;
        // The widest row here has 12 levels, so 300 draws practically always include both its
        // lowest and highest.
        for (int i = 0; i < 300; ++i) levels.insert(GameManager::GetLevelPvp());
        EXPECT_EQ(*levels.begin(), c.min) << c.rank;
        EXPECT_EQ(*levels.rbegin(), c.maxExclusive - 1) << c.rank;
    }
    platform::LogCapture log;
    b->PlayerInfo()->rank = 5000;
    b->Save();
    GameManager::GetLevelPvp();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "PVP: condition min: 16 condition max:28"));

    // A sheet that misses the rank: -1, said once.
    Ledgerline::PvpLevelDataSheet::Dictionary top;
    // Covers ranks 10 to 1 only, while the player still has rank 5000 from above.
    top.Add(0, Ledgerline::PvpLevelDataSheet{0, {10, 1}, 50, 60});
    Ledgerline::PvpLevelDataSheet::SetDictionary(std::move(top));
    // Forgets the earlier lines so that the error count below belongs to the next call alone.
    log.Clear();
    EXPECT_EQ(GameManager::GetLevelPvp(), -1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Not found"));
}

TEST_F(LeaderboardTest, UnreadableFileGivesAFreshBoard) {
    StartUp();
    {
        // The inner scope closes the stream, which writes its text out before Restart reads the
        // file.
        std::ofstream f(Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<LeaderboardDatas>()),
                        std::ios::binary | std::ios::trunc);
        f << "not a record at all, not even whole blocks";
    }
    platform::LogCapture log;
    auto b = Restart();
    ExpectSoundBoard(*b);
    // Rank 5000 is what a new record starts with, so nothing of the old one was carried over.
    EXPECT_EQ(b->PlayerInfo()->rank, 5000);
}

}  // namespace
