#include "platform/core/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

PhysicsWorld* g_world = nullptr;

// The axis the step sweeps along (2: z, across the board's rows, the way most shots fly: fewer
// ranges overlap on it than on x, where a column of units and its shots share one range).
constexpr int SWEEP_AXIS = 2;

using physics_detail::WorldShape;

// Whether the world matrix of a root is finite, from the values it is made of (the rotation's
// entries stay within a few units when the quaternion does).
bool FiniteRoot(const Transform& t) {
    if (t.parent()) return false;
    const glm::quat& q = t.localRotation();
    const glm::vec3& s = t.localScale();
    auto small = [](float v, float limit) { return std::abs(v) <= limit; };  // false for NaN
    return small(q.w, 2.f) && small(q.x, 2.f) && small(q.y, 2.f) && small(q.z, 2.f) && small(s.x, 1e30f) &&
           small(s.y, 1e30f) && small(s.z, 1e30f);
}

// Writes the collider's world shape into `w`. The fields a shape does not use (a round shape's axes
// and half extents) are left as they are: a cached shape keeps its collider's kind for good.
void ToWorld(const Collider& c, WorldShape& w) {
    w.collider = const_cast<Collider*>(&c);
    w.trigger = c.isTrigger;
    const Transform& t = c.transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    // A collider on its object's origin (a projectile's) is centred on the object's position: in
    // the matrix product every other term is a signed zero while the matrix is finite, so the
    // sum is that position to the bit, and a root's needs no matrix made after each move.
    w.center = c.center == glm::vec3(0.f) && FiniteRoot(t) ? t.position() : t.TransformPoint(c.center);
    switch (c.shape()) {
    case Collider::Shape::Sphere: {
        auto& s = static_cast<const SphereCollider&>(c);
        w.box = false;
        w.radius = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
        w.p0 = w.p1 = w.center;
        w.min = w.center - glm::vec3(w.radius);
        w.max = w.center + glm::vec3(w.radius);
        break;
    }
    case Collider::Shape::Capsule: {
        auto& s = static_cast<const CapsuleCollider&>(c);
        w.box = false;
        int d = std::clamp(s.direction, 0, 2);
        float across = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
        w.radius = std::abs(s.radius) * across;
        float halfLength = std::max(std::abs(s.height) * scale[d] * 0.5f, w.radius);
        glm::vec3 local(0.f);
        local[d] = 1.f;
        glm::vec3 dir = t.rotation() * local;
        float seg = halfLength - w.radius;
        w.p0 = w.center - dir * seg;
        w.p1 = w.center + dir * seg;
        w.min = glm::min(w.p0, w.p1) - glm::vec3(w.radius);
        w.max = glm::max(w.p0, w.p1) + glm::vec3(w.radius);
        break;
    }
    case Collider::Shape::Box: {
        auto& s = static_cast<const BoxCollider&>(c);
        w.box = true;
        w.half = glm::abs(s.size) * 0.5f * scale;
        w.p0 = w.p1 = glm::vec3(0.f);
        w.radius = 0;
        glm::quat rot = t.rotation();
        glm::vec3 extent(0.f);
        for (int i = 0; i < 3; ++i) {
            glm::vec3 unit(0.f);
            unit[i] = 1.f;
            w.axis[i] = rot * unit;
            extent += glm::abs(w.axis[i]) * w.half[i];
        }
        w.min = w.center - extent;
        w.max = w.center + extent;
        break;
    }
    }
}

WorldShape ToWorld(const Collider& c) {
    WorldShape w;
    ToWorld(c, w);
    return w;
}

inline uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// The bits of the fields a collider's shape is made from, as its key holds them.
inline void FieldsOf(const Collider& c, uint32_t (&f)[physics_detail::ShapeKey::FIELDS]) {
    f[0] = Bits(c.center.x);
    f[1] = Bits(c.center.y);
    f[2] = Bits(c.center.z);
    switch (c.shape()) {
    case Collider::Shape::Sphere:
        f[3] = Bits(static_cast<const SphereCollider&>(c).radius);
        f[4] = f[5] = 0;
        break;
    case Collider::Shape::Capsule: {
        auto& s = static_cast<const CapsuleCollider&>(c);
        f[3] = Bits(s.radius);
        f[4] = Bits(s.height);
        f[5] = static_cast<uint32_t>(s.direction);
        break;
    }
    case Collider::Shape::Box: {
        const glm::vec3& size = static_cast<const BoxCollider&>(c).size;
        f[3] = Bits(size.x);
        f[4] = Bits(size.y);
        f[5] = Bits(size.z);
        break;
    }
    }
    f[6] = c.isTrigger;
}

// Squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDist2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const float eps = 1e-12f;
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// Squared distance from a point to a box.
float PointBoxDist2(const glm::vec3& p, const WorldShape& box) {
    glm::vec3 d = p - box.center;
    float out = 0;
    for (int i = 0; i < 3; ++i) {
        float v = glm::dot(d, box.axis[i]);
        float excess = std::abs(v) - box.half[i];
        if (excess > 0) out += excess * excess;
    }
    return out;
}

// Squared distance from a segment to a box. The distance to a convex set is convex along a
// segment, so a ternary search finds its minimum.
float SegmentBoxDist2(const glm::vec3& a, const glm::vec3& b, const WorldShape& box) {
    if (glm::dot(b - a, b - a) <= 1e-12f) return PointBoxDist2(a, box);
    float lo = 0, hi = 1;
    for (int i = 0; i < 48; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointBoxDist2(a + (b - a) * m1, box) <= PointBoxDist2(a + (b - a) * m2, box)) hi = m2;
        else lo = m1;
    }
    return PointBoxDist2(a + (b - a) * ((lo + hi) * 0.5f), box);
}

// Separating-axis test of two oriented boxes.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
    float R[3][3], AbsR[3][3];
    const float eps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axis[i], B.axis[j]);
            AbsR[i][j] = std::abs(R[i][j]) + eps;
        }
    glm::vec3 d = B.center - A.center;
    float t[3] = {glm::dot(d, A.axis[0]), glm::dot(d, A.axis[1]), glm::dot(d, A.axis[2])};
    const glm::vec3 &a = A.half, &b = B.half;
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::abs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

bool Test(const WorldShape& a, const WorldShape& b) {
    if (a.box && b.box) return BoxBox(a, b);
    if (a.box) return SegmentBoxDist2(b.p0, b.p1, a) <= b.radius * b.radius;
    if (b.box) return SegmentBoxDist2(a.p0, a.p1, b) <= a.radius * a.radius;
    float r = a.radius + b.radius;
    return SegmentSegmentDist2(a.p0, a.p1, b.p0, b.p1) <= r * r;
}

bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// Ray (unit direction) against the points within r of a point; distance or a negative value.
float RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d), k = glm::dot(m, m) - r * r;
    if (k <= 0) return 0;  // starts inside
    if (b > 0) return -1;
    float disc = b * b - k;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

float RayRound(const glm::vec3& o, const glm::vec3& d, const WorldShape& s) {
    float best = -1;
    auto take = [&best](float t) {
        if (t >= 0 && (best < 0 || t < best)) best = t;
    };
    take(RaySphere(o, d, s.p0, s.radius));
    glm::vec3 axis = s.p1 - s.p0;
    float len = glm::length(axis);
    if (len <= 1e-6f) return best;
    take(RaySphere(o, d, s.p1, s.radius));
    glm::vec3 u = axis / len, w = o - s.p0;
    glm::vec3 dp = d - u * glm::dot(d, u), wp = w - u * glm::dot(w, u);
    float a = glm::dot(dp, dp), b = glm::dot(dp, wp), c = glm::dot(wp, wp) - s.radius * s.radius;
    if (a > 1e-12f) {
        float disc = b * b - a * c;
        if (disc >= 0) {
            float t = c <= 0 ? 0.f : (-b - std::sqrt(disc)) / a;
            float along = glm::dot(w + d * t, u);
            if (t >= 0 && along >= 0 && along <= len) take(t);
        }
    }
    return best;
}

float RayBox(const glm::vec3& o, const glm::vec3& d, const WorldShape& box) {
    glm::vec3 rel = o - box.center;
    float tmin = 0, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        float e = glm::dot(rel, box.axis[i]), f = glm::dot(d, box.axis[i]);
        if (std::abs(f) < 1e-9f) {
            if (std::abs(e) > box.half[i]) return -1;
            continue;
        }
        float t1 = (-box.half[i] - e) / f, t2 = (box.half[i] - e) / f;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

// Scratch of a step, reused so steady steps do not allocate.
struct Candidate {
    uint64_t key;
    Collider *a, *b;
};

std::vector<Candidate>& Candidates() {
    static std::vector<Candidate> c;
    return c;
}
std::vector<Ref<Component>>& Receivers() {
    static std::vector<Ref<Component>> r;
    return r;
}

void Notify(GameObject* object, Collider& other) {
    auto& receivers = Receivers();
    size_t base = receivers.size();
    for (auto& owned : object->components())
        if (owned->wantsTriggerEnter()) receivers.emplace_back(owned.get());
    size_t end = receivers.size();
    Ref<Collider> otherRef(&other);
    for (size_t i = base; i < end; ++i) {
        Component* c = receivers[i].get();
        Collider* o = otherRef.get();
        if (!o) break;  // the other side was destroyed by an earlier receiver
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            c->OnTriggerEnter(*o);
        } catch (const std::exception& e) {
            Log::Exception(std::string(e.what()) + " in OnTriggerEnter of " + c->DebugName());
        }
    }
    receivers.resize(base);
}

}  // namespace

// ---------------------------------------------------------------- colliders

Collider::~Collider() {
    if (registered_ && PhysicsWorld::Current()) PhysicsWorld::Current()->Unregister(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
    if (registered_ && PhysicsWorld::Current()) PhysicsWorld::Current()->Unregister(this);
}

void Collider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    WorldShape w = ToWorld(*this);
    min = w.min;
    max = w.max;
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() { g_world = this; }
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->registered_ = false;
    if (g_world == this) g_world = nullptr;
}
PhysicsWorld* PhysicsWorld::Current() { return g_world; }

void PhysicsWorld::Register(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->id_ = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    colliders_.push_back(c);
    SweepEntry e;
    e.lo = c->cached_.min[SWEEP_AXIS];
    e.hi = c->cached_.max[SWEEP_AXIS];
    e.id = c->id_;
    e.collider = c;
    sweep_.push_back(e);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    sweep_.erase(std::remove_if(sweep_.begin(), sweep_.end(), [c](const SweepEntry& e) { return e.collider == c; }),
                 sweep_.end());
    // Its pairs vanish at the next step: they are no longer found, and a new registration gets a new id.
}

inline bool PhysicsWorld::Participates(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed();
}

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) {
    WorldShape wa = ToWorld(a), wb = ToWorld(b);
    return BoundsOverlap(wa, wb) && Test(wa, wb);
}

// Whether the 12 bytes at `p` (three floats, or two floats and an int) have the bits of the three
// words at `f`: two loads a side instead of three, and no word taken apart.
inline bool SameBits12(const void* p, const uint32_t* f) {
    uint64_t a, b;
    uint32_t c, d;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, f, 8);
    std::memcpy(&c, static_cast<const char*>(p) + 8, 4);
    std::memcpy(&d, f + 2, 4);
    return ((a ^ b) | (c ^ d)) == 0;
}

// Whether the fields of the collider still have the bits its key holds (read in place: most
// colliders are looked at every step and have not changed). A capsule's radius, height and
// direction are declared one after the other, three 4-byte members with nothing between them, and
// are read as one block, as a box's size is.
inline bool FieldsHold(const Collider& c, const uint32_t (&f)[physics_detail::ShapeKey::FIELDS]) {
    if (!SameBits12(&c.center, f) || static_cast<uint32_t>(c.isTrigger) != f[6]) return false;
    switch (c.shape()) {
    case Collider::Shape::Sphere: return Bits(static_cast<const SphereCollider&>(c).radius) == f[3];
    case Collider::Shape::Capsule: return SameBits12(&static_cast<const CapsuleCollider&>(c).radius, f + 3);
    case Collider::Shape::Box: return SameBits12(&static_cast<const BoxCollider&>(c).size, f + 3);
    }
    return false;
}

[[gnu::always_inline]] inline const WorldShape& PhysicsWorld::CachedShape(const Collider& c) {
    // Most colliders have not moved since the last step: their transform's version and the bits of
    // their fields tell (a moved one needs no look at its fields).
    physics_detail::ShapeKey& key = c.cachedKey_;
    const uint64_t version = c.transform().version();
    if (version == key.version && FieldsHold(c, key.fields)) return c.cached_;
    key.version = version;
    FieldsOf(c, key.fields);
    ToWorld(c, c.cached_);
    return c.cached_;
}

void PhysicsWorld::Step() {
    auto& found = Candidates();
    found.clear();
    // Sweep along one axis: only boxes whose ranges on it overlap are tested further. The order
    // is by the low edge, then by id, so it does not depend on what came before. Each collider's
    // shape is brought up to date just before it takes its place (those before it already are).
    // The pairs found are sorted below, so neither the axis nor the order shows in the result.
    auto before = [](const SweepEntry& x, const SweepEntry& y) {
        return x.lo < y.lo || (!(y.lo < x.lo) && x.id < y.id);
    };
    SweepEntry* const entries = sweep_.data();
    const size_t n = sweep_.size();
    bool anyTrigger = false;
    for (size_t i = 0; i < n; ++i) {
        // Brought up to date in place; most entries stay where they are, and only one that moves
        // down is taken out and the ones it passes shifted up.
        SweepEntry& here = entries[i];
        here.inStep = Participates(here.collider);
        if (here.inStep) {
            const WorldShape& w = CachedShape(*here.collider);
            here.lo = w.min[SWEEP_AXIS];
            here.hi = w.max[SWEEP_AXIS];
            here.trigger = w.trigger;
            anyTrigger |= here.trigger;
        }
        if (i == 0 || !before(here, entries[i - 1])) continue;
        const SweepEntry e = here;
        size_t j = i;
        for (; j > 0 && before(e, entries[j - 1]); --j) entries[j] = entries[j - 1];
        entries[j] = e;
    }
    if (anyTrigger) {
        // Only pairs with a trigger count: a trigger is tested against everything after it in the
        // order, any other collider only against the triggers after it. The walk goes from the
        // end back, so the triggers after a place are those already passed (`later`, the nearest
        // last).
        auto& later = later_;
        later.clear();
        auto consider = [&found](const SweepEntry& x, const SweepEntry& y) {
            const WorldShape &a = x.collider->cached_, &b = y.collider->cached_;
            if (!BoundsOverlap(a, b) || !Test(a, b)) return;
            Collider *ca = x.collider, *cb = y.collider;
            if (x.id > y.id) std::swap(ca, cb);
            uint32_t lowId = std::min(x.id, y.id), highId = std::max(x.id, y.id);
            found.push_back({(static_cast<uint64_t>(lowId) << 32) | highId, ca, cb});
        };
        for (size_t i = n; i-- > 0;) {
            const SweepEntry& a = entries[i];
            if (!a.inStep) continue;
            if (a.trigger) {
                for (size_t j = i + 1; j < n; ++j) {
                    const SweepEntry& b = entries[j];
                    if (!b.inStep) continue;
                    if (b.lo > a.hi) break;
                    consider(a, b);
                }
                later.push_back(&a);
            } else {
                for (size_t k = later.size(); k-- > 0;) {
                    const SweepEntry& b = *later[k];
                    if (b.lo > a.hi) break;
                    consider(a, b);
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
    }
    fresh_.clear();
    for (const Candidate& f : found) {
        if (std::binary_search(pairs_.begin(), pairs_.end(), f.key)) continue;
        Collider* a = f.a;
        Collider* b = f.b;
        fresh_.push_back({Ref<Collider>(a), Ref<Collider>(b), a->id_, b->id_});
    }
    pairs_.clear();
    for (const Candidate& f : found) pairs_.push_back(f.key);

    // Report. Receivers may destroy, deactivate or create anything; each contact is checked again
    // just before it is reported, and a side marked for destruction by an earlier contact of this
    // step takes no further contacts.
    for (size_t i = 0; i < fresh_.size(); ++i) {
        Collider* a = fresh_[i].a.get();
        Collider* b = fresh_[i].b.get();
        if (!Participates(a) || !Participates(b) || a->id_ != fresh_[i].idA || b->id_ != fresh_[i].idB) continue;
        Notify(a->gameObject(), *b);
        a = fresh_[i].a.get();
        b = fresh_[i].b.get();
        if (a && b && b->gameObject()) Notify(b->gameObject(), *a);
    }
    fresh_.clear();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, bool includeTriggers) const {
    float len = glm::length(direction);
    if (len <= 1e-12f) return std::nullopt;
    glm::vec3 d = direction / len;
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        if (!Participates(c) || (c->isTrigger && !includeTriggers)) continue;
        WorldShape w = ToWorld(*c);
        float t = w.box ? RayBox(origin, d, w) : RayRound(origin, d, w);
        if (t < 0 || t > maxDistance || (best && t >= best->distance)) continue;
        best = RaycastHit{c, origin + d * t, t};
    }
    return best;
}

}  // namespace platform
