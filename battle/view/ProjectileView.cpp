// The looks of the three projectile kinds. The projectile object faces its flight
// direction (+z); its logic scales and moves it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/view/UnitModel.h"
#include "battle/view/UnitPose.h"
#include "battle/view/UnitView.h"
#include "platform/core/Time.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"

using namespace platform;

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
    return Scene::Current()->Create(name, &parent->transform());
}

MeshRenderer* AddMesh(GameObject* parent, const std::string& name, PrimitiveType type, glm::vec3 pos, glm::vec3 scale,
                   Color color, bool glow, glm::vec3 euler = glm::vec3(0)) {
    GameObject* g = Child(parent, name);
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalEulerAngles(euler);
    g->transform().SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>(type, color, !glow);
    if (glow) r->material().emission = glm::vec4(glm::vec3(color) * 0.4f, 0.f);
    return r;
}

SpriteRenderer* Halo(GameObject* parent, glm::vec3 pos, float size, Color color) {
    GameObject* g = Child(parent, "Halo");
    g->transform().SetLocalPosition(pos);
    auto* sr = g->AddComponent<SpriteRenderer>(Sprites::Get("UI/SoftCircle"), color);
    sr->billboard = true;
    sr->blend = BlendMode::Transparent;
    sr->size = {size, size};
    sr->sortingOrder = 6;
    return sr;
}

ParticleSystem* Trail(GameObject* parent, const std::string& name, glm::vec3 pos, float rate, float life, float size,
                      const Gradient& colors, float speed = 0.15f, float radius = 0.03f) {
    GameObject* g = Child(parent, name);
    g->transform().SetLocalPosition(pos);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.f;
    ps->rateOverTime = rate;
    ps->startLifetime = {life * 0.7f, life};
    ps->startSpeed = {0.f, speed};
    ps->startSize = {size * 0.8f, size};
    ps->startColor = Colors::white;
    ps->shape = EmitShape::Sphere;
    ps->shapeRadius = radius;
    ps->useColorOverLifetime = true;
    ps->colorOverLifetime = colors;
    ps->sizeOverLifetimeEnd = 0.1f;
    ps->blend = BlendMode::Transparent;
    ps->worldSpace = true;
    return ps;
}

// The lightning ball's crackle: the core's glow flickers, the shells pulse and turn, and
// the arcs jump to new directions and lengths every few hundredths of a second, some of
// them dark for a moment.
class Crackle : public Component {
public:
    static constexpr int ARCS = 6;
    static constexpr float JUMP = 0.045f;  // seconds between arc jumps
    MeshRenderer* core = nullptr;
    glm::vec4 coreEmission{0.f};
    Transform* inner = nullptr;
    Transform* shell = nullptr;
    SpriteRenderer* halo = nullptr;
    glm::vec2 haloSize{0.f};
    Transform* arcs[ARCS] = {};
    float t = 0, untilJump = 0;
    uint32_t seed = 0x9E3779B9u;
    // A private generator: the look never draws from the engine's random sequence.
    float Next() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    }
    void Jump() {
        for (Transform* arc : arcs) {
            if (!arc) continue;
            const bool on = Next() < 0.75f;
            arc->gameObject()->SetActive(on);
            if (!on) continue;
            arc->SetLocalEulerAngles({Next() * 360.f, Next() * 360.f, Next() * 360.f});
            const float len = 0.8f + 0.6f * Next();
            arc->SetLocalScale({1.f, len, 1.f});
        }
        if (core) core->material().emission = coreEmission * (0.75f + 0.5f * Next());
        if (halo) halo->size = haloSize * (0.9f + 0.2f * Next());
    }
    // The first Update jumps first (as a Start would): a look taken again from the pool has
    // started long ago, and Restore sets this again.
    bool jumpFirst = true;
    void Update() override {
        // Like the units' poses, the crackle moves only where it can be seen (UnitPoser::Posing):
        // headless, nothing draws it.
        if (!unitview::UnitPoser::Posing()) return;
        if (jumpFirst) {
            jumpFirst = false;
            Jump();
        }
        t += Time::deltaTime();
        if (inner) {
            inner->SetLocalScale(glm::vec3(0.36f + 0.03f * std::sin(t * 53.f)));
            inner->SetLocalEulerAngles({-t * 260.f, t * 190.f, 0.f});
        }
        if (shell) {
            const float s = 0.5f + 0.04f * std::sin(t * 47.f) + 0.02f * std::sin(t * 71.f);
            shell->SetLocalScale(glm::vec3(s));
            shell->SetLocalEulerAngles({t * 300.f, t * 420.f, 0.f});
        }
        untilJump -= Time::deltaTime();
        if (untilJump <= 0.f) {
            untilJump = JUMP;
            Jump();
        }
    }

    // The pieces this moves, as built, so a kept look can be put back as new.
    struct Built {
        Transform* transform;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Built> built;
    void RecordBuilt() {
        built.clear();
        for (Transform* x : {inner, shell})
            if (x) built.push_back({x, x->localRotation(), x->localScale()});
        for (Transform* arc : arcs)
            if (arc) built.push_back({arc, arc->localRotation(), arc->localScale()});
    }
    void Restore() {
        t = 0.f;
        untilJump = 0.f;
        seed = 0x9E3779B9u;
        jumpFirst = true;
        for (const Built& b : built) {
            b.transform->SetLocalRotation(b.rotation);
            b.transform->SetLocalScale(b.scale);
        }
        for (Transform* arc : arcs)
            if (arc) arc->gameObject()->SetActive(true);
        if (core) core->material().emission = coreEmission;
        if (halo) halo->size = haloSize;
    }
};

// Marks the "Look" object of a projectile with what the pool needs to use it again.
class ProjectileLook : public Component {
public:
    int kind = 0;
    Crackle* crackle = nullptr;
    std::vector<ParticleSystem*> systems;
    int64_t releasedOnFrame = 0;
};

// Projectile looks kept for the next shots: a projectile lives a second or two and a fight fires
// hundreds, and building a look (a dozen objects, their meshes, materials and emitters) and
// destroying it cost far more than moving a kept one over. A look leaves its projectile when the
// projectile is removed and stays where it was, drawn and running, until the end of that frame
// (as it would have under the projectile); this component's next Update (its slot comes before
// any look's, so no look runs again) puts it away.
class ProjectileLookPool : public Component {
public:
    static ProjectileLookPool* Find(Scene* scene) {
        ProjectileLookPool* p = current().get();
        return p && p->gameObject()->scene() == scene ? p : nullptr;
    }
    static ProjectileLookPool* Ensure(Scene* scene) {
        if (ProjectileLookPool* p = Find(scene)) return p;
        ProjectileLookPool* p = scene->Create("ProjectileLooks")->AddComponent<ProjectileLookPool>();
        current() = Ref<ProjectileLookPool>(p);
        return p;
    }

    // A kept look of `kind` moved under root as built (the "Look" child at root's origin), or
    // false when there is none.
    bool Reuse(int kind, GameObject* root) {
        auto& free = free_[static_cast<size_t>(kind)];
        while (!free.empty()) {
            ProjectileLook* look = free.back().get();
            free.pop_back();
            if (!look) continue;  // destroyed meanwhile
            Transform& t = look->transform();
            t.SetParent(&root->transform(), false);
            t.SetLocalPosition(glm::vec3(0.f));
            t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            t.SetLocalScale(glm::vec3(1.f));
            if (look->crackle) look->crackle->Restore();
            look->gameObject()->SetActive(true);
            return true;
        }
        return false;
    }

    // The look leaves its projectile (removed this frame) keeping its place in the world.
    void Keep(ProjectileLook* look) {
        if (!look->gameObject()->activeInHierarchy()) {  // not shown: nothing to finish
            Store(look);
            return;
        }
        look->transform().SetParent(nullptr, true);
        look->releasedOnFrame = Time::frameCount();
        leaving_.emplace_back(look);
    }

    void Update() override {
        const int64_t now = Time::frameCount();
        size_t out = 0;
        for (size_t i = 0; i < leaving_.size(); ++i) {
            ProjectileLook* look = leaving_[i].get();
            if (!look) continue;
            if (look->releasedOnFrame < now) Store(look);
            else leaving_[out++] = leaving_[i];
        }
        leaving_.resize(out);
    }

private:
    static Ref<ProjectileLookPool>& current() {
        static Ref<ProjectileLookPool> pool;
        return pool;
    }
    void Store(ProjectileLook* look) {
        look->gameObject()->SetActive(false);
        for (ParticleSystem* ps : look->systems) {
            ps->Stop(false, true);
            ps->ResetGenerator();
        }
        look->transform().SetParent(&transform(), false);
        free_[static_cast<size_t>(look->kind)].emplace_back(look);
    }
    std::vector<Ref<ProjectileLook>> leaving_;
    std::vector<Ref<ProjectileLook>> free_[3];
};

}  // namespace

void ReleaseProjectileView(GameObject* root) {
    if (!root) return;
    for (Transform* child : root->transform().children())
        if (auto* look = child->gameObject()->GetComponent<ProjectileLook>()) {
            if (ProjectileLookPool* pool = ProjectileLookPool::Find(root->scene())) pool->Keep(look);
            return;
        }
}

const std::vector<Gradient>& FireArrowColorsByLevel() {
    // One per shooter level, in four steps of three levels: orange flame, white-hot, blue, violet.
    // (The fire arrow is fired at levels 2, 5, 8 and 11: each of them burns in its own step.)
    static const std::vector<Gradient> g = [] {
        auto make = [](Color a, Color b, Color c) {
            Gradient x;
            x.keys = {{0.f, a}, {0.4f, b}, {0.8f, c}, {1.f, WithAlpha(c, 0.f)}};
            return x;
        };
        const Gradient steps[4] = {
            make(HexColor(0xFFE082), HexColor(0xFF8F00), HexColor(0xD84315, 0.8f)),
            make(HexColor(0xFFFDE7), HexColor(0xFFD54F), HexColor(0xFF6D00, 0.8f)),
            make(HexColor(0xE1F5FE), HexColor(0x4FC3F7), HexColor(0x1E40C8, 0.8f)),
            make(HexColor(0xF3E5F5), HexColor(0xBA68C8), HexColor(0x5E1A9E, 0.8f)),
        };
        std::vector<Gradient> v;
        for (int level = 0; level < 12; ++level) v.push_back(steps[level / 3]);
        return v;
    }();
    return g;
}

void BuildProjectileView(GameObject* root, int kind) {
    if (!root || !Scene::Current()) return;
    kind = ((kind % 3) + 3) % 3;
    ProjectileLookPool* pool = ProjectileLookPool::Ensure(Scene::Current());
    if (pool->Reuse(kind, root)) return;
    GameObject* look = Child(root, "Look");
    auto* tag = look->AddComponent<ProjectileLook>();
    tag->kind = kind;
    if (kind == 0) {
        // A bright bolt, stretched along the flight, with a short glowing trail.
        const Color c = HexColor(0xFFB300);
        // The core stays lit (a flat unlit capsule reads as a sticker) with a strong glow.
        MeshRenderer* core = AddMesh(look, "Core", PrimitiveType::Capsule, {0, 0, 0}, {0.15f, 0.2f, 0.15f}, c, false,
                                     {90, 0, 0});
        core->material().emission = glm::vec4(0.55f, 0.35f, 0.f, 0.f);
        core->material().glossiness = 0.7f;
        AddMesh(look, "Tip", PrimitiveType::Sphere, {0, 0, 0.1f}, {0.11f, 0.11f, 0.14f}, Colors::white, true);
        Halo(look, {0, 0, 0.04f}, 0.55f, HexColor(0xFF9800, 0.55f));
        Gradient g;
        g.keys = {{0.f, HexColor(0xFFD54F, 0.95f)}, {1.f, HexColor(0xFF5A00, 0.f)}};
        Trail(look, "Trail", {0, 0, -0.08f}, 60.f, 0.22f, 0.13f, g);
    } else if (kind == 1) {
        // A crackling ball of lightning: a white-hot core that keeps its roundness, two
        // see-through shells (cyan inside, blue outside), zig-zag arcs that jump about the
        // ball, a soft glow and sparks.
        MeshRenderer* core = AddMesh(look, "Core", PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(0.22f),
                                     Color{0.88f, 0.98f, 1.f, 1.f}, false);
        core->material().emission = glm::vec4(0.55f, 0.8f, 1.f, 0.f);
        core->material().glossiness = 0.8f;
        MeshRenderer* inner = AddMesh(look, "Inner", PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(0.36f),
                                      HexColor(0x5FD4FF, 0.5f), false);
        inner->material().blend = BlendMode::Transparent;
        inner->material().emission = glm::vec4(0.1f, 0.35f, 0.55f, 0.f);
        inner->material().renderQueue = 1;
        MeshRenderer* shell = AddMesh(look, "Shell", PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(0.5f),
                                      HexColor(0x2A7BFF, 0.2f), false);
        shell->material().blend = BlendMode::Transparent;
        shell->material().emission = glm::vec4(0.05f, 0.2f, 0.5f, 0.f);
        shell->material().glossiness = 0.9f;
        shell->material().renderQueue = 2;
        SpriteRenderer* halo = Halo(look, {0, 0, 0}, 0.95f, HexColor(0x3FA9FF, 0.4f));
        auto* crackle = look->AddComponent<Crackle>();
        crackle->core = core;
        crackle->coreEmission = core->material().emission;
        crackle->inner = &inner->transform();
        crackle->shell = &shell->transform();
        crackle->halo = halo;
        crackle->haloSize = halo->size;
        const Color bolt = HexColor(0xA8F0FF);
        for (int i = 0; i < Crackle::ARCS; ++i) {
            // Two kinked segments from the core out past the shell.
            GameObject* arcPivot = Child(look, "Arc" + std::to_string(i));
            AddMesh(arcPivot, "Bolt", PrimitiveType::Box, {0.02f, 0.12f, 0}, {0.026f, 0.16f, 0.026f}, bolt, true,
                    {0, 0, -20.f});
            AddMesh(arcPivot, "Bolt", PrimitiveType::Box, {0.015f, 0.26f, 0}, {0.022f, 0.14f, 0.022f}, bolt, true,
                    {0, 0, 28.f});
            crackle->arcs[i] = &arcPivot->transform();
        }
        crackle->RecordBuilt();
        tag->crackle = crackle;
        Gradient g;
        g.keys = {{0.f, HexColor(0xE0FBFF)}, {0.4f, HexColor(0x6FE3FF)}, {1.f, HexColor(0x1565FF, 0.f)}};
        ParticleSystem* sparks = Trail(look, "Sparks", {0, 0, 0}, 60.f, 0.22f, 0.07f, g, 2.5f, 0.22f);
        sparks->drag = 3.f;
    } else {
        // An arrow: shaft, head and fletching, with a fire trail at the head.
        AddMesh(look, "Shaft", PrimitiveType::Cylinder, {0, 0, -0.05f}, {0.035f, 0.26f, 0.035f}, Color{0.55f, 0.35f, 0.18f, 1},
             false, {90, 0, 0});
        AddMesh(look, "Head", PrimitiveType::Cone, {0, 0, 0.26f}, {0.09f, 0.14f, 0.09f}, Color{0.85f, 0.85f, 0.9f, 1}, false,
             {90, 0, 0});
        AddMesh(look, "FletchV", PrimitiveType::Box, {0, 0, -0.27f}, {0.01f, 0.1f, 0.12f}, Color{0.95f, 0.3f, 0.2f, 1}, false);
        AddMesh(look, "FletchH", PrimitiveType::Box, {0, 0, -0.27f}, {0.1f, 0.01f, 0.12f}, Color{0.95f, 0.3f, 0.2f, 1}, false);
        AddMesh(look, "Glow", PrimitiveType::Sphere, {0, 0, 0.2f}, glm::vec3(0.16f), Color{1.f, 0.6f, 0.15f, 1.f}, true);
        Halo(look, {0, 0, 0.2f}, 0.6f, HexColor(0xFF6D00, 0.6f));
        Trail(look, "Fire", {0, 0, 0.18f}, 80.f, 0.35f, 0.22f, FireArrowColorsByLevel()[0], 0.3f, 0.05f);
        Trail(look, "Embers", {0, 0, 0.05f}, 25.f, 0.5f, 0.07f, FireArrowColorsByLevel()[0], 0.6f, 0.05f);
    }
    tag->systems = look->GetComponentsInChildren<ParticleSystem>(true);
}
