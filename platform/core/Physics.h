#pragma once
// Trigger contacts between colliders. After each fixed step every trigger is
// tested against the colliders it newly overlaps, and OnTriggerEnter reaches
// the enabled components of both objects (each side is told the other's
// collider). An overlap that persists is reported once; leaving and entering
// again reports again, and so does a collider that is disabled and enabled
// while overlapping. Two triggers that meet are one contact, reported to both.
//
// Shapes take the transform's world position, rotation and lossy scale:
// a sphere's radius scales by the largest axis, a box is oriented with the
// object, a capsule's radius scales by the larger of its two cross axes.
// Colliders on inactive objects, disabled colliders and objects marked for
// destruction take no part.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Collider;

namespace physics_detail {
// A collider in world space: a box (centre, axes, half extents) or a "round" shape, the points
// within `radius` of the segment p0-p1 (a sphere has p0 == p1).
struct WorldShape {
    Collider* collider = nullptr;
    bool box = false;
    bool trigger = false;
    glm::vec3 center{0.f};
    glm::vec3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0.f};
    glm::vec3 p0{0.f}, p1{0.f};
    float radius = 0;
    glm::vec3 min{0.f}, max{0.f};
};
// What a cached world shape was computed from: the transform's version and the bits of the
// collider's fields (the same bits make the same shape).
struct ShapeKey {
    static constexpr int FIELDS = 7;  // centre (3), box size or (radius, height, direction) (3), trigger
    uint64_t version = 0;             // 0: never computed
    uint32_t fields[FIELDS] = {};
};
}  // namespace physics_detail

class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule };
    explicit Collider(Shape shape) : shape_(shape) {}
    ~Collider() override;

    Shape shape() const { return shape_; }
    bool isTrigger = false;
    glm::vec3 center{0.f};  // in the object's local space

    void OnEnable() override;
    void OnDisable() override;

    // World-space bounds (axis-aligned), for broad tests and debugging.
    void WorldBounds(glm::vec3& min, glm::vec3& max) const;

private:
    friend class PhysicsWorld;
    Shape shape_;
    uint32_t id_ = 0;  // new on every registration, so a re-enabled collider starts fresh contacts
    bool registered_ = false;
    // World shape of the last step, reused while the transform and the fields stay the same.
    mutable physics_detail::WorldShape cached_;
    mutable physics_detail::ShapeKey cachedKey_;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float r, bool trigger = false) : Collider(Shape::Sphere) {
        radius = r;
        isTrigger = trigger;
    }
    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(const glm::vec3& s, bool trigger = false) : Collider(Shape::Box) {
        size = s;
        isTrigger = trigger;
    }
    glm::vec3 size{1.f};  // full extents in local space
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(float r, float h, bool trigger = false) : Collider(Shape::Capsule) {
        radius = r;
        height = h;
        isTrigger = trigger;
    }
    float radius = 0.5f;
    float height = 2.f;  // end to end, including both caps
    int direction = 1;   // local axis: 0 = x, 1 = y, 2 = z
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    static PhysicsWorld* Current();

    void Register(Collider* c);
    void Unregister(Collider* c);
    // Runs after each fixed step: finds new trigger contacts and reports them.
    void Step();
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Whether two colliders overlap now (whatever their trigger flags).
    static bool Overlap(const Collider& a, const Collider& b);
    // Nearest collider hit by the ray within maxDistance (the direction need not be unit length).
    // Triggers count only when includeTriggers is set.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = 1e30f, bool includeTriggers = false) const;

private:
    struct Contact {
        Ref<Collider> a, b;
        uint32_t idA, idB;
    };
    static bool Participates(const Collider* c);
    static const physics_detail::WorldShape& CachedShape(const Collider& c);

    std::vector<Collider*> colliders_;
    uint32_t nextId_ = 1;
    // Overlapping pairs as (smaller id << 32 | larger id), sorted; current_ is the scratch of a step.
    std::vector<uint64_t> pairs_, current_;
    std::vector<Contact> fresh_;
    // Registered colliders in sweep order (by the low edge of their bounds along the sweep axis
    // as last computed, then by id); a step re-sorts them by insertion, which is linear while
    // things move little.
    // What the sort and the sweep read of each collider is kept here, side by side, so they walk
    // one array instead of following a pointer to each collider.
    struct SweepEntry {
        float lo = 0, hi = 0;  // extent of the bounds along the sweep axis
        uint32_t id = 0;
        bool trigger = false;
        bool inStep = false;   // takes part in the step being run
        Collider* collider = nullptr;
    };
    std::vector<SweepEntry> sweep_;
    std::vector<const SweepEntry*> later_;  // scratch of a step's sweep: the triggers passed
};

}  // namespace platform
