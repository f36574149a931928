// Effect templates of the battle (hit sparks, death puff, merge burst, projectile removal)
// and the calls that spawn them through the effect pool "VFXPool".
#include <string>

#include "battle/view/UnitView.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/VFXPool.h"

using namespace platform;

namespace {

// The numbers behind one particle system. The templates below fill it by position, from the
// lifetimes up to sizeEnd, so moving or inserting a field there silently changes every effect; new
// fields belong at the end, with a default.
struct Emitter {
    float lifetimeMin, lifetimeMax, speedMin, speedMax, sizeMin, sizeMax;
    int count;
    Color start;
    Gradient overLife;
    EmitShape shape = EmitShape::Sphere;
    float radius = 0.05f;
    float gravity = 0.f;
    float drag = 0.f;
    float sizeEnd = 0.f;
    BlendMode blend = BlendMode::Transparent;  // alpha: additive light vanishes on the light tiles
    float rate = 0.f;       // continuous emission (particles per second)
    float duration = 0.3f;
};

// Creates a child object carrying one ParticleSystem and copies the Emitter's values onto it. The
// system is returned so that a caller can set what Emitter has no field for, as BuildWinEffect
// does with the cone angle.
ParticleSystem* AddEmitter(GameObject* parent, const std::string& name, const Emitter& e,
                           glm::vec3 euler = glm::vec3(0)) {
    GameObject* g = Scene::Current()->Create(name, parent ? &parent->transform() : nullptr);
    g->transform().SetLocalEulerAngles(euler);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->duration = e.duration;
    // Only continuous emission loops. The effects here leave rate at 0, so each of their systems
    // plays its burst once and ends.
    ps->looping = e.rate > 0.f;
    ps->startLifetime = {e.lifetimeMin, e.lifetimeMax};
    ps->startSpeed = {e.speedMin, e.speedMax};
    ps->startSize = {e.sizeMin, e.sizeMax};
    ps->startColor = e.start;
    ps->gravityModifier = e.gravity;
    ps->drag = e.drag;
    ps->rateOverTime = e.rate;
    if (e.count > 0) ps->bursts = {Burst{0.f, e.count}};
    ps->shape = e.shape;
    ps->shapeRadius = e.radius;
    // A gradient without keys switches the colour change off and leaves the start colour alone.
    ps->useColorOverLifetime = !e.overLife.keys.empty();
    ps->colorOverLifetime = e.overLife;
    ps->sizeOverLifetimeEnd = e.sizeEnd;
    ps->blend = e.blend;
    return ps;
}

// Goes from a at birth to b at 60% of the lifetime; after that the colour stays b and only its
// alpha runs down to 0, so particles don't vanish abruptly.
Gradient Fade(Color a, Color b) {
    Gradient g;
    g.keys = {{0.f, a}, {0.6f, b}, {1.f, WithAlpha(b, 0.f)}};
    return g;
}

GameObject* BuildHit(Transform* parent) {
    GameObject* root = Scene::Current()->Create("HitFx", parent);
    AddEmitter(root, "Sparks",
               {0.2f, 0.38f, 2.f, 4.5f, 0.08f, 0.14f, 16, HexColor(0xFFC21A),
                Fade(Color{1, 1, 1, 1}, HexColor(0xFF4D00)), EmitShape::Sphere, 0.05f, 0.6f, 1.5f, 0.f});
    // A single particle with zero speed from a point: it stays at the impact and swells as it
    // fades, while the sparks above shrink to nothing.
    AddEmitter(root, "Flash",
               {0.12f, 0.14f, 0.f, 0.f, 0.5f, 0.55f, 1, HexColor(0xFFE08A, 0.9f),
                Fade(Color{1, 1, 1, 1}, HexColor(0xFF9A2E)), EmitShape::Point, 0.f, 0.f, 0.f, 1.5f});
    return root;
}

GameObject* BuildDeath(Transform* parent) {
    GameObject* root = Scene::Current()->Create("DeathFx", parent);
    // The slightly negative gravity makes the puff drift upwards as it grows; the motes below have
    // positive gravity and fall.
    AddEmitter(root, "Puff",
               {0.55f, 0.9f, 0.5f, 1.4f, 0.25f, 0.45f, 16, HexColor(0xA7A3BD, 0.85f),
                Fade(Color{1, 1, 1, 1}, HexColor(0x6E6A85)), EmitShape::Hemisphere, 0.25f, -0.05f, 2.f, 1.7f});
    AddEmitter(root, "Motes",
               {0.4f, 0.7f, 1.5f, 3.f, 0.06f, 0.1f, 10, HexColor(0xFFD54F),
                Fade(Color{1, 1, 1, 1}, HexColor(0xFF8F00)), EmitShape::Hemisphere, 0.2f, 0.4f, 1.f, 0.f});
    return root;
}

GameObject* BuildMerge(Transform* parent) {
    GameObject* root = Scene::Current()->Create("MergeFx", parent);
    AddEmitter(root, "Stars",
               {0.5f, 0.8f, 2.5f, 4.5f, 0.12f, 0.2f, 30, HexColor(0xFFC400),
                Fade(Color{1, 1, 1, 1}, HexColor(0xFF8A00)), EmitShape::Hemisphere, 0.2f, 0.5f, 2.f, 0.f});
    // Minimum and maximum speed are equal, so the 28 particles leave the circle abreast and read
    // as one widening ring.
    AddEmitter(root, "Ring",
               {0.35f, 0.45f, 3.5f, 3.5f, 0.15f, 0.18f, 28, HexColor(0xFFE066),
                Fade(Color{1, 1, 1, 1}, HexColor(0xFFA000)), EmitShape::Circle, 0.3f, 0.f, 3.f, 0.3f},
               glm::vec3(0));
    AddEmitter(root, "Glow",
               {0.25f, 0.3f, 0.f, 0.f, 1.3f, 1.4f, 1, HexColor(0xFFD34D, 0.55f),
                Fade(Color{1, 1, 1, 1}, HexColor(0xFFB300)), EmitShape::Point, 0.f, 0.f, 0.f, 1.5f});
    return root;
}

// Builds the landing effect of one projectile kind. Any kind other than 0 or 1 gets the fire
// blast; ProjectileDestroyEffectPrefab passes only 0 to 2, and the root's name matches the
// prefab's name there.
GameObject* BuildPop(Transform* parent, int kind) {
    GameObject* root = Scene::Current()->Create("ProjectileFx" + std::to_string(kind), parent);
    if (kind == 0) {
        AddEmitter(root, "Pop",
                   {0.15f, 0.25f, 1.5f, 3.f, 0.07f, 0.11f, 10, HexColor(0xFFC21A),
                    Fade(Color{1, 1, 1, 1}, HexColor(0xFF6A00)), EmitShape::Sphere, 0.03f, 0.f, 2.f, 0.f});
    } else if (kind == 1) {
        AddEmitter(root, "Zap",
                   {0.15f, 0.3f, 3.f, 6.f, 0.06f, 0.11f, 22, HexColor(0x4FD8FF),
                    Fade(Color{1, 1, 1, 1}, HexColor(0x1565FF)), EmitShape::Sphere, 0.1f, 0.f, 3.f, 0.f});
        // One still particle that swells behind the flying sparks and is gone within 0.18 seconds,
        // before the longest-lived of them.
        AddEmitter(root, "Burst",
                   {0.14f, 0.18f, 0.f, 0.f, 1.1f, 1.2f, 1, HexColor(0x3FB8FF, 0.7f),
                    Fade(Color{1, 1, 1, 1}, HexColor(0x1E6BFF)), EmitShape::Point, 0.f, 0.f, 0.f, 1.8f});
    } else {
        // The fire arrow's landing: a blast as wide as its damage area.
        AddEmitter(root, "Flames",
                   {0.35f, 0.6f, 1.f, 2.5f, 0.25f, 0.4f, 26, HexColor(0xFFA726),
                    Fade(HexColor(0xFFE082), HexColor(0xE53900)), EmitShape::Hemisphere, 0.5f, -0.1f, 2.f, 0.2f});
        // Even without drag a ring particle gets at most 0.2 + 4.5 * 0.4 = 2 units from the
        // centre; the strong drag keeps it inside that. Changing speed or lifetime changes how
        // wide the blast looks.
        AddEmitter(root, "Ring",
                   {0.3f, 0.4f, 4.f, 4.5f, 0.2f, 0.28f, 30, HexColor(0xFF7A1F),
                    Fade(HexColor(0xFFCC66), HexColor(0xC62800)), EmitShape::Circle, 0.2f, 0.f, 4.f, 0.3f});
        // Lives 0.6 to 0.9 seconds against at most 0.6 for the flames, so smoke remains after the
        // fire has gone.
        AddEmitter(root, "Smoke",
                   {0.6f, 0.9f, 0.4f, 0.9f, 0.3f, 0.5f, 8, HexColor(0x4A3F3F, 0.6f),
                    Fade(Color{1, 1, 1, 1}, Color{0.5f, 0.5f, 0.5f, 1}), EmitShape::Hemisphere, 0.4f, -0.05f, 1.5f, 1.8f});
    }
    return root;
}

// The shared way into the pool for the three Spawn calls at the end. Without a current scene or a
// pool the effect is simply skipped, so callers need no check of their own.
void Spawn(const Prefab& p, const glm::vec3& pos) {
    if (!Scene::Current()) return;
    if (VFXPool* pool = VFXPool::Ensure()) pool->Spawn(p, pos);
}

}  // namespace

// The prefab is made on the first call and every later call returns the same object, so the
// reference stays valid. Its function builds a fresh HitFx under the parent it is given; the other
// prefab getters work alike.
const Prefab& HitEffectPrefab() {
    static const Prefab p{"HitFx", [](Transform* parent) { return BuildHit(parent); }};
    return p;
}
const Prefab& DeathEffectPrefab() {
    static const Prefab p{"DeathFx", [](Transform* parent) { return BuildDeath(parent); }};
    return p;
}
const Prefab& MergeEffectPrefab() {
    static const Prefab p{"MergeFx", [](Transform* parent) { return BuildMerge(parent); }};
    return p;
}
const Prefab& ProjectileDestroyEffectPrefab(int kind) {
    static const Prefab p[3] = {
        {"ProjectileFx0", [](Transform* parent) { return BuildPop(parent, 0); }},
        {"ProjectileFx1", [](Transform* parent) { return BuildPop(parent, 1); }},
        {"ProjectileFx2", [](Transform* parent) { return BuildPop(parent, 2); }},
    };
    // Brings any kind into 0 to 2. In C++ the remainder of a negative number is not positive,
    // hence the added 3: -1 gives -1, then 2, then 2, while 4 gives 1.
    return p[((kind % 3) + 3) % 3];
}

// Builds four confetti emitters, one per colour with 30 pieces each. It has no prefab here and
// does not go through Spawn: the caller gets the root object back.
GameObject* BuildWinEffect(Transform* parent) {
    GameObject* root = Scene::Current()->Create("WinFx", parent);
    // Confetti in the accent colours, shot up over the board and falling back.
    const Color colors[] = {HexColor(0xFFC229), HexColor(0x4CC74F), HexColor(0x33D1F2), HexColor(0xF0604A)};
    int i = 0;
    for (const Color& c : colors) {
        // Positions cover only the fields up to overLife; the rest are set by name below. Fade(c,
        // c) holds the colour steady until 60% of the lifetime and then lets it turn transparent.
        Emitter e{1.6f, 2.4f, 5.f, 8.f, 0.12f, 0.22f, 30, c, Fade(c, c)};
        e.shape = EmitShape::Cone;
        e.radius = 1.5f;
        e.gravity = 0.35f;
        e.drag = 0.4f;
        e.sizeEnd = 0.6f;
        e.duration = 2.f;
        ParticleSystem* ps = AddEmitter(root, "Confetti" + std::to_string(i++), e);
        // The confetti does not start by itself: whoever holds the returned root has to play the
        // systems.
        ps->playOnAwake = false;
        ps->shapeAngle = 35.f;
    }
    return root;
}

void SpawnHitEffect(const glm::vec3& pos) { Spawn(HitEffectPrefab(), pos); }
void SpawnDeathEffect(const glm::vec3& pos) { Spawn(DeathEffectPrefab(), pos); }
void SpawnMergeEffect(const glm::vec3& pos) { Spawn(MergeEffectPrefab(), pos); }
