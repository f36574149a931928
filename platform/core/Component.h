#pragma once
// A component: behaviour attached to a GameObject. The engine calls the hooks;
// game code never calls them itself.
//
// Order: Awake when the object is created (deferred until the object is first
// active, and until a prefab or scene build has finished wiring its fields),
// then OnEnable; Start once before the first Update; OnDisable when the object
// leaves the active hierarchy or the component is disabled; OnDestroy once.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace platform {

class GameObject;
class Collider;

// The states of a component that a per-frame pass asks of each one it visits, side by side in
// one word (Scene::Due reads them at once).
struct ComponentHookState {
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    bool wantsUpdate = true;
    bool wantsFixedUpdate = true;
    bool wantsLateUpdate = true;
    bool updatesSuspended = false;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Transform* transformPtr() const;

    bool enabled() const { return hooks_.enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Routines owned by this component; they stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Name used in log lines: "ObjectName (TypeName)".
    std::string DebugName() const;

    // A kind that a system looks up every frame (the renderer's cameras, meshes, sprites...)
    // names its list here; the scene keeps that list as components come and go (Scene::Listed).
    virtual const std::type_info* SceneList() const { return nullptr; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the hook unused, so the scene stops calling it for this component
    // (most components, renderers among them, have no per-frame work). Overrides never call them.
    virtual void Update() { hooks_.wantsUpdate = false; }
    virtual void FixedUpdate() { hooks_.wantsFixedUpdate = false; }
    virtual void LateUpdate() { hooks_.wantsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The base versions mark the component as one without these hooks, so the physics and the
    // animators stop handing it contacts or events (the base does nothing with them).
    virtual void OnTriggerEnter(Collider& /*other*/) { wantsTriggerEnter_ = false; }
    virtual void OnAnimationEvent(const std::string& /*name*/) { wantsAnimationEvent_ = false; }
    // False once the base version above ran: the hook is not overridden.
    bool wantsTriggerEnter() const { return wantsTriggerEnter_; }
    bool wantsAnimationEvent() const { return wantsAnimationEvent_; }

protected:
    // A component whose Update, LateUpdate and FixedUpdate have nothing to do for a while (a
    // stopped particle system) leaves the scene's per-frame passes until it resumes, so an idle
    // one costs no visit. Resumed, it is called again at its place in creation order, in a pass
    // under way too when that pass has not reached its place yet: as if it had never left.
    void SuspendUpdates() { hooks_.updatesSuspended = true; }
    void ResumeUpdates();
    bool updatesSuspended() const { return hooks_.updatesSuspended; }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineRunner;
    GameObject* gameObject_ = nullptr;
    ComponentHookState hooks_;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int sceneIndex_ = -1;         // slot in the scene's component list
    // Contacts and animation events (not looked at by the per-frame passes).
    bool wantsTriggerEnter_ = true;
    bool wantsAnimationEvent_ = true;
    uint8_t listed_ = 0;  // the scene's per-frame lists that hold this component (Scene::kList...)
    // Set once a routine was started for this component: most never start one, and stopping
    // "all of them" then needs no walk over the running routines.
    bool everOwnedRoutine_ = false;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {
// Inline: every per-frame pass asks these of each component it walks.
inline Transform& Component::transform() const { return gameObject_->transform(); }
inline Transform* Component::transformPtr() const { return gameObject_ ? &gameObject_->transform() : nullptr; }
inline bool Component::isActiveAndEnabled() const {
    return hooks_.enabled && !hooks_.destroyed && gameObject_ && gameObject_->activeInHierarchy();
}
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace platform
