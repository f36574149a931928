#include "battle/hud/UnitPortraits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include "battle/Monster.h"
#include "battle/view/UnitView.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/Texture.h"

using namespace platform;

namespace {

// Far from the board, so even a camera that ignores layers would not see the stage.
const glm::vec3 STAGE_POSITION{400.f, 0.f, 400.f};

void SetLayerRecursive(GameObject* obj, int layer) {
    obj->layer = layer;
    for (Transform* child : obj->transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

// A round badge in the kind's colour with one ring per level step (headless stand-in).
SpritePtr PlaceholderPortrait(MonsterType type, int level, int size) {
    ImageData img(size, size, Colors::clear);
    const Color base = type == MonsterType::Melee ? Color(0.93f, 0.45f, 0.25f, 1.f) : Color(0.35f, 0.55f, 0.95f, 1.f);
    const float c = size * 0.5f, r = size * 0.42f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (d > r) continue;
            const float shade = 1.f - 0.25f * (d / r);
            const bool ring = std::fmod(d, r / static_cast<float>(std::min(level, 8) + 2)) < 2.f;
            Color px = ring ? Color(1.f, 1.f, 1.f, 1.f) : Color(base.r * shade, base.g * shade, base.b * shade, 1.f);
            px.a = std::clamp(r - d, 0.f, 1.f);
            img.SetPixel(x, y, px);
        }
    return SpriteAtlas::Add(std::string("Portraits/") + MonsterTypeName(type) + "/" + std::to_string(level) + "/badge",
                            img);
}

// A picture with transparency from the same picture on black and on white.
ImageData Unblend(const ImageData& onBlack, const ImageData& onWhite) {
    ImageData out(onBlack.width, onBlack.height, Colors::clear);
    if (onWhite.width != onBlack.width || onWhite.height != onBlack.height) return out;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const Color b = onBlack.GetPixel(x, y), w = onWhite.GetPixel(x, y);
            const float diff = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3.f;
            const float a = std::clamp(1.f - diff, 0.f, 1.f);
            if (a < 0.004f) continue;
            out.SetPixel(x, y, Color(std::min(b.r / a, 1.f), std::min(b.g / a, 1.f), std::min(b.b / a, 1.f), a));
        }
    return out;
}

std::map<std::string, SpritePtr>& RenderedPortraits() {
    static std::map<std::string, SpritePtr> portraits;
    return portraits;
}

}  // namespace

SpritePtr RenderUnitPortrait(const UnitTemplate& unit, int level, int size) {
    Scene* scene = Scene::Current();
    if (!scene || !unit.prefab) return nullptr;
    GameObject* stage = scene->Create("PortraitStage");
    stage->transform().SetPosition(STAGE_POSITION);
    GameObject* obj = scene->Instantiate(unit.prefab, &stage->transform());
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    SpritePtr sprite;
    if (m) {
        // A stage prop, never set up (Init), so never a unit of the battle.
        obj->transform().SetPosition(STAGE_POSITION);
        m->PrepareToPhoto(level);
        float height = UnitViewHeight(obj);
        if (height <= 0.f) height = 1.6f;
        // Turn the model towards the light (it comes from the upper left, behind the battle
        // camera), so that the side the portrait shows is the lit one.
        obj->transform().SetRotation(Transform::Euler({0.f, 180.f, 0.f}));
        // Frame the model: a 30 degree lens from the front-left, slightly above.
        GameObject* camObj = scene->Create("PortraitCamera", &stage->transform());
        auto* cam = camObj->AddComponent<Camera>();
        cam->fieldOfView = 30.f;
        cam->backgroundColor = Colors::clear;
        cam->cullingMask = 1u << PORTRAIT_LAYER;
        cam->targetTexture = std::make_shared<RenderTexture>(size, size);
        const glm::vec3 focus = STAGE_POSITION + glm::vec3(0.f, height * 0.5f, 0.f);
        const float distance = height * 2.1f;
        camObj->transform().SetPosition(focus + glm::normalize(glm::vec3(-0.35f, 0.3f, -1.f)) * distance);
        camObj->transform().LookAt(focus);
        SetLayerRecursive(stage, PORTRAIT_LAYER);
        const std::string name =
            std::string("Portraits/") + MonsterTypeName(unit.type) + "/" + std::to_string(level);
        // A renderer that keeps a clear background transparent needs one render; otherwise two
        // renders, on black and on white, give each pixel's coverage from their difference.
        cam->backgroundColor = Colors::clear;
        if (cam->Render() && !cam->targetTexture->image().empty()) {
            const ImageData& img = cam->targetTexture->image();
            if (img.GetPixel(0, 0).a < 0.01f) {
                sprite = SpriteAtlas::Add(name, img);
            } else {
                cam->backgroundColor = Colors::black;
                ImageData onBlack;
                if (cam->Render()) onBlack = cam->targetTexture->image();
                cam->backgroundColor = Colors::white;
                if (!onBlack.empty() && cam->Render() && !cam->targetTexture->image().empty())
                    sprite = SpriteAtlas::Add(name, Unblend(onBlack, cam->targetTexture->image()));
            }
        }
    }
    scene->DestroyImmediate(stage);
    return sprite;
}

bool BuildUnitPortraits(MonsterResource& resource, int size) {
    const auto started = std::chrono::steady_clock::now();
    int renders = 0;
    bool rendered = false;
    for (MonsterType type : {MonsterType::Melee, MonsterType::Ranged}) {
        std::vector<SpritePtr>& list = type == MonsterType::Melee ? resource.meleeAvatars : resource.rangedAvatars;
        if (!list.empty()) continue;
        const UnitTemplate* t = resource.FindTemplate(type);
        if (!t) continue;
        for (int level = 0; level < t->levelCount; ++level) {
            // The models do not change while the app runs: a scene reload reuses the renders.
            const std::string key = t->name + "/" + std::to_string(level) + "/" + std::to_string(size);
            SpritePtr& cached = RenderedPortraits()[key];
            if (!cached) {
                cached = RenderUnitPortrait(*t, level, size);
                renders += cached ? 1 : 0;
            }
            rendered = rendered || cached != nullptr;
            if (cached) {
                list.push_back(cached);
                continue;
            }
            SpritePtr& badge = RenderedPortraits()[key + "/badge"];
            if (!badge) badge = PlaceholderPortrait(type, level, size);
            list.push_back(badge);
        }
    }
    if (renders > 0) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        Log::Info("Unit portraits: " + std::to_string(renders) + " rendered in " + std::to_string(static_cast<int>(ms)) +
                  " ms");
    }
    return rendered;
}
