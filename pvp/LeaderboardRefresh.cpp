#include "pvp/LeaderboardRefresh.h"

#include "pvp/LeaderboardDatas.h"

using Tessera::DateTime;
using Tessera::TimeSpan;

namespace LeaderboardRefresh {

TimeSpan Remaining(int64_t lastRefreshTicks, DateTime nowUtc) {
    const int64_t now = nowUtc.Ticks();
    // Untrusted moments (negative, or later than now) are due: no overflow below either.
    if (lastRefreshTicks < 0 || lastRefreshTicks > now) return TimeSpan::Zero();
    const int64_t passed = now - lastRefreshTicks;
    return TimeSpan::FromTicks(LeaderboardDatas::RefreshTrophyTime.Ticks() - passed);
}

bool IsDue(int64_t lastRefreshTicks, DateTime nowUtc) { return Remaining(lastRefreshTicks, nowUtc) <= TimeSpan::Zero(); }

void Refresh(LeaderboardDatas& board, DateTime nowUtc) {
    board.UpdateLeaderOtherInfo();
    // Stored before the re-rank, so its save carries the moment too: one save, not two.
    board.lastTimeUpdateTrophy = nowUtc.Ticks();
    board.UpdateLeaderboard();
}

}  // namespace LeaderboardRefresh
