#pragma once
// Delayed and repeated actions on any scene component, run as routines of that component
// (they stop when it is deactivated or destroyed). Each returns a DisposableRoutine; an
// empty one (false) when nothing was started. Disposing it stops the routine.
//
//   using namespace Tessera::ExtensionMethods;
//   auto h = Delay(this, 2.5f, [this] { OpenEndScreen(); });
//   auto tick = DoActionEveryTime(this, 1.f, [this] { --secondsLeft; });   // endless
//   tick.Dispose();
#include <concepts>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Tessera {

class DisposableRoutine {
public:
    DisposableRoutine() = default;
    DisposableRoutine(platform::Component* target, platform::RoutineHandle routine)
        : target_(target), routine_(std::move(routine)), set_(true) {}

    platform::Component* target() const { return target_.get(); }
    const platform::RoutineHandle& routine() const { return routine_; }
    // True when a routine was started (it may have ended since).
    explicit operator bool() const { return set_; }
    bool IsRunning() const { return routine_.IsRunning(); }

    // Stops the routine on its target when one is set (and the target still exists).
    void Dispose() {
        if (!set_) return;
        if (platform::Component* t = target_.get()) t->StopRoutine(routine_);
    }

private:
    platform::Ref<platform::Component> target_;
    platform::RoutineHandle routine_;
    bool set_ = false;
};

namespace ExtensionMethods {

using Action = std::function<void()>;

// Zero within single-precision tolerance.
bool IsZeroTime(float timeSec);

DisposableRoutine Delay(platform::Component* t, float timeSec, Action action, bool ignoreTimeScale = false);

DisposableRoutine DoActionEveryTime(platform::Component* t, float timeSec, int count, Action action,
                                    Action compeleteAction, bool doOnStart = false, bool ignoreTimeScale = false);
// count = -1: repeats until disposed.
DisposableRoutine DoActionEveryTime(platform::Component* t, float timeSec, Action action, Action compeleteAction,
                                    bool doOnStart = false, bool ignoreTimeScale = false);
// Without compeleteAction. (The flags are exactly bool so a callable is never taken for one.)
template <std::same_as<bool> B = bool>
DisposableRoutine DoActionEveryTime(platform::Component* t, float timeSec, int count, Action action,
                                    B doOnStart = false, B ignoreTimeScale = false) {
    return DoActionEveryTime(t, timeSec, count, std::move(action), Action(), doOnStart, ignoreTimeScale);
}
template <std::same_as<bool> B = bool>
DisposableRoutine DoActionEveryTime(platform::Component* t, float timeSec, Action action, B doOnStart = false,
                                    B ignoreTimeScale = false) {
    return DoActionEveryTime(t, timeSec, -1, std::move(action), Action(), doOnStart, ignoreTimeScale);
}

// The routines themselves.
platform::Routine DelayRoutine(float timeSec, Action action, bool ignoreTimeScale);
platform::Routine DoActionEveryTimeRoutine(float timeSec, int count, Action action, Action compeleteAction,
                                           bool ignoreTimeScale);

}  // namespace ExtensionMethods
}  // namespace Tessera
