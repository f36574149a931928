#include "battle/view/UnitView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/view/UnitClips.h"
#include "battle/view/UnitModel.h"
#include "battle/view/UnitPose.h"
#include "platform/core/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"

using namespace platform;

namespace unitview {
namespace {
// The main camera, looked up again only when the last one is gone (at most every 30 frames):
// a scene-wide search per unit and frame would cost more than the whole battle logic.
Camera* MainCamera() {
    static Ref<Camera> cached;
    static int64_t lastSearch = -1000;
    if (Camera* c = cached.get(); c && c->isActiveAndEnabled()) return c;
    const int64_t frame = Time::frameCount();
    if (frame - lastSearch < 30 && frame >= lastSearch) return nullptr;
    lastSearch = frame;
    cached = Camera::main();
    return cached.get();
}
}  // namespace

// Overheads draw over the world's meshes (a crowd's heads never cut a bar) and each one as a
// whole, the nearer over the farther: its pieces take sorting orders from a band picked by
// its distance to the camera. With one shared order per piece kind every fill drew after
// every back, and the bars of a crowd of melee units read as one jagged ladder.
namespace {
constexpr int OVERHEAD_ORDER_BASE = 100;
constexpr float OVERHEAD_DEPTH_STEP = 0.01f;  // world units of camera distance per band
constexpr float OVERHEAD_FAR = 200.f;          // farther overheads share the lowest band
constexpr int OVERHEAD_BAND = 4;               // orders per band: back/disc, fill, text

int OverheadOrder(float cameraDistance) {
    const float d = std::clamp(std::isfinite(cameraDistance) ? cameraDistance : OVERHEAD_FAR, 0.f, OVERHEAD_FAR);
    return OVERHEAD_ORDER_BASE + OVERHEAD_BAND * static_cast<int>((OVERHEAD_FAR - d) / OVERHEAD_DEPTH_STEP);
}
}  // namespace

// Keeps the overhead bar and badge above the model at a constant world size, parallel to
// the screen, and holds what SetUnitBar changes.
class UnitOverhead : public Component {
public:
    float height = 1.2f;       // model top in root space (before root's own scale)
    float lift = 0.2f;         // world units above the top
    float barWidth = 0.7f;
    float fillWidth = 0.64f, fillHeight = 0.075f;
    float fraction = 1.f;
    int level = -1;
    Transform* root = nullptr;
    SpriteRenderer* back = nullptr;
    SpriteRenderer* fill = nullptr;
    TextMesh* levelText = nullptr;
    SpriteRenderer* disc = nullptr;
    GameObject* bar = nullptr;
    GameObject* badge = nullptr;

    void SetFill(float f) {
        fraction = std::clamp(std::isfinite(f) ? f : 0.f, 0.f, 1.f);
        if (!fill) return;
        const float w = std::max(fillWidth * fraction, 0.0001f);
        fill->size = {w, fillHeight};
        fill->transform().SetLocalPosition({-fillWidth * 0.5f + w * 0.5f, 0.f, -0.002f});
        fill->gameObject()->SetActive(fraction > 0.f);
    }
    void SetLevel(int lv) {
        level = lv;
        if (!levelText) return;
        levelText->text = std::to_string(lv + 1);
        // Two digits get a wider pill and slightly smaller figures, clear of its edges.
        const bool wide = levelText->text.size() > 1;
        levelText->characterSize = wide ? 0.22f : 0.26f;
        if (disc) disc->size = wide ? glm::vec2(0.54f, 0.36f) : glm::vec2(0.36f, 0.36f);
    }
    void Place() {
        if (!root) return;
        const glm::vec3 s = root->lossyScale();
        const float sy = std::fabs(s.y);
        transform().SetPosition(root->position() + glm::vec3(0.f, height * sy + lift, 0.f));
        if (Camera* cam = MainCamera()) {
            transform().SetRotation(cam->transform().rotation());
            SetOrder(OverheadOrder(glm::length(transform().position() - cam->transform().position())));
        } else {
            transform().SetRotation(glm::quat(1, 0, 0, 0));
        }
        // Undo the parents' scale so the bar keeps its world size on small and big units.
        const Transform* parent = transform().parent();
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.f);
        auto inv = [](float v) { return std::fabs(v) > 1e-4f ? 1.f / v : 1.f; };
        transform().SetLocalScale({inv(ps.x), inv(ps.y), inv(ps.z)});
    }
    void LateUpdate() override {
        if (UnitPoser::Posing()) Place();
    }

private:
    void SetOrder(int order) {
        if (back) back->sortingOrder = order;
        if (fill) fill->sortingOrder = order + 1;
        if (disc) disc->sortingOrder = order;
        if (levelText) levelText->sortingOrder = order + 2;
    }
};

namespace {

glm::vec3 MeshScale(Shape s, glm::vec3 size) {
    switch (s) {
        case Shape::Capsule:
        case Shape::Cylinder: return {size.x, size.y * 0.5f, size.z};
        default: return size;
    }
}

PrimitiveType ToPrimitive(Shape s) {
    switch (s) {
        case Shape::Box: return PrimitiveType::Box;
        case Shape::Sphere: return PrimitiveType::Sphere;
        case Shape::Capsule: return PrimitiveType::Capsule;
        case Shape::Cylinder: return PrimitiveType::Cylinder;
        case Shape::Cone: return PrimitiveType::Cone;
    }
    return PrimitiveType::Box;
}

GameObject* Child(GameObject* parent, const std::string& name) {
    return Scene::Current()->Create(name, &parent->transform());
}

GameObject* FindDeep(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (Transform* c : root->transform().children()) {
        if (c->gameObject()->name == name) return c->gameObject();
        if (GameObject* g = FindDeep(c->gameObject(), name)) return g;
    }
    return nullptr;
}

// The overhead is built as a direct child of the unit's root: those are looked at before the
// model's deep tree (a health bar is set on every hit).
UnitOverhead* OverheadOf(GameObject* root) {
    if (!root) return nullptr;
    static const std::string kName = "Overhead";
    for (Transform* c : root->transform().children())
        if (c->gameObject()->name == kName)
            if (auto* oh = c->gameObject()->GetComponent<UnitOverhead>()) return oh;
    GameObject* o = FindDeep(root, kName);
    return o ? o->GetComponent<UnitOverhead>() : nullptr;
}

void BuildOverhead(GameObject* root, const UnitLook& look, float height) {
    GameObject* over = Child(root, "Overhead");
    auto* oh = over->AddComponent<UnitOverhead>();
    oh->root = &root->transform();
    oh->height = height;
    oh->lift = look.isBoss ? 0.35f : 0.3f;  // clear of the head as the steep camera sees it
    const bool player = look.side == UnitSide::Player;

    GameObject* bar = Child(over, "HealthBar");
    oh->bar = bar;
    auto* back = Child(bar, "Back")->AddComponent<SpriteRenderer>(Sprites::Get("UI/White"), Color{0.1f, 0.08f, 0.08f, 0.92f});
    const float w = look.isBoss ? 1.1f : 0.7f;
    oh->barWidth = w;
    oh->fillWidth = w - 0.06f;
    oh->fillHeight = look.isBoss ? 0.1f : 0.075f;
    back->size = {w, oh->fillHeight + 0.05f};
    back->sortingOrder = OVERHEAD_ORDER_BASE;
    back->overlay = true;
    oh->back = back;
    auto* fill = Child(bar, "Fill")->AddComponent<SpriteRenderer>(
        Sprites::Get("UI/White"), player ? Color{0.36f, 0.9f, 0.3f, 1.f} : Color{0.95f, 0.24f, 0.2f, 1.f});
    fill->sortingOrder = OVERHEAD_ORDER_BASE + 1;
    fill->overlay = true;
    oh->fill = fill;
    oh->SetFill(1.f);

    GameObject* badge = Child(over, "LevelBadge");
    oh->badge = badge;
    if (look.isBoss) return;  // a boss shows no level: its badge stays empty
    badge->transform().SetLocalPosition({0.f, 0.05f, 0.f});
    auto* disc = Child(badge, "Disc")->AddComponent<SpriteRenderer>(
        Sprites::Get("UI/Circle"), player ? Color{0.98f, 0.72f, 0.16f, 1.f} : Color{0.45f, 0.36f, 0.85f, 1.f});
    disc->size = {0.36f, 0.36f};
    disc->sortingOrder = OVERHEAD_ORDER_BASE;
    disc->overlay = true;
    oh->disc = disc;
    auto* text = Child(badge, "Text")->AddComponent<TextMesh>();
    text->transform().SetLocalPosition({0.f, 0.f, -0.003f});
    text->fontSize = 100.f;
    text->characterSize = 0.26f;
    text->billboard = false;
    text->outline = 3;
    text->outlineColor = Color{0.15f, 0.1f, 0.05f, 1.f};
    text->sortingOrder = OVERHEAD_ORDER_BASE + 2;
    text->overlay = true;
    oh->levelText = text;
    oh->SetLevel(std::max(0, look.level));
}

}  // namespace
}  // namespace unitview

using namespace unitview;

void BuildUnitView(GameObject* root, const UnitLook& look) {
    if (!root || !Scene::Current()) return;
    const ModelSpec spec = MakeUnitModel(look);
    const unitclips::ControllerDef& clips = unitclips::ControllerFor(look.type, look.isBoss);

    GameObject* model = Child(root, "Model");
    model->transform().SetLocalScale(glm::vec3(spec.scale));

    auto* shadow = Child(model, "Shadow")->AddComponent<SpriteRenderer>(Sprites::Get("UI/SoftCircle"), Color{0, 0, 0, 0.5f});
    shadow->flat = true;
    shadow->size = {0.8f, 0.8f};
    shadow->sortingOrder = -10;
    shadow->transform().SetLocalPosition({0.f, 0.01f, 0.f});

    auto* poser = root->AddComponent<UnitPoser>();
    poser->melee = look.type != 1;
    poser->boss = look.isBoss;
    poser->clips = &clips;
    poser->sprites.push_back({shadow, shadow->color, shadow->size, false});

    std::array<GameObject*, static_cast<size_t>(Bone::Count)> boneObj{};
    boneObj[static_cast<size_t>(Bone::Root)] = model;
    for (const BoneSpec& b : spec.bones) {
        GameObject* parent = boneObj[static_cast<size_t>(b.parent)];
        GameObject* g = Child(parent ? parent : model, BoneName(b.bone));
        g->transform().SetLocalPosition(b.pivot);
        g->transform().SetLocalEulerAngles(b.euler);
        boneObj[static_cast<size_t>(b.bone)] = g;
        auto& ref = poser->bones[static_cast<size_t>(b.bone)];
        ref.t = &g->transform();
        ref.pos = b.pivot;
        ref.rot = g->transform().localRotation();
    }
    for (const PartSpec& p : spec.parts) {
        if (p.shadow) continue;
        GameObject* parent = boneObj[static_cast<size_t>(p.bone)];
        GameObject* g = Child(parent ? parent : model, p.name);
        g->transform().SetLocalPosition(p.pos);
        g->transform().SetLocalEulerAngles(p.euler);
        g->transform().SetLocalScale(MeshScale(p.shape, p.size));
        // Glowing parts stay lit (they keep their roundness) and add an emission.
        auto* r = g->AddComponent<MeshRenderer>(ToPrimitive(p.shape), p.color, true);
        if (p.glow) r->material().emission = glm::vec4(glm::vec3(p.color) * 0.45f, 0.f);
        poser->parts.push_back({r, p.color, p.glow});
    }
    for (const HaloSpec& h : spec.halos) {
        GameObject* g = Child(boneObj[static_cast<size_t>(h.bone)], "Glow");
        g->transform().SetLocalPosition(h.pos);
        auto* sr = g->AddComponent<SpriteRenderer>(Sprites::Get("UI/SoftCircle"), h.color);
        sr->billboard = true;
        sr->blend = BlendMode::Transparent;
        sr->size = {h.size, h.size};
        sr->sortingOrder = 5;
        poser->sprites.push_back({sr, h.color, sr->size, true});
    }
    if (look.type == 1) {
        GameObject* muzzle = Child(boneObj[static_cast<size_t>(Bone::Weapon)], "Muzzle");
        muzzle->transform().SetLocalPosition(spec.muzzle);
    }

    Animator* animator = root->GetComponent<Animator>();
    if (!animator) animator = root->AddComponent<Animator>();
    animator->SetController(AnimatorController::LoadFromAsset(clips.asset));

    if (!root->GetComponent<Outline>()) {
        auto* outline = root->AddComponent<Outline>(Color{1.f, 0.9f, 0.25f, 1.f}, 0.035f);
        outline->SetEnabled(false);
    }
    BuildOverhead(root, look, spec.height * spec.scale);
    poser->Apply();
    if (UnitOverhead* oh = OverheadOf(root)) oh->Place();
}

void SetUnitBar(GameObject* root, float healthFraction, int level) {
    if (UnitOverhead* oh = OverheadOf(root)) {
        oh->SetFill(healthFraction);
        oh->SetLevel(level);
    }
}

GameObject* UnitHealthBar(GameObject* root) {
    UnitOverhead* oh = OverheadOf(root);
    return oh ? oh->bar : nullptr;
}

GameObject* UnitLevelBadge(GameObject* root) {
    UnitOverhead* oh = OverheadOf(root);
    return oh ? oh->badge : nullptr;
}

Transform* UnitMuzzle(GameObject* root) {
    GameObject* m = FindDeep(root, "Muzzle");
    return m ? &m->transform() : nullptr;
}

void FlashUnit(GameObject* root) {
    if (!root || (root->scene() && root->scene()->Listed<UnitPoser>().size() == 0)) return;  // no look to flash
    if (auto* poser = root->GetComponentInChildren<UnitPoser>(true)) poser->Flash();
}

float UnitViewHeight(GameObject* root) {
    UnitOverhead* oh = OverheadOf(root);
    if (!oh || !oh->root) return 0.f;
    return oh->height * std::fabs(oh->root->lossyScale().y);
}
