#include "battle/hud/UnitPortraits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "battle/Monster.h"
#include "battle/view/UnitView.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/core/Time.h"
#include "platform/media/Texture.h"
#include "platform/media/gl/Renderer.h"

using namespace platform;

namespace {

// Far from the board, so even a camera that ignores layers would not see the stage.
const glm::vec3 STAGE_POSITION{400.f, 0.f, 400.f};

void SetLayerRecursive(GameObject* obj, int layer) {
    obj->layer = layer;
    for (Transform* child : obj->transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

// A round badge in the kind's colour with one ring per level step (headless stand-in).
ImageData PlaceholderImage(MonsterType type, int level, int size) {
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
    return img;
}

SpritePtr PlaceholderPortrait(MonsterType type, int level, int size) {
    return SpriteAtlas::Add(std::string("Portraits/") + MonsterTypeName(type) + "/" + std::to_string(level) + "/badge",
                            PlaceholderImage(type, level, size));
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

// A portrait whose sprite is handed out already and whose picture is made after the next frame.
struct PendingPortrait {
    UnitTemplate unit;
    int level = 0;
    int size = PORTRAIT_SIZE;
    SpritePtr sprite;
};

std::vector<PendingPortrait>& Pending() {
    static std::vector<PendingPortrait> pending;
    return pending;
}

// The model of a template at a level on the portrait stage, framed by its camera.
struct Stage {
    GameObject* root = nullptr;
    Camera* camera = nullptr;
};

Stage SetUpStage(Scene& scene, const UnitTemplate& unit, int level) {
    GameObject* stage = scene.Create("PortraitStage");
    stage->transform().SetPosition(STAGE_POSITION);
    GameObject* obj = scene.Instantiate(unit.prefab, &stage->transform());
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) {
        scene.DestroyImmediate(stage);
        return {};
    }
    // A stage prop, never set up (Init), so never a unit of the battle.
    obj->transform().SetPosition(STAGE_POSITION);
    m->PrepareToPhoto(level);
    float height = UnitViewHeight(obj);
    if (height <= 0.f) height = 1.6f;
    // Turn the model towards the light (it comes from the upper left, behind the battle
    // camera), so that the side the portrait shows is the lit one.
    obj->transform().SetRotation(Transform::Euler({0.f, 180.f, 0.f}));
    // Frame the model: a 30 degree lens from the front-left, slightly above.
    GameObject* camObj = scene.Create("PortraitCamera", &stage->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 30.f;
    cam->backgroundColor = Colors::clear;
    cam->cullingMask = 1u << PORTRAIT_LAYER;
    cam->SetEnabled(false);  // drawn by hand into the portrait sheet, never to the screen
    const glm::vec3 focus = STAGE_POSITION + glm::vec3(0.f, height * 0.5f, 0.f);
    const float distance = height * 2.1f;
    camObj->transform().SetPosition(focus + glm::normalize(glm::vec3(-0.35f, 0.3f, -1.f)) * distance);
    camObj->transform().LookAt(focus);
    SetLayerRecursive(stage, PORTRAIT_LAYER);
    return {stage, cam};
}

ImageData Tile(const ImageData& sheet, int x0, int y0, int size) {
    ImageData out(size, size);
    for (int y = 0; y < size; ++y)
        std::copy_n(&sheet.rgba[(static_cast<size_t>(y0 + y) * sheet.width + x0) * 4], static_cast<size_t>(size) * 4,
                    &out.rgba[static_cast<size_t>(y) * size * 4]);
    return out;
}

// Renders every job into one sheet (a grid of size x size tiles) and reads it back once;
// hands each picture to `deliver` (a job
// without a unit gets none). False when there is no renderer.
bool RenderPortraitSheet(const std::vector<PendingPortrait>& jobs, int size,
                         const std::function<void(size_t, const ImageData&)>& deliver) {
    Scene* scene = Scene::Current();
    Renderer* renderer = Renderer::Current();
    if (!scene || !renderer || jobs.empty()) return false;
    const int n = static_cast<int>(jobs.size());
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const int rows = (n + cols - 1) / cols;
    RenderTexture sheet(cols * size, rows * size);
    std::vector<bool> staged(jobs.size(), false);
    // One pass per background colour; the renderer keeps a clear background transparent, or
    // else two passes on black and on white give each pixel's coverage from their difference.
    auto pass = [&](Color background) -> bool {
        for (int i = 0; i < n; ++i) {
            Stage stage = SetUpStage(*scene, jobs[static_cast<size_t>(i)].unit, jobs[static_cast<size_t>(i)].level);
            staged[static_cast<size_t>(i)] = stage.root != nullptr;
            if (!stage.root) continue;
            stage.camera->backgroundColor = background;
            const bool ok = renderer->DrawCameraInto(*stage.camera, sheet, (i % cols) * size, (i / cols) * size, size, size);
            scene->DestroyImmediate(stage.root);
            if (!ok) return false;
        }
        renderer->ReadBack(sheet, background.a < 1.f);
        return !sheet.image().empty();
    };
    if (!pass(Colors::clear)) return false;
    if (sheet.image().GetPixel(0, 0).a < 0.01f) {
        for (int i = 0; i < n; ++i)
            if (staged[static_cast<size_t>(i)])
                deliver(static_cast<size_t>(i), Tile(sheet.image(), (i % cols) * size, (i / cols) * size, size));
        return true;
    }
    if (!pass(Colors::black)) return false;
    const ImageData onBlack = sheet.image();
    if (!pass(Colors::white)) return false;
    for (int i = 0; i < n; ++i) {
        if (!staged[static_cast<size_t>(i)]) continue;
        const int x = (i % cols) * size, y = (i / cols) * size;
        deliver(static_cast<size_t>(i), Unblend(Tile(onBlack, x, y, size), Tile(sheet.image(), x, y, size)));
    }
    return true;
}

// Makes the pictures of the pending portraits (or badges where a model cannot be rendered)
// and puts them into their sprites' places in the atlas.
void RenderPending() {
    std::vector<PendingPortrait> jobs;
    jobs.swap(Pending());
    if (jobs.empty()) return;
    const auto started = std::chrono::steady_clock::now();
    // Sheets of equal tile size (in practice one).
    std::map<int, std::vector<PendingPortrait>> bySize;
    for (PendingPortrait& j : jobs) bySize[j.size].push_back(std::move(j));
    int renders = 0;
    for (auto& [tileSize, tiles] : bySize) {
        // Named references: clang 14 cannot capture structured bindings in the lambda below.
        const int size = tileSize;
        std::vector<PendingPortrait>& list = tiles;
        std::vector<bool> done(list.size(), false);
        RenderPortraitSheet(list, size, [&](size_t i, const ImageData& picture) {
            done[i] = SpriteAtlas::Replace(*list[i].sprite, picture);
            renders += done[i] ? 1 : 0;
        });
        for (size_t i = 0; i < list.size(); ++i)
            if (!done[i]) SpriteAtlas::Replace(*list[i].sprite, PlaceholderImage(list[i].unit.type, list[i].level, size));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("Unit portraits: " + std::to_string(renders) + " rendered in " + std::to_string(static_cast<int>(ms)) +
              " ms");
}

// Makes the pending portraits on the frame after the one it was created on, so the first frame
// is presented without waiting for them; then removes itself.
class PortraitStudio : public Component {
public:
    void Update() override {
        if (Time::frameCount() <= createdOnFrame) return;
        RenderPending();
        Destroy(gameObject());
    }
    int64_t createdOnFrame = 0;
};

void ScheduleStudio(Scene& scene) {
    if (FindObjectOfType<PortraitStudio>(true)) return;
    auto* studio = scene.Create("PortraitStudio")->AddComponent<PortraitStudio>();
    studio->createdOnFrame = Time::frameCount();
}

}  // namespace

SpritePtr RenderUnitPortrait(const UnitTemplate& unit, int level, int size) {
    if (!unit.prefab) return nullptr;
    SpritePtr sprite;
    RenderPortraitSheet({PendingPortrait{unit, level, size, nullptr}}, size, [&](size_t, const ImageData& picture) {
        sprite = SpriteAtlas::Add(std::string("Portraits/") + MonsterTypeName(unit.type) + "/" + std::to_string(level),
                                  picture);
    });
    return sprite;
}

bool BuildUnitPortraits(MonsterResource& resource, int size) {
    Scene* scene = Scene::Current();
    const bool canRender = scene && Renderer::Current();
    // Pictures that were due in a scene that has gone are made in this one.
    if (canRender && !Pending().empty()) ScheduleStudio(*scene);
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
            if (!cached && canRender && t->prefab) {
                // The sprite now (the lists and buttons hold it), its picture after the next frame.
                cached = SpriteAtlas::Add(
                    std::string("Portraits/") + MonsterTypeName(type) + "/" + std::to_string(level), ImageData(size, size));
                if (cached) {
                    Pending().push_back({*t, level, size, cached});
                    ScheduleStudio(*scene);
                }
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
    return rendered;
}
