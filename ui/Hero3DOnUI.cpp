/*
 * Shows one unit or boss model at a time on a turn-table and offers the picture to popups as a
 * sprite. SetHero and SetBoss pick a template, ModelAt makes the model or finds the one made
 * earlier, and Show swaps it with the model on display. Update then turns the table, not the
 * model. Separately, views report being enabled and disabled, and their count decides whether the
 * stage camera renders. BuildStage has to run before a view is enabled, since the view takes its
 * sprite at that moment.
 */
#include "ui/Hero3DOnUI.h"

#include <algorithm>
#include <string>

#include "battle/ActionController.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "battle/MonsterResource.h"
#include "battle/view/UnitView.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

const glm::vec3 STAGE_POSITION{-400.f, 0.f, 400.f};
constexpr float MODEL_FRAME_HEIGHT = 2.2f;  // world units the camera frames

// The layer is set on each object in turn because the stage camera's mask admits a single layer; a
// child left on another one would be missing from the picture.
void SetLayerRecursive(GameObject* obj, int layer) {
    obj->layer = layer;
    for (Transform* child : obj->transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

// The image of a view: switches the stage camera on while it is shown.
class HeroView : public Component {
public:
    void OnEnable() override {
        if (Hero3DOnUI* h = Hero3DOnUI::I()) {
            h->ViewShown();
            if (auto* img = GetComponent<Image>()) img->sprite = h->ViewSprite();
        }
    }
    // The singleton is looked up again here because the stage may be gone before the view is.
    void OnDisable() override {
        if (Hero3DOnUI* h = Hero3DOnUI::I()) h->ViewHidden();
    }
};

}  // namespace

Hero3DOnUI* Hero3DOnUI::BuildStage() {
    Scene* scene = Scene::Current();
    GameObject* stage = scene->Create("Hero3DOnUI Stage");
    stage->transform().SetPosition(STAGE_POSITION);
    // Table and camera are siblings under the stage: turning the table spins the models while the
    // camera keeps its place.
    GameObject* table = scene->Create("Hero3DOnUI", &stage->transform());
    auto* hero = table->AddComponent<Hero3DOnUI>();

    GameObject* camObj = scene->Create("Hero3DOnUI Camera", &stage->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 30.f;
    cam->backgroundColor = Colors::clear;
    cam->cullingMask = 1u << LAYER;
    cam->targetTexture = std::make_shared<RenderTexture>(TEXTURE_SIZE, TEXTURE_SIZE);
    cam->targetTexture->readBack = false;  // only shown: sampled where the driver drew it
    cam->autoRender = true;
    cam->depth = -10;
    // From the front-left and slightly above, like the unit portraits (the light's side).
    const glm::vec3 focus = STAGE_POSITION + glm::vec3(0.f, MODEL_FRAME_HEIGHT * 0.45f, 0.f);
    // The focus is 0.99 units above the stage floor and the camera 5.06 units from it. With a 30
    // degree field of view on a square texture that shows about 2.7 units, a margin around the
    // 2.2-unit frame.
    camObj->transform().SetPosition(focus + glm::normalize(glm::vec3(-0.3f, 0.35f, -1.f)) * (MODEL_FRAME_HEIGHT * 2.3f));
    camObj->transform().LookAt(focus);
    // Starts off to match a view count of zero; the first ViewShown switches it on.
    cam->SetEnabled(false);
    hero->stageCamera = cam;
    return hero;
}

const MonsterResource* Hero3DOnUI::Resource() const {
    if (resource) return resource.get();
    GameManager* gm = GameManager::I();
    return gm ? gm->monsterResource.get() : nullptr;
}

// The slot number is the level for units and the wrapped index for bosses. Asking for slot 3 of an
// empty list grows it to four, leaving 0 to 2 empty until they are requested. A failed build
// stores nothing, so the next request tries again, and a model destroyed elsewhere is rebuilt.
ActionController* Hero3DOnUI::ModelAt(std::vector<Ref<ActionController>>& models, int index, const Prefab& prefab,
                                      int level) {
    if (index < 0) return nullptr;
    if (models.size() <= static_cast<size_t>(index)) models.resize(static_cast<size_t>(index) + 1);
    if (ActionController* known = models[static_cast<size_t>(index)].get()) return known;
    if (!prefab) return nullptr;
    GameObject* obj = Scene::Current()->Instantiate(prefab, &transform());
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) {
        if (obj) Destroy(obj);
        return nullptr;
    }
    // A stage prop, never set up (Init), so never a unit of the battle.
    obj->transform().SetLocalPosition(glm::vec3(0.f));
    // Facing the camera (and the light) when the turn-table stands at rest.
    obj->transform().SetLocalRotation(Transform::Euler({0.f, 180.f, 0.f}));
    if (!m->PrepareToPhoto(level)) {
        Destroy(obj);
        return nullptr;
    }
    SetLayerRecursive(obj, LAYER);
    // All models share the table's centre, so a new one stays inactive until Show picks it.
    obj->SetActive(false);
    models[static_cast<size_t>(index)] = m->AC.get();
    return m->AC.get();
}

void Hero3DOnUI::Show(ActionController* model, bool rotate, HeroActionType action) {
    activeRotate = rotate;
    // The old model goes off before the new one comes on; in the reverse order, showing the same
    // model twice would leave it hidden. A null model empties the table.
    if (ActionController* shown = ac.get()) shown->GetComponentInParent<Monster>()->gameObject()->SetActive(false);
    ac = model;
    if (model) {
        model->GetComponentInParent<Monster>()->gameObject()->SetActive(true);
        model->PlayStage(action);
    }
    // A turning model starts a quarter turn away and, at 90 degrees per second, faces the camera
    // after one second. A still one faces it at once.
    transform().SetLocalRotation(Transform::Euler({0.f, rotate ? -90.f : 0.f, 0.f}));
}

void Hero3DOnUI::SetHero(MonsterType type, int level, bool rotate, HeroActionType heroActionType) {
    const MonsterResource* res = Resource();
    const UnitTemplate* unit = res ? res->FindTemplate(type) : nullptr;
    ActionController* model = nullptr;
    // Valid levels run from 0 to levelCount - 1. Types other than Ranged share the melee list.
    if (unit && level >= 0 && level < unit->levelCount)
        model = ModelAt(type == MonsterType::Ranged ? arrRangedAC : arrMeleeAC, level, unit->prefab, level);
    if (!model) Log::Error("Hero3DOnUI: no model for " + std::string(MonsterTypeName(type)) + " level " + std::to_string(level));
    Show(model, rotate, heroActionType);
}

void Hero3DOnUI::SetBoss(int id, bool rotate, HeroActionType heroActionType) {
    const MonsterResource* res = Resource();
    const int count = res ? static_cast<int>(res->bosses.size()) : 0;
    ActionController* model = nullptr;
    if (count > 0) {
        // Wraps ids of either sign into the list: with 5 bosses, id 7 gives 2 and id -1 gives 4.
        // Adding count is needed because % keeps the sign of a negative id.
        const int index = ((id % count) + count) % count;
        const UnitTemplate& boss = res->bosses[static_cast<size_t>(index)];
        model = ModelAt(arrBossAC, index, boss.prefab, 0);
    }
    if (!model) Log::Error("Hero3DOnUI: no boss model for id " + std::to_string(id));
    Show(model, rotate, heroActionType);
}

void Hero3DOnUI::Update() {
    if (activeRotate) transform().Rotate({0.f, ROTATE_SPEED * Time::deltaTime(), 0.f});
}

SpritePtr Hero3DOnUI::ViewSprite() const {
    Camera* cam = stageCamera.get();
    return cam && cam->targetTexture ? cam->targetTexture->sprite() : nullptr;
}

Image* Hero3DOnUI::CreateView(Transform* parent, glm::vec2 position, glm::vec2 size) {
    Image* img = UI::CreateImage("HeroView", parent, Colors::white, nullptr, position, size);
    img->raycastTarget = false;
    img->preserveAspect = true;
    img->gameObject()->AddComponent<HeroView>();
    return img;
}

void Hero3DOnUI::ViewShown() {
    if (++views_ > 0 && stageCamera) stageCamera->SetEnabled(true);
}

void Hero3DOnUI::ViewHidden() {
    // Clamped at zero because a view enabled before the stage existed was not counted in, yet
    // still counts itself out.
    views_ = std::max(0, views_ - 1);
    if (views_ == 0 && stageCamera) stageCamera->SetEnabled(false);
}
