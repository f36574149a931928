#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   platform::Routine Blink(Light* l) {
//       for (;;) { l->Toggle(); co_await platform::WaitSeconds(0.5f); }
//   }
//   routineHandle = StartRoutine(Blink(light));
//
// Starting runs the body at once up to its first wait. A routine stops when
// StopRoutine is called with its handle, when its owner's object is
// deactivated, or when the owner is destroyed. A routine that throws logs the
// exception and ends; the frame goes on.
//
// Compiler note (g++ 12): pass predicates as named locals or lambdas that
// capture only pointers or references, build awaitables through the factory
// functions below, and never write lambda coroutines with captures.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Time.h"

namespace platform {

class Component;
class Tween;

enum class WaitKind { None, Frame, GameTime, RealTime, Fixed, Until, While };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;        // for GameTime / RealTime: the clock value to reach
    long long sinceFrame = 0;  // a wait never ends in the frame it began
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a Routine runs it as a nested routine; the parent resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<> parent);
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle handle_;
};

// Shared state of a started routine; handles refer to it weakly.
struct RoutineState;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    bool valid() const { return !state_.expired(); }
    explicit operator bool() const { return IsRunning(); }
    Component* owner() const;
    std::weak_ptr<RoutineState> state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitable for every simple wait; built only through the factories below.
class Wait {
public:
    explicit Wait(WaitKind kind, double until = 0, std::function<bool()> predicate = {})
        : kind_(kind), until_(until), predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { Note(h.promise().wait, kind_, until_, predicate_); }
    // Writes a wait into the routine's state, field by field: most waits carry no predicate, and
    // an empty one need not be copied.
    static void Note(WaitState& w, WaitKind kind, double until, const std::function<bool()>& predicate) {
        w.kind = kind;
        w.until = until;
        if (predicate) w.predicate = predicate;
        else if (w.predicate) w.predicate = nullptr;
        w.sinceFrame = (kind == WaitKind::Fixed) ? Time::fixedStepCount() : Time::frameCount();
    }
    void await_resume() const noexcept {}

private:
    WaitKind kind_;
    double until_;
    std::function<bool()> predicate_;
};

// Awaitable for a wait of one frame or one fixed step: it has only its kind to note (fight
// routines wait so many times a second, so it carries no predicate to make and destroy).
class WaitStep {
public:
    explicit WaitStep(WaitKind kind) : kind_(kind) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { Wait::Note(h.promise().wait, kind_, 0, kNone); }
    void await_resume() const noexcept {}

private:
    static inline const std::function<bool()> kNone;
    WaitKind kind_;
};

inline WaitStep WaitFrame() { return WaitStep(WaitKind::Frame); }  // the next frame
Wait WaitSeconds(float seconds);           // game time: the time scale slows or freezes it
Wait WaitRealtime(float seconds);          // real time: the time scale does not touch it
inline WaitStep WaitFixed() { return WaitStep(WaitKind::Fixed); }  // the next fixed step
Wait WaitUntil(std::function<bool()> predicate);
Wait WaitWhile(std::function<bool()> predicate);
Wait WaitRoutine(RoutineHandle handle);    // until a separately started routine has ended
Wait WaitTween(std::shared_ptr<Tween> tween);  // until the tween has completed or been killed

// Runs every started routine; the engine drives it from its frame.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component* owner);
    void StopAll();

    // Resumes routines whose wait of the given family has ended.
    void TickFixed();
    void TickFrame();

    size_t RunningCount() const;
    static RoutineRunner* Current();

private:
    void Resume(RoutineState* state);
    bool WaitOver(const WaitState& w, bool fixedPhase) const;
    void Tick(bool fixedPhase);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> running_;
    size_t fixedWaiters_ = 0;  // routines waiting for a fixed step (at least; stopped ones may linger)
    bool ticking_ = false;
};

}  // namespace platform
