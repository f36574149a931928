#pragma once
// Hand-over to the main thread. Service backends run their work on threads of their own
// (HTTP, file I/O) and Post the answer; the engine pumps the queue once per frame, just
// before Update, so every answer touches game state on the main thread only. Tickers are
// per-frame callbacks of backends that keep time (an ad that loads, a countdown).
//
//   std::thread([cb] { auto r = Fetch(); platform::MainThread::Post([cb, r] { cb(r); }); }).detach();
#include <functional>

namespace platform {

class MainThread {
public:
    using Task = std::function<void()>;
    // Any thread: queues the task for the next pump.
    static void Post(Task task);
    // Main thread: runs every queued task in posting order (tasks posted meanwhile wait for the
    // next pump), then every ticker. A task that throws is logged; the rest still run.
    static void Pump();
    // Main thread: a callback run at every pump; the id removes it.
    static int AddTicker(Task ticker);
    static void RemoveTicker(int id);
    // Tasks waiting for the next pump (tests).
    static size_t Pending();
    // Drops queued tasks and tickers (tests, between engines).
    static void Clear();
};

}  // namespace platform
