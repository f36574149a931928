/*
 * Runs callbacks after a wait or at intervals, as routines of a scene component. The public
 * functions check their input, do zero-time work at once in the caller, and otherwise start a
 * coroutine on the component and wrap its handle. An empty result therefore means either refused
 * input or work already done.
 */
#include "foundation/ExtensionMethods.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace Tessera::ExtensionMethods {
namespace {

bool Active(platform::Component* t) { return t && t->gameObject() && t->gameObject()->activeInHierarchy(); }

}  // namespace

// The relative term stays below any normal timeSec, so the absolute floor decides: 0 and values
// under eight denormal steps pass, while 0.001 does not.
bool IsZeroTime(float timeSec) {
    const float tolerance = std::max(0.000001f * std::fabs(timeSec), std::numeric_limits<float>::denorm_min() * 8.f);
    return std::fabs(timeSec) < tolerance;
}

// Parameters are taken by value so the coroutine keeps its own copies after the caller has
// returned.
platform::Routine DelayRoutine(float timeSec, Action action, bool ignoreTimeScale) {
    if (ignoreTimeScale)
        co_await platform::WaitRealtime(timeSec);
    else
        co_await platform::WaitSeconds(timeSec);
    if (action) action();
}

platform::Routine DoActionEveryTimeRoutine(float timeSec, int count, Action action, Action compeleteAction,
                                           bool ignoreTimeScale) {
    // Reached when doOnStart has used up the only run: a count of 1 arrives here as 0.
    if (count == 0) {
        if (compeleteAction) compeleteAction();
        co_return;
    }
    for (;;) {
        if (ignoreTimeScale)
            co_await platform::WaitRealtime(timeSec);
        else
            co_await platform::WaitSeconds(timeSec);
        // A negative count is left alone, so it never meets the zero test below and the loop is
        // endless.
        if (count > 0) --count;
        if (action) action();
        if (count == 0) {
            if (compeleteAction) compeleteAction();
            co_return;
        }
    }
}

DisposableRoutine Delay(platform::Component* t, float timeSec, Action action, bool ignoreTimeScale) {
    if (!action || timeSec < 0.f || !Active(t)) return {};
    if (IsZeroTime(timeSec)) {
        action();
        return {};
    }
    return DisposableRoutine(t, t->StartRoutine(DelayRoutine(timeSec, std::move(action), ignoreTimeScale)));
}

DisposableRoutine DoActionEveryTime(platform::Component* t, float timeSec, int count, Action action,
                                    Action compeleteAction, bool doOnStart, bool ignoreTimeScale) {
    if (!action || !Active(t)) return {};
    if (count > 0 && IsZeroTime(timeSec)) {
        for (int i = 0; i < count; ++i) action();
        if (compeleteAction) compeleteAction();
        return {};
    }
    if (timeSec > 0.f) {
        if (doOnStart) {
            action();
            // A count of 3 leaves 2 for the routine; the endless -1 becomes -2, which is still
            // endless.
            --count;
        }
        return DisposableRoutine(
            t, t->StartRoutine(DoActionEveryTimeRoutine(timeSec, count, std::move(action), std::move(compeleteAction),
                                                        ignoreTimeScale)));
    }
    return {};
}

DisposableRoutine DoActionEveryTime(platform::Component* t, float timeSec, Action action, Action compeleteAction,
                                    bool doOnStart, bool ignoreTimeScale) {
    return DoActionEveryTime(t, timeSec, -1, std::move(action), std::move(compeleteAction), doOnStart, ignoreTimeScale);
}

}  // namespace Tessera::ExtensionMethods
