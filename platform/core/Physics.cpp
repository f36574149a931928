#include "platform/core/Physics.h"

#include <algorithm>

namespace platform {
namespace {
PhysicsWorld* g_world = nullptr;
}

PhysicsWorld::PhysicsWorld() { g_world = this; }
PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
}
PhysicsWorld* PhysicsWorld::Current() { return g_world; }

void PhysicsWorld::Register(Collider* c) { colliders_.push_back(c); }
void PhysicsWorld::Unregister(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void PhysicsWorld::Step() {}

}  // namespace platform
