#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace platform {

// Effects draw from generators of their own so they never shift the game's random sequence.
FastRng& ParticleSystem::Generator() {
    if (!rng_) rng_.emplace(randomSeed ? randomSeed : Random::NextFreshSeed());
    return *rng_;
}

namespace {

// The draws of one particle, inline in the emission loop (a particle takes about ten; the two
// helpers most used are inlined whole, for as calls they kept the generator in memory): each
// helper takes the generator, so the loop looks it up once. Each draw has a statement of its own
// (a disc point's y before its x, the cone's radius before its disc point): the order stays
// the one the effects have always shown, whatever order a compiler evaluates arguments in.

// A uniform direction in the plane: a point of the unit disc taken by rejection, made unit
// length (no sine or cosine per particle).
// The point of the disc, and its squared length in r2.
[[gnu::always_inline]] inline glm::vec2 RandomInDisc(FastRng& rng, float& r2) {
    for (;;) {
        const float y = rng.Range(-1.f, 1.f);
        const float x = rng.Range(-1.f, 1.f);
        const glm::vec2 p(x, y);
        r2 = glm::dot(p, p);
        if (r2 > 1e-6f && r2 <= 1.f) return p;
    }
}

[[gnu::always_inline]] inline glm::vec2 RandomOnCircle(FastRng& rng) {
    float r2;
    const glm::vec2 p = RandomInDisc(rng, r2);
    return p / std::sqrt(r2);
}

// The draws of RandomOnCircle, without the division.
inline void SkipDiscPoint(FastRng& rng) {
    float r2;
    (void)RandomInDisc(rng, r2);
}

// A uniform direction in space: z uniform in [-1, 1] and a uniform direction around it.
[[gnu::always_inline]] inline glm::vec3 RandomUnit(FastRng& rng) {
    const float z = rng.Range(-1.f, 1.f);
    const float s = std::sqrt(std::max(0.f, 1.f - z * z));
    const glm::vec2 c = RandomOnCircle(rng);
    return {s * c.x, z, s * c.y};
}

// The radius of a uniform point of the unit ball: its distribution r^3 is that of the largest
// of three uniform draws (no cube root per particle).
inline float RandomBallRadius(FastRng& rng) {
    const float a = rng.Range(0.f, 1.f);
    const float b = rng.Range(0.f, 1.f);
    const float c = rng.Range(0.f, 1.f);
    return std::max({a, b, c});
}

// A direction of the cone around +y (cosine of its angle to the axis uniform down to
// cosMaxAngle) and a point of the disc of `radius` it starts from.
inline void RandomInCone(FastRng& rng, float cosMaxAngle, float radius, glm::vec3& dir, glm::vec3& pos) {
    const float cosA = rng.Range(cosMaxAngle, 1.f);
    const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    const glm::vec2 around = RandomOnCircle(rng);
    dir = {sinA * around.x, cosA, sinA * around.y};
    const float r = std::sqrt(rng.Range(0.f, 1.f)) * radius;
    const glm::vec2 c = RandomOnCircle(rng) * r;
    pos = {c.x, 0.f, c.y};
}

// The emitter's world values as its transform makes them: the position is the last column of
// its world matrix (the parent's columns times the local position, +0, summed in that order),
// rotation and scale the parent's times the local ones. The emitter keeps none of them: under
// an object that moves every frame (a projectile's trail, a pooled effect just placed) nothing
// else reads them, and its world matrix would otherwise be made whole each time it emits. A
// test holds these to the transform's own values, bit for bit.
struct EmitterPlace {
    glm::vec3 origin;
    glm::quat rotation;
    glm::vec3 scale;
    explicit EmitterPlace(const Transform& t) {
        const Transform* parent = t.parent();
        if (!parent) {
            origin = t.position();
            rotation = t.rotation();
            scale = t.lossyScale();
            return;
        }
        const glm::mat4& m = parent->localToWorldMatrix();
        const glm::vec3 p = t.localPosition() + glm::vec3(0.f);
        origin = ((glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + glm::vec3(m[2]) * p.z) + glm::vec3(m[3]) * 1.f;
        rotation = parent->rotation() * t.localRotation();
        scale = parent->lossyScale() * t.localScale();
    }
};

#if defined(__SSE2__)
// cross(a, b) as glm writes it, the three coordinates at once.
inline __m128 Cross(__m128 a, __m128 b) {
    const __m128 aYZX = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), aZXY = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bYZX = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1)), bZXY = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    return _mm_sub_ps(_mm_mul_ps(aYZX, bZXY), _mm_mul_ps(bYZX, aZXY));
}
#endif

// An emitter's turn, applied to each particle's offset and direction. With SSE, q * v as glm
// computes it (v + ((uv * w) + uuv) * 2, uv = cross(q.xyz, v), uuv = cross(q.xyz, uv)) with
// the same operations on each coordinate, three at a time: the same bits in fewer instructions.
class Turn {
public:
#if defined(__SSE2__)
    explicit Turn(const glm::quat& q) : xyz_(_mm_setr_ps(q.x, q.y, q.z, 0.f)), w_(_mm_set1_ps(q.w)) {}
#else
    explicit Turn(const glm::quat& q) : q_(q) {}
#endif
    glm::vec3 operator()(const glm::vec3& v) const {
#if defined(__SSE2__)
        alignas(16) float out[4];
        _mm_store_ps(out, (*this)(_mm_setr_ps(v.x, v.y, v.z, 0.f)));
        return {out[0], out[1], out[2]};
#else
        return q_ * v;
#endif
    }
#if defined(__SSE2__)
    // The same on a vector whose last lane is zero (it stays zero).
    __m128 operator()(__m128 x) const {
        const __m128 uv = Cross(xyz_, x);
        const __m128 uuv = Cross(xyz_, uv);
        return _mm_add_ps(x, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(uv, w_), uuv), _mm_set1_ps(2.f)));
    }
#endif

private:
#if defined(__SSE2__)
    __m128 xyz_, w_;
#else
    glm::quat q_;
#endif
};

}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Begin(!discardWakeBursts_);
}

void ParticleSystem::Begin(bool keepFirstBursts) {
    playing_ = true;
    ResumeUpdates();
    elapsed_ = 0.f;
    emitAccumulator_ = 0.f;
    nextBurst_ = 0;
    // In time order (a pooled system plays again and again: sorted once, it stays so).
    auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    if (!std::is_sorted(bursts.begin(), bursts.end(), earlier)) std::sort(bursts.begin(), bursts.end(), earlier);
    // Bursts at time zero fire at once, so an effect spawned this frame shows this frame.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0.f)
        Spawn(bursts[nextBurst_++].count, keepFirstBursts);
}

void ParticleSystem::Play(bool withChildren) {
    Begin(true);
    if (withChildren)
        for (ParticleSystem* c : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (c != this) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (c != this) c->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (c != this) c->particles_.clear();
}

bool ParticleSystem::ChildAlive() const {
    for (ParticleSystem* c : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (c != this && (c->playing_ || !c->particles_.empty())) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    ResumeUpdates();
    Spawn(count);
}

// keep false: the generator moves on as for the particles, none is made (see DiscardWakeBursts).
void ParticleSystem::Spawn(int count, bool keep) {
    // Most frames of a rate emitter spawn nothing: no transform work then.
    const size_t have = particles_.size();
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    if (count <= 0 || have >= cap) return;
    const size_t n = std::min(static_cast<size_t>(count), cap - have);
    if (!keep) {
        SkipSpawn(n);
        return;
    }
    // The emitter's world values, once for the whole emission.
    glm::quat rot(1.f, 0.f, 0.f, 0.f);
    glm::vec3 origin(0.f), scale(1.f);
    if (worldSpace) {
        const EmitterPlace place(transform());
        rot = place.rotation;
        origin = place.origin;
        scale = place.scale;
    }
    const float cosMaxAngle = shape == EmitShape::Cone ? std::cos(glm::radians(std::clamp(shapeAngle, 0.f, 89.f))) : 1.f;
    const Turn turn(rot);
#if defined(__SSE2__)
    const __m128 originLanes = _mm_setr_ps(origin.x, origin.y, origin.z, 0.f);
    const __m128 scaleLanes = _mm_setr_ps(scale.x, scale.y, scale.z, 0.f);
#endif
    FastRng rng = Generator();  // a copy the loop keeps in a register, put back below
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 dir(0.f, 1.f, 0.f), pos(0.f);
        switch (shape) {
            case EmitShape::Point: dir = RandomUnit(rng); break;
            case EmitShape::Sphere:
                dir = RandomUnit(rng);
                pos = dir * shapeRadius * RandomBallRadius(rng);
                break;
            case EmitShape::Hemisphere:
                dir = RandomUnit(rng);
                dir.y = std::fabs(dir.y);
                pos = dir * shapeRadius * RandomBallRadius(rng);
                break;
            case EmitShape::Cone: RandomInCone(rng, cosMaxAngle, shapeRadius, dir, pos); break;
            case EmitShape::Circle: {
                const glm::vec2 around = RandomOnCircle(rng);
                dir = {around.x, 0.f, around.y};
                pos = dir * shapeRadius * std::sqrt(rng.Range(0.f, 1.f));
                break;
            }
        }
        Particle& p = particles_.emplace_back();
        p.lifetime = std::max(0.01f, startLifetime.Sample(rng));
        p.size = startSize.Sample(rng);
        p.startColor = startColor;
        const float speed = startSpeed.Sample(rng);
        if (worldSpace) {
#if defined(__SSE2__)
            // origin + turn(pos * scale) and turn(dir) * speed, three lanes at a time with the same
            // operations as the vector forms; the position's store runs one lane into the
            // velocity, the velocity's into the age, and each is written over right after.
            const __m128 at = _mm_add_ps(originLanes, turn(_mm_mul_ps(_mm_setr_ps(pos.x, pos.y, pos.z, 0.f), scaleLanes)));
            const __m128 moving = _mm_mul_ps(turn(_mm_setr_ps(dir.x, dir.y, dir.z, 0.f)), _mm_set1_ps(speed));
            _mm_storeu_ps(&p.position.x, at);
            _mm_storeu_ps(&p.velocity.x, moving);
#else
            p.position = origin + turn(pos * scale);
            p.velocity = turn(dir) * speed;
#endif
            p.age = 0.f;
        } else {
            p.age = 0.f;
            p.position = pos;
            p.velocity = dir * speed;
        }
    }
    *rng_ = rng;
}

// The draws of `count` particles as Spawn takes them, one particle after the other. Only the
// points of the disc taken by rejection are drawn (how many draws they take depends on the
// values); every other draw just moves the generator on.
void ParticleSystem::SkipSpawn(size_t count) {
    FastRng& rng = Generator();
    const uint64_t samples = !(startLifetime.min == startLifetime.max) + !(startSize.min == startSize.max) +
                             !(startSpeed.min == startSpeed.max);
    for (size_t i = 0; i < count; ++i) {
        switch (shape) {
            case EmitShape::Point:  // RandomUnit: its height, then a disc point
                rng.Skip(1);
                SkipDiscPoint(rng);
                rng.Skip(samples);
                break;
            case EmitShape::Sphere:
            case EmitShape::Hemisphere:  // RandomUnit, then RandomBallRadius (three draws)
                rng.Skip(1);
                SkipDiscPoint(rng);
                rng.Skip(3 + samples);
                break;
            case EmitShape::Cone:  // the angle, a disc point, the radius, a disc point
                rng.Skip(1);
                SkipDiscPoint(rng);
                rng.Skip(1);
                SkipDiscPoint(rng);
                rng.Skip(samples);
                break;
            case EmitShape::Circle:  // a disc point, the radius
                SkipDiscPoint(rng);
                rng.Skip(1 + samples);
                break;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    // Stopped with no particles left: nothing to do until it plays or emits again.
    if (!playing_ && particles_.empty()) SuspendUpdates();
}

void ParticleSystem::Simulate(float dt) {
    if (playing_) {
        elapsed_ += dt;
        if (rateOverTime > 0.f) {
            emitAccumulator_ += rateOverTime * dt;
            int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            if (n > 0) Spawn(n);
        }
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) Spawn(bursts[nextBurst_++].count);
        if (elapsed_ >= duration) {
            if (looping) {
                elapsed_ -= duration;
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    if (particles_.empty()) return;  // a stopped system waiting for its next play
    glm::vec3 gravity(0.f, -9.81f * gravityModifier, 0.f);
    if (!worldSpace) gravity = glm::inverse(transform().rotation()) * gravity;
    float keep = drag > 0.f ? std::max(0.f, 1.f - drag * dt) : 1.f;
    const glm::vec3 fall = gravity * dt;
    Particle* const begin = particles_.data();
    Particle* const end = begin + particles_.size();
#if defined(__SSE2__)
    // Velocity and age sit side by side: one lane each takes (v + fall) * keep and
    // (age + dt) * 1, the position lanes p + v * dt, as the vector form below computes them.
    static_assert(offsetof(Particle, velocity) == 3 * sizeof(float) && offsetof(Particle, age) == 6 * sizeof(float),
                  "position, velocity and age must be packed in this order");
    static_assert(offsetof(Particle, lifetime) == 7 * sizeof(float) && sizeof(Particle) == 13 * sizeof(float),
                  "lifetime, size and start colour must end the particle, unpadded");
    const __m128 add = _mm_setr_ps(fall.x, fall.y, fall.z, dt), mul = _mm_setr_ps(keep, keep, keep, 1.f);
    const __m128 step = _mm_set1_ps(dt);
    // The new velocity and age of a particle (va) and its new position (lane 3 unused); false
    // when it dies.
    auto move = [&](const Particle& p, __m128& va, __m128& pos) {
        const float* f = &p.position.x;
        va = _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(f + 3), add), mul);
        if (_mm_cvtss_f32(_mm_shuffle_ps(va, va, 3)) >= p.lifetime) return false;
        pos = _mm_add_ps(_mm_loadu_ps(f), _mm_mul_ps(va, step));
        return true;
    };
    auto store = [](Particle& q, __m128 va, __m128 pos) {
        float* g = &q.position.x;
        _mm_storeu_ps(g, pos);
        _mm_storeu_ps(g + 3, va);  // after the position: its last lane is the new velocity's x
    };
    // Two passes, so neither asks per particle whether it moves down: up to the first death every
    // particle stays in its place; behind it every living one moves down (in order), and only the
    // fields the two stores leave alone are copied.
    Particle* it = begin;
    for (__m128 va, pos; it != end && move(*it, va, pos); ++it) store(*it, va, pos);
    Particle* out = it;  // the next place of a living particle
    if (it != end) ++it;  // the first to die
    for (__m128 va, pos; it != end; ++it) {
        if (!move(*it, va, pos)) continue;
        std::memcpy(&out->lifetime, &it->lifetime, sizeof(Particle) - offsetof(Particle, lifetime));
        store(*out++, va, pos);
    }
#else
    // One pass: move each particle, then keep it (in order) while it lives.
    Particle* out = begin;  // the next place of a living particle
    for (Particle* it = begin; it != end; ++it) {
        Particle& p = *it;
        p.age += dt;
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        if (p.age >= p.lifetime) continue;
        if (out != &p) *out = p;
        ++out;
    }
#endif
    particles_.resize(static_cast<size_t>(out - begin));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!useColorOverLifetime) return p.startColor;
    return p.startColor * colorOverLifetime.Evaluate(std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return p.size * (1.f + (sizeOverLifetimeEnd - 1.f) * t);
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

}  // namespace platform
