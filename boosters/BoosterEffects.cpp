/*
 * Builds the booster visuals in code: the heal and shield effects, the impact of a strike and the
 * falling bolts. Each builder creates a root object and hangs children under it, mostly particle
 * systems that AddEmitter sets up from an Emitter recipe. The heal, shield and impact builders are
 * wrapped in static Prefabs, which call them with the parent to build under, while bolts are built
 * directly and start inactive. Everything is created in Scene::Current(), so a scene must be
 * current whenever a builder runs.
 */
#include "boosters/BoosterEffects.h"

#include <string>

#include <glm/gtx/quaternion.hpp>

#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"

using namespace platform;

namespace {

// The recipes below fill this by position, so reordering or inserting a field silently shifts
// their values. Trailing fields may be left out and keep the defaults. In the heal motes, 22 is
// the burst, the following 0 the rate, and after the shape come radius 0.35, gravity -0.15, drag
// 0.8 and end size 0.3.
struct Emitter {
    MinMax lifetime, speed, size;
    int burst = 0;
    float rate = 0.f;  // continuous emission (looping) when above 0
    Color start = Colors::white;
    Color end = Colors::white;
    EmitShape shape = EmitShape::Sphere;
    float radius = 0.05f;
    float gravity = 0.f;
    float drag = 0.f;
    float sizeEnd = 0.f;
    BlendMode blend = BlendMode::Transparent;
    float duration = 0.4f;
    bool worldSpace = true;
};

// Adds one child with its own particle system, so an effect can layer several emitters under one
// root. The parent must not be null.
ParticleSystem* AddEmitter(GameObject* parent, const std::string& name, const Emitter& e,
                           glm::vec3 euler = glm::vec3(0)) {
    GameObject* g = Scene::Current()->Create(name, &parent->transform());
    g->transform().SetLocalEulerAngles(euler);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->duration = e.duration;
    // Looping follows from the rate alone: a recipe with rate 0 is a one-shot burst, and one with
    // a rate runs until something outside stops it.
    ps->looping = e.rate > 0.f;
    ps->startLifetime = e.lifetime;
    ps->startSpeed = e.speed;
    ps->startSize = e.size;
    ps->startColor = e.start;
    ps->gravityModifier = e.gravity;
    ps->drag = e.drag;
    ps->rateOverTime = e.rate;
    if (e.burst > 0) ps->bursts = {Burst{0.f, e.burst}};
    ps->shape = e.shape;
    ps->shapeRadius = e.radius;
    ps->useColorOverLifetime = true;
    // Starts from white, reaches the end colour at 60% of the life and spends the rest fading to
    // alpha 0, so particles don't pop out. One that lives 1 second starts to fade at 0.6 seconds.
    ps->colorOverLifetime.keys = {{0.f, Colors::white}, {0.6f, e.end}, {1.f, WithAlpha(e.end, 0.f)}};
    ps->sizeOverLifetimeEnd = e.sizeEnd;
    ps->blend = e.blend;
    ps->worldSpace = e.worldSpace;
    return ps;
}

GameObject* BuildHeal(Transform* parent) {
    GameObject* root = Scene::Current()->Create("HealFx", parent);
    // Green motes rising around the unit, a ring on the ground and a soft glow.
    AddEmitter(root, "Motes",
               {{0.7f, 1.1f}, {1.2f, 2.2f}, {0.10f, 0.18f}, 22, 0.f, HexColor(0x9CFFB0), HexColor(0x2FD35A),
                EmitShape::Cone, 0.35f, -0.15f, 0.8f, 0.3f},
               glm::vec3(0));
    AddEmitter(root, "Ring",
               {{0.35f, 0.45f}, {2.5f, 2.8f}, {0.12f, 0.15f}, 26, 0.f, HexColor(0xCFFFD8), HexColor(0x3BE36B),
                EmitShape::Circle, 0.25f, 0.f, 3.f, 0.4f});
    // A single particle with no speed, radius or gravity, so it stays in place and reads as a
    // glow.
    AddEmitter(root, "Glow",
               {{0.4f, 0.45f}, {0.f, 0.f}, {1.1f, 1.2f}, 1, 0.f, HexColor(0x7CFF9A, 0.55f), HexColor(0x2FD35A),
                EmitShape::Point, 0.f, 0.f, 0.f, 1.4f});
    return root;
}

// The bubble and the looping sparkles have no end of their own; whoever plays the effect decides
// how long it lasts.
GameObject* BuildShield(Transform* parent) {
    GameObject* root = Scene::Current()->Create("ShieldFx", parent);
    // A translucent bubble around the unit with sparkles drifting over it, for as long as it lasts.
    GameObject* bubble = Scene::Current()->Create("Bubble", &root->transform());
    bubble->transform().SetLocalScale(glm::vec3(1.7f, 1.9f, 1.7f));
    auto* r = bubble->AddComponent<MeshRenderer>(PrimitiveType::Sphere, HexColor(0x59B8FF, 0.32f), false);
    r->material().blend = BlendMode::Transparent;
    r->material().renderQueue = 10;
    r->material().emission = HexColor(0x1F5FBF, 0.f);
    // The final false turns off world space, so the sparkles move along with the unit instead of
    // staying where they were emitted. At 14 a second and lives of 0.5 to 0.8 seconds, about 7 to
    // 11 are alive at once.
    AddEmitter(root, "Sparkles",
               {{0.5f, 0.8f}, {0.2f, 0.5f}, {0.07f, 0.12f}, 0, 14.f, HexColor(0xE0F4FF), HexColor(0x4DA6FF),
                EmitShape::Sphere, 0.8f, -0.05f, 0.5f, 0.2f, BlendMode::Transparent, 1.f, false});
    AddEmitter(root, "Flash",
               {{0.25f, 0.3f}, {0.f, 0.f}, {1.8f, 1.9f}, 1, 0.f, HexColor(0xBFE6FF, 0.6f), HexColor(0x4DA6FF),
                EmitShape::Point, 0.f, 0.f, 0.f, 1.3f, BlendMode::Transparent, 0.3f, false});
    return root;
}

// Both sides share the same four emitters and differ only in the root's name and three colours:
// gold and blue for the player, violet and red for the opponent. The smoke is the same for both.
GameObject* BuildImpact(Transform* parent, bool isPlayerCast) {
    GameObject* root = Scene::Current()->Create(isPlayerCast ? "NukeImpactPlayer" : "NukeImpactOpponent", parent);
    const Color core = isPlayerCast ? HexColor(0xFFF3B0) : HexColor(0xF2C6FF);
    const Color hot = isPlayerCast ? HexColor(0xFFC21A) : HexColor(0xC23BFF);
    const Color edge = isPlayerCast ? HexColor(0x4FD8FF) : HexColor(0xFF3B5C);
    AddEmitter(root, "Flash",
               {{0.18f, 0.22f}, {0.f, 0.f}, {2.2f, 2.4f}, 1, 0.f, WithAlpha(core, 0.9f), hot, EmitShape::Point, 0.f,
                0.f, 0.f, 1.6f});
    // Positive gravity pulls the sparks back down, while the smoke's slightly negative value lets
    // it drift up.
    AddEmitter(root, "Sparks",
               {{0.25f, 0.5f}, {3.f, 6.f}, {0.08f, 0.14f}, 28, 0.f, core, edge, EmitShape::Hemisphere, 0.1f, 0.8f,
                2.f, 0.f});
    AddEmitter(root, "Ring",
               {{0.3f, 0.35f}, {4.5f, 5.f}, {0.16f, 0.2f}, 32, 0.f, core, hot, EmitShape::Circle, 0.2f, 0.f, 4.f,
                0.3f});
    AddEmitter(root, "Smoke",
               {{0.4f, 0.6f}, {0.4f, 0.9f}, {0.2f, 0.35f}, 6, 0.f, HexColor(0x5A536E, 0.35f), HexColor(0x8A86A0),
                EmitShape::Hemisphere, 0.4f, -0.05f, 1.5f, 1.8f});
    return root;
}

}  // namespace

namespace BoosterEffects {

const Prefab& HealEffectPrefab() {
    // Created on the first call and shared by later ones, so the returned reference stays valid
    // after the call.
    static const Prefab p{"HealFx", [](Transform* parent) { return BuildHeal(parent); }};
    return p;
}

const Prefab& ShieldEffectPrefab() {
    static const Prefab p{"ShieldFx", [](Transform* parent) { return BuildShield(parent); }};
    return p;
}

const Prefab& NukeImpactPrefab(bool isPlayerCast) {
    // The two lambdas pass a fixed true or false instead of capturing isPlayerCast: a static is
    // initialised once, so a captured value would stay that of the first call.
    static const Prefab player{"NukeImpactPlayer", [](Transform* parent) { return BuildImpact(parent, true); }};
    static const Prefab opponent{"NukeImpactOpponent", [](Transform* parent) { return BuildImpact(parent, false); }};
    return isPlayerCast ? player : opponent;
}

GameObject* BuildBolt(Transform* parent, const glm::vec3& fallFrom) {
    GameObject* root = Scene::Current()->Create("NukeBolt", parent);
    // A zero vector cannot be normalized, so it falls back to straight up. For an offset of (0.6,
    // 4.5, 3), about 5.44 long, the direction is roughly (0.11, 0.83, 0.55).
    const glm::vec3 up = glm::length(fallFrom) > 0.f ? glm::normalize(fallFrom) : glm::vec3(0, 1, 0);
    // Turns the bolt's local Y axis towards the point it falls from, which lines the streak up
    // with its path.
    root->transform().SetRotation(glm::rotation(glm::vec3(0, 1, 0), up));
    // The core: a long, thin, unlit capsule that glows white-gold.
    GameObject* core = Scene::Current()->Create("Core", &root->transform());
    // Shifted along local Y, back towards the start point, so the streak trails behind the root's
    // origin instead of being centred on it.
    core->transform().SetLocalPosition({0.f, 0.9f, 0.f});
    core->transform().SetLocalScale({0.08f, 0.9f, 0.08f});
    auto* r = core->AddComponent<MeshRenderer>(PrimitiveType::Capsule, HexColor(0xFFF6C8), false);
    r->material().emission = HexColor(0xFFE27A, 1.f);
    GameObject* halo = Scene::Current()->Create("Halo", &root->transform());
    halo->transform().SetLocalPosition({0.f, 0.85f, 0.f});
    halo->transform().SetLocalScale({0.2f, 1.0f, 0.2f});
    auto* h = halo->AddComponent<MeshRenderer>(PrimitiveType::Capsule, HexColor(0xFFE680, 0.38f), false);
    h->material().blend = BlendMode::Transparent;
    h->material().renderQueue = 11;
    // A crackling trail left behind as it falls.
    AddEmitter(root, "Trail",
               {{0.15f, 0.3f}, {0.2f, 0.8f}, {0.10f, 0.18f}, 0, 80.f, HexColor(0xFFF3B0), HexColor(0x4FC3FF),
                EmitShape::Sphere, 0.12f, 0.f, 1.f, 0.f, BlendMode::Transparent, 1.f, true});
    // Inactive until a strike needs it; the trail loops, so an active bolt would keep emitting
    // even while idle.
    root->SetActive(false);
    return root;
}

// Sets only the two effects that units play; the impact prefabs are pooled separately by the code
// that builds the bar.
void FillBoosterFXSO(BoosterFXSO& fx) {
    fx.heal = PoolEffect(HealEffectPrefab());
    fx.shield = PoolEffect(ShieldEffectPrefab());
}

}  // namespace BoosterEffects
