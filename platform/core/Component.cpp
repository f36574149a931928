/*
 * Switches a component on and off, and starts, stops and names what belongs to it. The enable
 * state lives here, while the scene's per-frame lists and the current RoutineRunner do the
 * running, so a component coming back to work has to rejoin those lists.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <cxxabi.h>

namespace platform {

Component::~Component() { MarkDead(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == hooks_.enabled) return;
    hooks_.enabled = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !hooks_.awoken) return;
    // The mark changes before the hook runs, so a hook that calls SetEnabled again sees a
    // consistent state: OnEnable disabling its own component gets its OnDisable at once, and the
    // re-read of the flag below then skips the join.
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    // Disabled, it leaves the per-frame lists at their next pass; enabled, it joins them again.
    if (hooks_.enabled && gameObject_) gameObject_->scene()->JoinHookLists(this);
}

void Component::ResumeUpdates() {
    if (!hooks_.updatesSuspended) return;
    hooks_.updatesSuspended = false;
    if (gameObject_) gameObject_->scene()->JoinHookLists(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Asks about the object, not the enabled flag: a disabled component on an active object can
    // still start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || hooks_.destroyed) {
        Log::Warning("Routine couldn't be started because " + DebugName() + " is inactive");
        return {};
    }
    RoutineRunner* runner = RoutineRunner::Current();
    if (!runner) return {};
    return runner->Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->Stop(handle);
}

void Component::StopAllRoutines() {
    if (!everOwnedRoutine_) return;
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAllOf(this);
}

std::string Component::DebugName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangled name is allocated with malloc, so it is copied into the string and then freed.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return (gameObject_ ? gameObject_->name : std::string("?")) + " (" + type + ")";
}

}  // namespace platform
