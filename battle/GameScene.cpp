#include "battle/GameScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "battle/hud/FixWidthCamera.h"
#include "battle/view/UnitView.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/VFXPool.h"

using namespace platform;

namespace {

// Camera framing of the 5 x 6 board in portrait: from behind and high above the player's
// half (about 60 degrees down). The lens is FixWidthCamera's (a 32 degree horizontal view on
// screens up to 9:16), so the distance sets how much of the board fills the width: on a
// 9:16 screen the board's near edge meets the screen's sides just above the buy buttons and
// the bars over the back row stay below the counters.
const glm::vec3 CAMERA_POSITION{0.f, 8.92f, -2.43f};
const glm::vec3 CAMERA_LOOK_AT{0.f, 0.f, 2.7f};

// Applies the field-of-view rule again when the window's shape changes (a desktop window
// can be resized; a phone screen keeps its shape).
class FixWidthOnResize : public Component {
public:
    void LateUpdate() override {
        auto* cam = GetComponent<Camera>();
        if (!cam || cam->aspect() == lastAspect_) return;
        lastAspect_ = cam->aspect();
        FixWidthCamera::Fix(*cam);
    }

private:
    float lastAspect_ = -1.f;
};

MeshRenderer* Prop(GameObject* parent, const std::string& name, PrimitiveType type, glm::vec3 pos, glm::vec3 scale,
                   Color c) {
    GameObject* g = Scene::Current()->Create(name, &parent->transform());
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>(type, c, true);
    r->material().glossiness = 0.05f;
    return r;
}

void Tree(GameObject* parent, glm::vec3 at, float size, Color leaves, Color trunk) {
    Prop(parent, "Trunk", PrimitiveType::Cylinder, at + glm::vec3(0, 0.25f * size, 0), {0.18f * size, 0.25f * size, 0.18f * size}, trunk);
    Prop(parent, "Leaves", PrimitiveType::Cone, at + glm::vec3(0, 0.9f * size, 0), {0.8f * size, 1.1f * size, 0.8f * size}, leaves);
}

void Rock(GameObject* parent, glm::vec3 at, float size, Color c) {
    Prop(parent, "Rock", PrimitiveType::Sphere, at + glm::vec3(0, 0.1f * size, 0), {0.6f * size, 0.35f * size, 0.5f * size}, c);
}

// One campaign decoration: trees and rocks along both sides of the board in a palette.
GameObject* Decoration(GameObject* parent, const std::string& name, Color leaves, Color trunk, Color rock, int seed) {
    GameObject* root = Scene::Current()->Create(name, &parent->transform());
    for (int i = 0; i < 8; ++i) {
        float z = -0.5f + 1.1f * static_cast<float>(i) + 0.2f * static_cast<float>((i * 7 + seed) % 3);
        float s = 0.8f + 0.15f * static_cast<float>((i * 5 + seed) % 4);
        Tree(root, {-3.6f - 0.3f * static_cast<float>((i + seed) % 2), 0.f, z}, s, leaves, trunk);
        Tree(root, {3.6f + 0.3f * static_cast<float>((i + seed + 1) % 2), 0.f, z + 0.5f}, s, leaves, trunk);
        if ((i + seed) % 3 == 0) Rock(root, {-3.0f, 0.f, z + 0.4f}, 0.7f, rock);
        if ((i + seed) % 3 == 1) Rock(root, {3.0f, 0.f, z - 0.3f}, 0.6f, rock);
    }
    root->SetActive(false);
    return root;
}

// A second decoration layer: banners at the far end of the board in the level group's colour,
// low enough to stay below the coin counter's strip.
GameObject* Banners(GameObject* parent, const std::string& name, Color cloth) {
    GameObject* root = Scene::Current()->Create(name, &parent->transform());
    for (float x : {-2.2f, 2.2f}) {
        Prop(root, "Pole", PrimitiveType::Cylinder, {x, 0.55f, 7.0f}, {0.08f, 0.55f, 0.08f}, HexColor(0x6B4A2B));
        Prop(root, "Cloth", PrimitiveType::Box, {x + (x < 0 ? 0.3f : -0.3f), 0.85f, 7.0f}, {0.55f, 0.45f, 0.04f}, cloth);
    }
    root->SetActive(false);
    return root;
}

// The cell marking: a white outline around each cell of the player's half. The outline
// strips share the marking renderer's material, so colouring that one material (the level
// set-up makes it opaque white) colours the whole marking.
MeshRenderer* BuildCellMark(GameObject* board) {
    GameObject* root = Scene::Current()->Create("CellMark", &board->transform());
    constexpr float kInset = 0.06f, kLine = 0.035f, kHeight = 0.012f, kY = 0.008f;
    auto* mark = root->AddComponent<MeshRenderer>(PrimitiveType::Box, Colors::white, false);
    // The root strip underlines the front edge of the player's half.
    root->transform().SetLocalPosition({0.f, kY, 2.5f + kLine});
    root->transform().SetLocalScale({5.f, kHeight, kLine});
    mark->material().color = Colors::white;
    MaterialPtr shared = mark->sharedMaterial();
    auto strip = [&](glm::vec3 worldPos, glm::vec3 size) {
        GameObject* g = Scene::Current()->Create("Strip", &root->transform());
        g->transform().SetPosition(worldPos);
        g->transform().SetLocalScale(size / glm::vec3(5.f, kHeight, kLine));
        auto* r = g->AddComponent<MeshRenderer>(PrimitiveType::Box, Colors::white, false);
        r->SetSharedMaterial(shared);
    };
    const float half = 0.5f - kInset;
    for (int row = 0; row < 3; ++row)
        for (int col = -2; col <= 2; ++col) {
            glm::vec3 c(static_cast<float>(col), kY, static_cast<float>(row));
            strip(c + glm::vec3(0, 0, -half), {2 * half, kHeight, kLine});
            strip(c + glm::vec3(0, 0, half), {2 * half, kHeight, kLine});
            strip(c + glm::vec3(-half, 0, 0), {kLine, kHeight, 2 * half});
            strip(c + glm::vec3(half, 0, 0), {kLine, kHeight, 2 * half});
        }
    return mark;
}

}  // namespace

void BuildGameScene(Scene& scene) {
    // 1. Camera.
    GameObject* camObj = scene.Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = FixWidthCamera::VERTICAL_FOV;
    cam->backgroundColor = HexColor(0x8FC7E8);
    camObj->transform().SetPosition(CAMERA_POSITION);
    camObj->transform().LookAt(CAMERA_LOOK_AT);
    camObj->AddComponent<FixWidthOnResize>();

    // 2. Light from the upper left.
    GameObject* lightObj = scene.Create("Directional Light");
    lightObj->AddComponent<Light>();
    lightObj->transform().LookAt(lightObj->transform().position() + RenderSettings::defaultLightDirection);

    // 3. Board and cell marking.
    GameObject* board = scene.Create("Board");
    BuildBoardView(board);
    MeshRenderer* cellMark = BuildCellMark(board);

    // 4. Map decorations: the first set changes every 5 levels, the second set too, on its own cycle.
    GameObject* decor = scene.Create("Maps");
    std::vector<GameObject*> maps = {
        Decoration(decor, "Meadow", HexColor(0x4E9A4A), HexColor(0x7A5230), HexColor(0x9C9A92), 0),
        Decoration(decor, "Autumn", HexColor(0xD9822B), HexColor(0x6E4626), HexColor(0xA08C7A), 1),
        Decoration(decor, "Frost", HexColor(0xCFE6F2), HexColor(0x5D4A3A), HexColor(0xB6C4CF), 2),
        Decoration(decor, "Dunes", HexColor(0xA7B24A), HexColor(0x8A6236), HexColor(0xD2B47C), 3),
    };
    std::vector<GameObject*> maps2 = {
        Banners(decor, "BannersRed", HexColor(0xC8453A)),
        Banners(decor, "BannersBlue", HexColor(0x3A6BC8)),
        Banners(decor, "BannersGold", HexColor(0xD9A93A)),
    };
    GameObject* arena = scene.Create("PvpArena", &decor->transform());
    Prop(arena, "Ring", PrimitiveType::Cylinder, {0.f, -0.3f, 3.f}, {9.f, 0.1f, 11.f}, HexColor(0x6C5A8E));
    arena->SetActive(false);
    GameObject* arenaBG = scene.Create("PvpBackground", &decor->transform());
    auto* bg = arenaBG->AddComponent<SpriteRenderer>(SpriteFactory::White(), Colors::white);
    bg->size = {40.f, 40.f};
    bg->flat = true;
    bg->sortingOrder = -100;
    arenaBG->transform().SetPosition({0.f, -0.5f, 3.f});
    arenaBG->SetActive(false);

    // 5. Unit container.
    GameObject* units = scene.Create("Units");

    // 6. GameManager.
    GameObject* gmObj = scene.Create("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->monsterContainer = &units->transform();
    gm->cellMark = cellMark;
    gm->maps = maps;
    gm->maps2 = maps2;
    gm->mapPvp = {arena};
    gm->mapPvpBG = bg;
    gm->mapPvpBGColor = {HexColor(0x2B2140), HexColor(0x1F3342), HexColor(0x3A2424)};
    gm->mapPvpColor = {HexColor(0x6C5A8E), HexColor(0x4E8A9A), HexColor(0x9A5A4E)};
    gm->spawnMonsterFx = PoolEffect(MergeEffectPrefab());
    GameObject* winFx = BuildWinEffect(&board->transform());
    winFx->transform().SetPosition({0.f, 0.2f, 3.f});
    gm->winFx = winFx;

    // 7. The effect pool.
    GameObject* pool = scene.Create("VFXPool");
    pool->AddComponent<VFXPool>();
}
