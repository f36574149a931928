// unitgallery: renders the unit looks offscreen at 1080 x 1920 into PNG files:
//   units_a.png  levels 1-6 (rows: player melee, player ranged, enemy melee, enemy ranged)
//   units_b.png  levels 7-12
//   bosses.png   both boss kinds in two looks each, next to heroes for scale
//   effects.png  the three projectiles and the hit, death, merge and fire-arrow effects
//   poses.png    each pose of a melee and a ranged unit (idle, run, wind-up, hit, recoil, victory, fall)
//   board.png    the board with both squads as the game camera sees them, bars shown, shots in flight
//   fight.png    (with --fight S) the game's own scene S seconds into the current level's fight
// usage: unitgallery [OUT] [--fight SECONDS]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleDev.h"
#include "battle/GameScene.h"
#include "battle/view/UnitClips.h"
#include "battle/view/UnitPose.h"
#include "battle/view/UnitView.h"
#include "platform/core/Animator.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/VFXPool.h"
#include "platform/media/EngineHost.h"

using namespace platform;
using unitview::UnitPoser;

namespace {

Engine* g_engine = nullptr;
MediaPresenter* g_presenter = nullptr;

void Stage(glm::vec3 camPos, glm::vec3 lookAt, float fov, Color background) {
    GameObject* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = fov;
    c->backgroundColor = background;
    cam->transform().SetPosition(camPos);
    cam->transform().LookAt(lookAt);
    GameObject* light = CreateObject("Light");
    light->AddComponent<Light>();
    light->transform().LookAt(RenderSettings::defaultLightDirection);
}

// A unit as the unit logic shows it: scaled by level (bosses by 2), enemies turned to face -z.
GameObject* Unit(const UnitLook& look, glm::vec3 pos, float yaw) {
    GameObject* root = CreateObject("Unit");
    root->transform().SetPosition(pos);
    const float s = look.isBoss ? 2.f : 0.6f + 0.05f * std::min(look.level, 8);
    root->transform().SetLocalScale(glm::vec3(s));
    root->transform().SetLocalEulerAngles({0.f, yaw, 0.f});
    BuildUnitView(root, look);
    return root;
}

void SpawnEffectAt(const Prefab& p, glm::vec3 pos) { VFXPool::Ensure()->Spawn(p, pos); }

void Freeze(GameObject* root, const char* state, double seconds) {
    auto* anim = root->GetComponent<Animator>();
    anim->Play(state);
    anim->Advance(static_cast<float>(seconds));
    anim->speed = 0.f;
}

bool Shoot(const std::string& path) {
    g_engine->Frame();
    g_engine->Frame();
    const bool ok = g_presenter->SaveScreenshot(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    g_engine->scene().Clear();
    return ok;
}

// Plain floor for the line-ups: the units, not the board, are the subject.
void Floor() {
    GameObject* f = CreateObject("Floor");
    f->transform().SetPosition({0.f, -0.05f, 3.f});
    f->transform().SetLocalScale({30.f, 0.1f, 30.f});
    f->AddComponent<MeshRenderer>(PrimitiveType::Box, HexColor(0x5E8F6A), true);
}

// Four columns (player melee, player ranged, enemy melee, enemy ranged), one row per level.
void LineUp(int firstLevel) {
    Stage({1.65f, 13.f, -6.2f}, {1.65f, 0.3f, 3.9f}, 33.f, HexColor(0x2B3A4F));
    Floor();
    for (int col = 0; col < 4; ++col) {
        const int type = col % 2;
        const UnitSide side = col < 2 ? UnitSide::Player : UnitSide::Enemy;
        for (int row = 0; row < 6; ++row) {
            const int level = firstLevel + row;
            GameObject* u = Unit({type, level, side, false, 0}, {col * 1.1f, 0.f, 7.6f - row * 1.45f}, 180.f + 20.f);
            if (GameObject* bar = UnitHealthBar(u)) bar->SetActive(false);
        }
    }
}

void Bosses() {
    Stage({0.f, 9.5f, -5.5f}, {0.f, 0.8f, 3.6f}, 46.f, HexColor(0x2B3A4F));
    BuildBoardView(CreateObject("Floor"));
    // The four shipped bosses: 0 warlord and 2 colossus (melee), 1 stormcaller and 3 pyromancer.
    const int kinds[4][2] = {{0, 0}, {0, 2}, {1, 1}, {1, 3}};
    for (int k = 0; k < 4; ++k) {
        const int type = kinds[k][0], index = kinds[k][1];
        const glm::vec3 pos = {-1.2f + 2.4f * (k % 2), 0.f, k < 2 ? 6.6f : 3.9f};
        GameObject* b = Unit({type, 0, UnitSide::Enemy, true, index}, pos, 180.f + 15.f);
        SetUnitBar(b, 0.35f + 0.2f * k, 0);
    }
    Unit({0, 11, UnitSide::Player, false, 0}, {-1.2f, 0.f, 1.f}, 200.f);
    Unit({1, 11, UnitSide::Player, false, 0}, {0.f, 0.f, 1.f}, 200.f);
    Unit({0, 0, UnitSide::Player, false, 0}, {1.2f, 0.f, 1.f}, 200.f);
}

// Each pose, seen from the side: rows melee, melee, ranged, ranged.
void Poses() {
    Stage({2.25f, 9.6f, -5.6f}, {2.25f, 0.4f, 2.8f}, 54.f, HexColor(0x2B3A4F));
    Floor();
    for (int type = 0; type < 2; ++type) {
        const auto& clips = unitclips::ControllerFor(type, false);
        const auto* attack = unitclips::FindClip(clips, "Attack");
        const auto* skill = unitclips::FindClip(clips, "Skill");
        struct Shot { const char* state; double t; };
        const Shot shots[] = {
            {"Idle", 0.4}, {"Run", 0.12}, {"Attack", attack->hitTime * 0.65}, {"Attack", attack->hitTime},
            {"Attack", attack->hitTime + (attack->length - attack->hitTime) * 0.3}, {"Skill", skill->hitTime},
            {"Victory", 0.35}, {"Die", 0.5},
        };
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i % 4) * 1.5f;
            const float z = 6.f - static_cast<float>(type * 2 + i / 4) * 2.1f;
            GameObject* u = Unit({type, 6, UnitSide::Player, false, 0}, {x, 0.f, z}, 90.f + 25.f);
            if (GameObject* bar = UnitHealthBar(u)) bar->SetActive(false);
            if (GameObject* badge = UnitLevelBadge(u)) badge->SetActive(false);
            Freeze(u, shots[i].state, shots[i].t);
        }
    }
}

// Projectiles up close (front row), the effects a few frames into their play (back row).
void Effects() {
    Stage({0.f, 5.5f, -3.f}, {0.f, 0.5f, 3.f}, 46.f, HexColor(0x2B3A4F));
    BuildBoardView(CreateObject("Board"));
    for (int kind = 0; kind < 3; ++kind) {
        GameObject* shot = CreateObject("Shot");
        shot->transform().SetPosition({-1.3f + 1.3f * kind, 0.8f, 1.5f});
        shot->transform().LookAt(shot->transform().position() + glm::vec3(1.f, 0.f, 0.6f));
        BuildProjectileView(shot, kind);
    }
    SpawnHitEffect({-1.4f, 0.7f, 4.f});
    SpawnDeathEffect({0.f, 0.f, 4.f});
    SpawnMergeEffect({1.4f, 0.f, 4.f});
    SpawnEffectAt(ProjectileDestroyEffectPrefab(2), {0.f, 0.05f, 5.6f});
    SpawnEffectAt(ProjectileDestroyEffectPrefab(1), {-1.6f, 0.6f, 5.6f});
    SpawnEffectAt(ProjectileDestroyEffectPrefab(0), {1.6f, 0.6f, 5.6f});
}

void Board() {
    // Roughly the game's camera: behind the player's half, looking up the board.
    Stage({0.f, 13.2f, -4.9f}, {0.f, 0.f, 2.7f}, 38.f, HexColor(0x35516B));
    BuildBoardView(CreateObject("Board"));
    struct Placed { int type, level, x, row; };
    const Placed mine[] = {{0, 5, -1, 2}, {0, 3, 1, 2}, {0, 8, 0, 2}, {1, 2, -2, 0}, {1, 6, 0, 0}, {1, 11, 2, 1}, {0, 0, -2, 1}};
    const Placed theirs[] = {{0, 4, -1, 3}, {0, 2, 1, 3}, {1, 3, 0, 5}, {1, 1, 2, 4}, {0, 9, -2, 4}, {1, 7, -1, 5}};
    auto z = [](int row) { return static_cast<float>(row < 3 ? row : row + 1); };
    int i = 0;
    for (const Placed& p : mine) {
        GameObject* u = Unit({p.type, p.level, UnitSide::Player, false, 0}, {float(p.x), 0.f, z(p.row)}, 0.f);
        SetUnitBar(u, 1.f - 0.13f * (i++ % 5), p.level);
        if (GameObject* badge = UnitLevelBadge(u)) badge->SetActive(false);
        Freeze(u, p.type == 0 ? "Run" : "Attack", 0.1 * i);
    }
    for (const Placed& p : theirs) {
        GameObject* u = Unit({p.type, p.level, UnitSide::Enemy, false, 0}, {float(p.x), 0.f, z(p.row)}, 180.f);
        SetUnitBar(u, 0.9f - 0.15f * (i++ % 5), p.level);
        if (GameObject* badge = UnitLevelBadge(u)) badge->SetActive(false);
        Freeze(u, p.type == 0 ? "Attack" : "Idle", 0.13 * i);
    }
    // A dragged unit is outlined; a unit just hit flashes white.
    if (GameObject* first = FindObjectOfType<UnitPoser>() ? FindObjectOfType<UnitPoser>()->gameObject() : nullptr)
        if (auto* outline = first->GetComponent<Outline>()) outline->SetEnabled(true);
    for (auto* poser : g_engine->scene().FindObjectsOfType<UnitPoser>())
        if (poser->gameObject()->transform().position().z > 3.5f) {
            FlashUnit(poser->gameObject());
            break;
        }
    for (int kind = 0; kind < 3; ++kind) {
        GameObject* shot = CreateObject("Shot");
        shot->transform().SetPosition({-1.5f + 1.5f * kind, 0.9f, 2.8f + 0.3f * kind});
        shot->transform().LookAt(shot->transform().position() + glm::vec3(0.f, 0.f, 1.f));
        BuildProjectileView(shot, kind);
    }
    SpawnHitEffect({-1.f, 0.8f, 3.8f});
    SpawnMergeEffect({2.f, 0.f, 1.f});
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "gallery";
    bool levelFight = false;
    double fightSeconds = 0.0;
    CommandLine cl("unitgallery", "Renders the unit looks offscreen at 1080 x 1920 into PNG files.");
    cl.Positional("OUT", out, "the folder for the pictures (default gallery)");
    cl.Double("--fight", fightSeconds, 0, 3600, "S",
              "also render the game's own scene S seconds into the current level's fight (fight.png)", &levelFight);
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    std::filesystem::create_directories(out);
    HostOptions ho;
    ho.engine.headless = true;  // the stepped clock: every picture shows the same moment; the presenter still draws
    ho.engine.seed = 7;
    ho.display = Display::Pictures;
    ho.width = 1080;
    ho.height = 1920;
    std::string error;
    auto host = EngineHost::Start(ho, error);
    if (!host) {
        std::fprintf(stderr, "unitgallery: no renderer: %s\n", error.c_str());
        return 1;
    }
    Engine& engine = host->engine();
    g_engine = &engine;
    g_presenter = host->presenter();
    engine.BuildScene();

    bool ok = true;
    LineUp(0);
    ok &= Shoot(out + "/units_a.png");
    LineUp(6);
    ok &= Shoot(out + "/units_b.png");
    Bosses();
    ok &= Shoot(out + "/bosses.png");
    Poses();
    ok &= Shoot(out + "/poses.png");
    Effects();
    for (int i = 0; i < 3; ++i) engine.Frame();
    ok &= Shoot(out + "/effects.png");
    Board();
    // Let the shots' trails and the effects develop a little (the flash lasts 0.12 s).
    for (int i = 0; i < 3; ++i) engine.Frame();
    ok &= Shoot(out + "/board.png");

    // The game's own scene: the current campaign level, its fight 2.5 s in.
    if (levelFight) {
        engine.scene().Clear();
        ConfigureBattleDevFlags(true);
        engine.SetSceneBuilder([](Scene& scene) { BuildGameScene(scene); });
        engine.BuildScene();
        engine.StepSeconds(fightSeconds);
        ok &= g_presenter->SaveScreenshot(out + "/fight.png");
        std::printf("wrote %s/fight.png\n", out.c_str());
    }
    return ok ? 0 : 1;
}
