#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace platform {

struct RoutineState {
    Component* owner = nullptr;
    std::weak_ptr<bool> ownerLife;
    const bool* ownerAlive = nullptr;  // the flag ownerLife guards; read only while it has not expired
    std::vector<Routine::Handle> stack;  // front: the started routine; back: the innermost nested one
    bool finished = false;
    bool stopRequested = false;
    bool resuming = false;
    std::exception_ptr childError;  // handed to the parent when a nested routine threw

    void DestroyFrames() {
        while (!stack.empty()) {
            stack.back().destroy();
            stack.pop_back();
        }
        finished = true;
    }
};

namespace {
thread_local RoutineState* g_current = nullptr;
RoutineRunner* g_runner = nullptr;

void LogRoutineError(const std::exception_ptr& e, const Component* owner) {
    std::string where = owner ? " in a routine of " + owner->DebugName() : " in a routine";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Exception(std::string(ex.what()) + where);
    } catch (...) {
        Log::Exception("unknown exception" + where);
    }
}
// The innermost routine of the state ran to its end: its frame goes, and its error (if any) is
// handed to the parent. False when it was the outermost: the whole routine has ended. (A call of
// its own, so resuming a routine that only waits again keeps a small frame.)
[[gnu::noinline]] bool PopFinished(RoutineState* state) {
    Routine::Handle now = state->stack.back();
    std::exception_ptr error = now.promise().error;
    now.destroy();
    state->stack.pop_back();
    if (state->stack.empty()) {
        state->finished = true;
        if (error) LogRoutineError(error, state->owner);
        return false;
    }
    state->childError = error;  // the parent's await_resume rethrows it
    return true;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Awaiter::await_suspend(std::coroutine_handle<>) {
    RoutineState* state = g_current;
    if (!state) {
        // Only the runner resumes routines, so there is always a current state here.
        Log::Error("A nested routine was awaited outside the routine runner; it is skipped");
        child.destroy();
        child = {};
        return false;
    }
    state->stack.push_back(child);
    child.resume();
    if (state->stopRequested) return true;  // the runner tears the whole stack down
    if (!child.done()) return true;         // the parent waits; the runner now resumes the child
    // Finished synchronously: keep going in the parent without a round trip.
    if (child.promise().error) state->childError = child.promise().error;
    child.destroy();
    state->stack.pop_back();
    child = {};
    return false;
}

void Routine::Awaiter::await_resume() {
    RoutineState* state = g_current;
    if (state && state->childError) {
        auto e = state->childError;
        state->childError = nullptr;
        std::rethrow_exception(e);
    }
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

Component* RoutineHandle::owner() const {
    auto s = state_.lock();
    return s ? s->owner : nullptr;
}

Wait WaitSeconds(float s) { return Wait(WaitKind::GameTime, Time::timeAsDouble() + s); }
Wait WaitRealtime(float s) { return Wait(WaitKind::RealTime, Time::realtimeAsDouble() + s); }
Wait WaitUntil(std::function<bool()> p) { return Wait(WaitKind::Until, 0, std::move(p)); }
Wait WaitWhile(std::function<bool()> p) { return Wait(WaitKind::While, 0, std::move(p)); }

Wait WaitRoutine(RoutineHandle handle) {
    return Wait(WaitKind::Until, 0, [handle] { return !handle.IsRunning(); });
}

Wait WaitTween(std::shared_ptr<Tween> tween) {
    std::weak_ptr<Tween> weak = tween;
    return Wait(WaitKind::Until, 0, [weak] {
        auto t = weak.lock();
        return !t || !t->IsActive();
    });
}

RoutineRunner::RoutineRunner() { g_runner = this; }
RoutineRunner::~RoutineRunner() {
    StopAll();
    if (g_runner == this) g_runner = nullptr;
}

RoutineRunner* RoutineRunner::Current() { return g_runner; }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    if (owner) {
        owner->everOwnedRoutine_ = true;
        state->ownerLife = owner->LifeToken();
        state->ownerAlive = state->ownerLife.lock().get();
    }
    state->stack.push_back(routine.Release());
    running_.push_back(state);
    Resume(state.get());  // `state` keeps it alive even if the body stops every routine
    return RoutineHandle(state);
}

void RoutineRunner::Resume(RoutineState* state) {
    RoutineState* previous = g_current;
    g_current = state;
    state->resuming = true;
    while (!state->stack.empty() && !state->stopRequested) {
        Routine::Handle top = state->stack.back();
        top.resume();
        if (state->stopRequested) break;
        if (!state->stack.back().done()) break;  // waiting
        if (!PopFinished(state)) break;
    }
    state->resuming = false;
    g_current = previous;
    if (state->stopRequested) state->DestroyFrames();
    else if (!state->finished && state->stack.back().promise().wait.kind == WaitKind::Fixed) ++fixedWaiters_;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto state = handle.state().lock();
    if (!state || state->finished) return;
    state->stopRequested = true;
    if (!state->resuming) state->DestroyFrames();
}

void RoutineRunner::StopAllOf(const Component* owner) {
    for (auto& s : running_) {
        if (s->owner == owner && !s->finished) {
            s->stopRequested = true;
            if (!s->resuming) s->DestroyFrames();
        }
    }
}

void RoutineRunner::StopAll() {
    for (auto& s : running_) {
        s->stopRequested = true;
        if (!s->resuming) s->DestroyFrames();
    }
    if (!ticking_) running_.clear();
}

inline bool RoutineRunner::WaitOver(const WaitState& w, bool fixedPhase) const {
    if (w.kind == WaitKind::Fixed) return fixedPhase && Time::fixedStepCount() > w.sinceFrame;
    if (fixedPhase) return false;
    if (Time::frameCount() <= w.sinceFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        case WaitKind::GameTime: return Time::timeAsDouble() >= w.until - 1e-6;  // summed frame steps drift
        case WaitKind::RealTime: return Time::realtimeAsDouble() >= w.until - 1e-6;
        case WaitKind::Until: return !w.predicate || w.predicate();
        case WaitKind::While: return !w.predicate || !w.predicate();
        case WaitKind::Fixed: return false;
    }
    return false;
}

void RoutineRunner::Tick(bool fixedPhase) {
    // The fixed-step pass looks at the routines only when one waits for a fixed step.
    if (fixedPhase && fixedWaiters_ == 0) return;
    fixedWaiters_ = 0;  // counted again below (and by Resume for routines that wait anew)
    ticking_ = true;
    size_t count = running_.size();  // routines started during this tick wait for the next one
    for (size_t i = 0; i < count; ++i) {
        // running_ may grow during the tick but loses no entry before Compact, so the state stays alive.
        RoutineState* s = running_[i].get();
        if (s->finished) continue;
        if (s->owner) {
            if (s->ownerLife.expired() || !*s->ownerAlive) {
                s->DestroyFrames();
                continue;
            }
        }
        const WaitState& wait = s->stack.back().promise().wait;
        if (fixedPhase) {
            // Only a fixed-step wait can end here, and it has no predicate that could throw.
            if (wait.kind != WaitKind::Fixed) continue;
            if (Time::fixedStepCount() > wait.sinceFrame) Resume(s);
            else ++fixedWaiters_;
            continue;
        }
        bool over;
        try {
            over = WaitOver(wait, false);
        } catch (const std::exception& e) {
            Log::Exception(std::string(e.what()) + " in a routine's wait condition");
            s->DestroyFrames();
            continue;
        }
        if (over) Resume(s);
        else if (wait.kind == WaitKind::Fixed) ++fixedWaiters_;
    }
    ticking_ = false;
    Compact();
}

void RoutineRunner::TickFixed() { Tick(true); }
void RoutineRunner::TickFrame() { Tick(false); }

void RoutineRunner::Compact() {
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const auto& s) { return s->finished; }),
                   running_.end());
}

size_t RoutineRunner::RunningCount() const {
    size_t n = 0;
    for (auto& s : running_) n += !s->finished;
    return n;
}

}  // namespace platform
