#pragma once
// The periodic refresh of the simulated board: every RefreshTrophyTime (3 hours) the generated
// players drift, the board is re-ranked and the moment is stored. The leaderboard screen
// drives it (when it opens and once a second while it is open).
//
// Times are UTC throughout: the stored moment is UTC ticks and is compared with the UTC clock.
// A refresh is due when three hours HAVE passed since the last one, or when the stored moment
// cannot be trusted (before year 1 or in the future, e.g. after the clock was set back);
// a new record (0 ticks) is due at once.
#include <cstdint>

#include "foundation/DateTime.h"

class LeaderboardDatas;

namespace LeaderboardRefresh {

bool IsDue(int64_t lastRefreshTicks, Tessera::DateTime nowUtc);
// Time left until the next refresh is due (zero or negative: due now).
Tessera::TimeSpan Remaining(int64_t lastRefreshTicks, Tessera::DateTime nowUtc);

// Drift, re-sort and re-rank, store the UTC moment; one save.
void Refresh(LeaderboardDatas& board, Tessera::DateTime nowUtc);

}  // namespace LeaderboardRefresh
