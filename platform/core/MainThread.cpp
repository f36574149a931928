/*
 * Queues tasks from other threads and runs them, followed by the tickers, when the main thread
 * pumps. The mutex covers the task queue; adding, removing and walking tickers takes no lock, so
 * those calls must stay on the main thread.
 */
#include "platform/core/MainThread.h"

#include <exception>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {
struct State {
    std::mutex mutex;
    std::vector<MainThread::Task> tasks;
    std::map<int, MainThread::Task> tickers;  // main thread only
    int nextTicker = 1;
};
State& S() {
    static State s;
    return s;
}

void RunGuarded(const MainThread::Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a main-thread task");
    }
}
}  // namespace

void MainThread::Post(Task task) {
    // Calling an empty std::function would throw at the pump, so it is dropped here.
    if (!task) return;
    std::lock_guard<std::mutex> lock(S().mutex);
    S().tasks.push_back(std::move(task));
}

void MainThread::Pump() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        // Emptying the queue in one swap lets tasks call Post without deadlocking; what they post
        // lands in the next batch.
        batch.swap(S().tasks);
    }
    for (const Task& t : batch) RunGuarded(t);
    // A ticker may remove itself or add another: walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& [id, fn] : S().tickers) ids.push_back(id);
    for (int id : ids) {
        auto it = S().tickers.find(id);
        // Removed by a ticker that ran earlier in this pump.
        if (it == S().tickers.end()) continue;
        // Keeps the callable alive if the ticker removes itself while running.
        Task copy = it->second;
        RunGuarded(copy);
    }
}

int MainThread::AddTicker(Task ticker) {
    int id = S().nextTicker++;
    S().tickers[id] = std::move(ticker);
    return id;
}

void MainThread::RemoveTicker(int id) { S().tickers.erase(id); }

size_t MainThread::Pending() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().tasks.size();
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().tasks.clear();
    S().tickers.clear();
}

}  // namespace platform
