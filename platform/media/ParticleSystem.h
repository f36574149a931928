#pragma once
// Particles simulated in Update (headless too, deterministic under the engine's
// seed) and drawn as camera-facing billboards in one batch.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/media/Color.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"

namespace platform {

struct MinMax {
    float min = 0.f, max = 0.f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float a, float b) : min(a), max(b) {}
    // In [min, max]; a constant draws nothing.
    float Sample(FastRng& rng) const {
        return min == max ? min : rng.Range(std::min(min, max), std::max(min, max));
    }
};

struct Burst {
    float time = 0.f;  // seconds after Play
    int count = 10;
};

enum class EmitShape { Point, Sphere, Hemisphere, Cone, Circle };

class ParticleSystem : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(ParticleSystem); }
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime, size;
        Color startColor;
    };

    // Main.
    float duration = 1.f;
    bool looping = false;
    bool playOnAwake = true;
    MinMax startLifetime{0.6f, 1.f};
    MinMax startSpeed{2.f, 4.f};
    MinMax startSize{0.15f, 0.3f};
    Color startColor = Colors::white;
    float gravityModifier = 0.f;  // x 9.81 downwards
    float drag = 0.f;             // velocity lost per second (fraction)
    int maxParticles = 500;
    bool worldSpace = true;       // false: particles move with the object
    // Emission.
    float rateOverTime = 0.f;     // particles per second while playing
    std::vector<Burst> bursts;
    // Shape: directions are around the object's +y (cone, hemisphere).
    EmitShape shape = EmitShape::Sphere;
    float shapeRadius = 0.1f;
    float shapeAngle = 25.f;      // cone half angle, degrees
    // Over lifetime.
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;   // multiplies the start colour
    float sizeOverLifetimeEnd = 1.f;  // size multiplier at the end of life (linear from 1)
    // Look.
    SpritePtr sprite;             // null: a soft circle
    BlendMode blend = BlendMode::Transparent;
    // Nonzero: this system draws a fixed random sequence from this seed (pictures, tests);
    // zero: a generator seeded from the engine's seed sequence (or the clock).
    uint64_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // The next draw seeds a generator afresh, as a new system's first draw does: a system that is
    // kept and used again (a pooled look) then takes the draws a newly built one would.
    void ResetGenerator() { rng_.reset(); }
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing, or particles still alive (here or, with children, below). Inline for its own
    // test: the effect pool asks it of every system of every shown effect each frame.
    bool IsAlive(bool withChildren = true) const {
        if (playing_ || !particles_.empty()) return true;
        return withChildren && ChildAlive();
    }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Current colour and size of a particle (for the renderer and tests).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // World position of a particle.
    glm::vec3 WorldPositionOf(const Particle& p) const;

    void OnEnable() override;
    void Update() override;

    // While one lives, a system that starts playing in OnEnable takes the draws of its bursts at
    // time zero but keeps no particles: for a caller that clears and restarts each system it
    // wakes right away (the effect pool), so what the systems show afterwards stays the same.
    // (`discard` false: a nested scope that keeps them again.)
    class DiscardWakeBursts {
    public:
        explicit DiscardWakeBursts(bool discard = true) : outer_(discardWakeBursts_) { discardWakeBursts_ = discard; }
        ~DiscardWakeBursts() { discardWakeBursts_ = outer_; }
        DiscardWakeBursts(const DiscardWakeBursts&) = delete;
        DiscardWakeBursts& operator=(const DiscardWakeBursts&) = delete;

    private:
        bool outer_;
    };

private:
    bool ChildAlive() const;
    void Begin(bool keepFirstBursts);
    // Inlined into Update, its one caller: every live system runs it each frame.
    [[gnu::always_inline]] inline void Simulate(float dt);
    void Spawn(int count, bool keep = true);
    void SkipSpawn(size_t count);
    FastRng& Generator();
    std::vector<Particle> particles_;
    std::optional<FastRng> rng_;
    bool playing_ = false;
    float elapsed_ = 0.f;
    float emitAccumulator_ = 0.f;
    size_t nextBurst_ = 0;
    static inline bool discardWakeBursts_ = false;
};

}  // namespace platform
