/*
 * Measures real time on the steady clock, which never runs backwards, as seconds since the clock
 * object was made.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace platform {

static int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemClock::SystemClock() : start_(NowNanos()) {}
double SystemClock::Now() { return static_cast<double>(NowNanos() - start_) * 1e-9; }

}  // namespace platform
