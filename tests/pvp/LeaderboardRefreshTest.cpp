// The board's periodic refresh: due once three hours have passed since the last one (UTC on
// both sides), at once for a new record or an untrusted stored moment; a refresh drifts,
// re-ranks and stores the moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "data/DataAsset.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "pvp/LeaderboardDatas.h"
#include "pvp/LeaderboardRefresh.h"

using Tessera::DateTime;
using Tessera::TimeSpan;
namespace fs = std::filesystem;

namespace {

const DateTime kNow(2026, 6, 1, 12, 0, 0);

TEST(LeaderboardRefreshRule, DueOnlyOnceThreeHoursHavePassed) {
    struct Case {
        const char* what;
        int64_t last;
        bool due;
        TimeSpan remaining;  // checked when not due
    } cases[] = {
        {"a new record", 0, true, {}},
        {"just refreshed", kNow.Ticks(), false, TimeSpan(3, 0, 0)},
        {"within three hours", (kNow - TimeSpan(2, 59, 59)).Ticks(), false, TimeSpan(0, 0, 1)},
        {"exactly three hours", (kNow - TimeSpan(3, 0, 0)).Ticks(), true, {}},
        {"a day ago", (kNow - TimeSpan(1, 0, 0, 0)).Ticks(), true, {}},
        {"in the future (clock set back)", (kNow + TimeSpan(0, 1, 0)).Ticks(), true, {}},
        {"negative ticks", -5, true, {}},
        {"largest ticks", INT64_MAX, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeaderboardRefresh::IsDue(c.last, kNow), c.due) << c.what;
        const TimeSpan left = LeaderboardRefresh::Remaining(c.last, kNow);
        if (c.due) EXPECT_LE(left, TimeSpan::Zero()) << c.what;
        else EXPECT_EQ(left, c.remaining) << c.what;
    }
}

TEST(LeaderboardRefreshRule, ARefreshDriftsReRanksAndStoresTheMoment) {
    const fs::path dir = fs::temp_directory_path() / ("leaderboard-refresh-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::Files::SetDataDir(dir.string());
    Tessera::LocalData::ResetSession();
    ASSERT_TRUE(Ledgerline::LoadGameData(std::string(SOURCE_DIR) + "/assets/data/DataSheets.json", {}).ok);
    platform::Random::SetSeed(11);
    auto board = LeaderboardDatas::Load();
    board->Init();
    std::vector<int> before;
    for (const auto& e : board->otherInfo) before.push_back(e->trophy);

    LeaderboardRefresh::Refresh(*board, kNow);
    int moved = 0;
    for (size_t i = 0; i < board->otherInfo.size(); ++i) moved += board->otherInfo[i]->trophy != before[i];
    EXPECT_GT(moved, 90);  // every generated player drifts unless a bound holds it
    for (size_t i = 1; i < board->allLeaderDatas.size(); ++i) {
        EXPECT_GE(board->allLeaderDatas[i - 1]->trophy, board->allLeaderDatas[i]->trophy);
        EXPECT_EQ(board->allLeaderDatas[i]->rank, static_cast<int>(i) + 1);
    }
    EXPECT_FALSE(LeaderboardRefresh::IsDue(board->lastTimeUpdateTrophy, kNow + TimeSpan(2, 0, 0)));

    Tessera::LocalData::ResetSession();  // as after a restart: the moment was saved
    EXPECT_EQ(LeaderboardDatas::Load()->lastTimeUpdateTrophy, kNow.Ticks());

    platform::Random::ClearSeed();
    Tessera::LocalData::ResetSession();
    Ledgerline::ClearAllSheets();
    fs::remove_all(dir);
}

}  // namespace
