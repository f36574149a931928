#pragma once
// Trigger contacts between colliders. After each fixed step every trigger is
// tested against the colliders it newly overlaps, and OnTriggerEnter reaches
// the components of both objects.
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Collider;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    static PhysicsWorld* Current();

    void Register(Collider* c);
    void Unregister(Collider* c);
    // Runs after each fixed step.
    void Step();
    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    std::vector<Collider*> colliders_;
};

}  // namespace platform
