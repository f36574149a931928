/*
 * Puts the game's UTC clock on simulated time. The installed lambda reads g_hoursMoved at each
 * call, so MovePlayClock(4) makes the next reading 14400 seconds later; installing again starts
 * from zero hours.
 */
#include "autoplay/Policy.h"

#include "foundation/DateTime.h"
#include "platform/core/Time.h"

namespace {
double g_hoursMoved = 0;
}

void InstallPlayClock() {
    g_hoursMoved = 0;
    const Tessera::DateTime start(2026, 1, 5, 9, 0, 0);
    Tessera::DateTime::SetClock([start] {
        const double seconds = platform::Time::unscaledTimeAsDouble() + g_hoursMoved * 3600.0;
        return Tessera::DateTime(start.Ticks() + static_cast<int64_t>(seconds * Tessera::TimeSpan::TicksPerSecond));
    });
}

void MovePlayClock(double hours) { g_hoursMoved += hours; }

double PlayClockHoursMoved() { return g_hoursMoved; }
