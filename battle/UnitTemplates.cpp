/*
 * Turns JSON descriptions into prefabs, whose build functions create the game objects later.
 * Loading reads the projectiles first, then the units that refer to them by name, and checks the
 * content as it goes, so malformed entries fail at load and not in the middle of a battle. A
 * unit's description is held by shared pointer in its prefabs' build functions and is only read
 * there, so many units can be built from one template. The view switch is the one piece of mutable
 * state shared by all builds.
 */
#include "battle/UnitTemplates.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <vector>

#include "battle/ActionController.h"
#include "battle/Bullet.h"
#include "battle/Heroes.h"
#include "battle/view/UnitView.h"
#include "platform/core/Animator.h"
#include "platform/core/Files.h"
#include "platform/core/Physics.h"

using namespace platform;
using nlohmann::json;

namespace UnitTemplates {
namespace {

// Read when a prefab is built, not when it is made: changing it affects later builds from
// templates already loaded, and leaves existing objects as they are.
bool g_buildViews = true;

// The kind's animator controller (the same files the look uses).
const char* ControllerAsset(MonsterType type, bool boss) {
    if (boss) return type == MonsterType::Ranged ? "animations/boss_ranged.json" : "animations/boss_melee.json";
    return type == MonsterType::Ranged ? "animations/hero_ranged.json" : "animations/hero_melee.json";
}

// Marked noreturn so that callers can use it as the last branch of a check and carry on with
// values known to be valid.
[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& rule) {
    throw std::runtime_error(source + ": " + entry + ": " + rule);
}

json ReadJson(const std::string& rel) {
    auto text = Files::ReadAll(Files::AssetPath(rel));
    if (!text) throw std::runtime_error(rel + ": cannot be read");
    try {
        return json::parse(*text);
    } catch (const std::exception& e) {
        // Parser errors are rethrown with the file's name, which the parser itself does not know.
        throw std::runtime_error(rel + ": not valid JSON (" + e.what() + ")");
    }
}

// An absent key takes the default, but a key that is present with another type is an error, so a
// mistyped value cannot quietly turn into the default.
float Num(const json& j, const char* key, float def, const std::string& source) {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) Fail(source, key, "must be a number");
    return j[key].get<float>();
}

glm::vec3 Vec3(const json& j, const std::string& source, const std::string& entry) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        Fail(source, entry, "must be [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}


struct ModelDef {
    float offsetY = 0.f;
    std::vector<glm::vec3> points;
};

// The checked form of one unit file. The initial values double as defaults for the collider and
// the bullet start when the file leaves them out.
struct UnitDef {
    std::string name, cls, controller;
    MonsterType type = MonsterType::Melee;
    bool boss = false;
    int bossIndex = 0;
    float speed = 1.f, attackRange = 1.f;
    float radius = 0.3f, height = 1.2f, centerY = 0.6f;
    glm::vec3 bulletStart{0.f, 0.8f, 0.35f};
    std::vector<Prefab> bullets;
    std::vector<ModelDef> models;
};

// Makes the prefab for one level's model. level indexes def->models directly, so it must be below
// the model count; UnitPrefab passes only such values.
Prefab ModelPrefab(std::shared_ptr<const UnitDef> def, int level) {
    Prefab p;
    p.name = def->name + " model " + std::to_string(level);
    p.build = [def, level](Transform* parent) -> GameObject* {
        GameObject* model = Scene::Current()->Create("Model" + std::to_string(level), parent);
        ActionController* ac = def->controller == "SuperHero"
                                   ? static_cast<ActionController*>(model->AddComponent<SuperHeroActionController>())
                                   : static_cast<ActionController*>(model->AddComponent<GenericActionController>());
        const ModelDef& m = def->models[static_cast<size_t>(level)];
        ac->offsetY = m.offsetY;
        for (size_t i = 0; i < m.points.size(); ++i) {
            // The points are children of the model, so their authored offsets are local and follow
            // it when it moves or turns.
            GameObject* pt = Scene::Current()->Create("Point" + std::to_string(i), &model->transform());
            pt->transform().SetLocalPosition(m.points[i]);
            ac->points.push_back(&pt->transform());
        }
        // The side is read once, at build time, from the unit on the parent object. IsEnemy
        // therefore has to be set before the model is built; with no parent or no unit on it, the
        // player's look is used.
        Monster* owner = parent ? parent->gameObject()->GetComponent<Monster>() : nullptr;
        // A boss passes level 0 and is told apart by its boss index; an ordinary unit's look
        // follows its level.
        UnitLook look{static_cast<int>(def->type), def->boss ? 0 : level,
                      owner && owner->IsEnemy ? UnitSide::Enemy : UnitSide::Player, def->boss, def->bossIndex};
        if (g_buildViews) {
            BuildUnitView(model, look);
        } else {
            model->AddComponent<Animator>(AnimatorController::LoadFromAsset(ControllerAsset(def->type, def->boss)));
        }
        // A shot leaves from where the muzzle is at rest, on a point of the model's own: the
        // pose moves the muzzle only where the unit is drawn, and where a shot starts decides
        // when it hits, so a fight must not depend on whether anyone watches it.
        if (ac->points.empty())
            if (Transform* muzzle = UnitMuzzle(model)) {
                GameObject* shot = Scene::Current()->Create("ShotPoint", &model->transform());
                // The muzzle may sit deeper in the hierarchy, so its world position is copied, not
                // its local one. The new point hangs on the model itself and so keeps this spot
                // when the muzzle is animated.
                shot->transform().SetPosition(muzzle->position());
                ac->points.push_back(&shot->transform());
            }
        return model;
    };
    return p;
}

// The root prefab carries the model prefabs with it but builds none of them; they are handed to
// the unit as its templates, where the position in the list is the unit level.
Prefab UnitPrefab(std::shared_ptr<const UnitDef> def) {
    std::vector<Prefab> models;
    for (int l = 0; l < static_cast<int>(def->models.size()); ++l) models.push_back(ModelPrefab(def, l));
    Prefab p;
    p.name = def->name;
    p.build = [def, models](Transform* parent) -> GameObject* {
        GameObject* root = Scene::Current()->Create(def->cls, parent);
        Monster* m = nullptr;
        RangedHero* ranged = nullptr;
        if (def->cls == "MeleeHero") m = root->AddComponent<MeleeHero>();
        else if (def->cls == "BossMelee") m = root->AddComponent<BossMelee>();
        else if (def->cls == "BossRanger") m = ranged = root->AddComponent<BossRanger>();
        else m = ranged = root->AddComponent<RangedHero>();
        m->speed = def->speed;
        m->attackRange = def->attackRange;
        m->arrActionControllerTemplate = models;
        m->boosterFXSO = &BoosterFXSO::Shared();
        if (g_buildViews) {
            m->hitFx = PoolEffect(HitEffectPrefab());
            m->levelUpFx = PoolEffect(MergeEffectPrefab());
            m->dieFx = PoolEffect(DeathEffectPrefab());
        }
        auto* col = root->AddComponent<CapsuleCollider>(def->radius, def->height, false);
        col->center = {0.f, def->centerY, 0.f};
        // ranged is set only for the two ranged classes, so melee units get neither a start point
        // nor projectiles.
        if (ranged) {
            GameObject* start = Scene::Current()->Create("BulletStart", &root->transform());
            start->transform().SetLocalPosition(def->bulletStart);
            ranged->defaultBulletStartPos = &start->transform();
            ranged->bulletTemplates = def->bullets;
        }
        return root;
    };
    return p;
}

}  // namespace

// The entry's name serves as the kind when "kind" is absent, so a variant under another name must
// state its kind. For example, an entry "FastBall" with kind "LightningBall" gets viewKind 1.
Prefab BulletFromJson(const std::string& name, const json& def, const std::string& source) {
    std::string kind = def.value("kind", name);
    int viewKind = kind == "SimpleBullet" ? 0 : kind == "LightningBall" ? 1 : kind == "FireArrow" ? 2 : -1;
    if (viewKind < 0) Fail(source, name, "unknown projectile kind \"" + kind + "\"");
    float speed = Num(def, "speed", 5.f, source);
    float radius = Num(def, "radius", 0.15f, source);
    float targetPosY = Num(def, "targetPosY", 0.02f, source);
    float aoe = Num(def, "aoeDamageRange", 1.5f, source);
    // The fire colours by shooter level are the look's (FireArrowColorsByLevel).
    if (speed <= 0.f) Fail(source, name + ".speed", "must be positive");
    Prefab p;
    p.name = name;
    // Captures by value, because the name and the numbers are gone from the stack by the time the
    // prefab is built.
    p.build = [=](Transform* parent) -> GameObject* {
        GameObject* obj = Scene::Current()->Create(name, parent);
        Bullet* b = nullptr;
        if (viewKind == 0) b = obj->AddComponent<SimpleBullet>();
        else if (viewKind == 1) b = obj->AddComponent<LightningBall>();
        else {
            auto* a = obj->AddComponent<FireArrow>();
            a->targetPosY = targetPosY;
            a->aoeDamageRange = aoe;
            a->colorByLevel = FireArrowColorsByLevel();
            b = a;
        }
        b->speed = speed;
        if (g_buildViews) b->destroyFx = PoolEffect(ProjectileDestroyEffectPrefab(viewKind));
        // A FireArrow gets no collider, so "radius" has no effect on it; it carries targetPosY and
        // aoeDamageRange instead.
        if (viewKind != 2) obj->AddComponent<SphereCollider>(radius, true);
        if (g_buildViews) BuildProjectileView(obj, viewKind);
        return obj;
    };
    return p;
}

void SetBuildViews(bool build) { g_buildViews = build; }
bool BuildViews() { return g_buildViews; }

// Fills and checks the description in full before UnitPrefab captures it. The class decides the
// kind and whether it is a boss, and the later checks depend on both.
UnitTemplate UnitFromJson(const json& j, const std::string& source, const BulletLibrary& bullets) {
    auto def = std::make_shared<UnitDef>();
    def->name = source;
    def->cls = j.value("class", "");
    if (def->cls == "MeleeHero" || def->cls == "BossMelee") def->type = MonsterType::Melee;
    else if (def->cls == "RangedHero" || def->cls == "BossRanger") def->type = MonsterType::Ranged;
    else Fail(source, "class", "unknown unit class \"" + def->cls + "\"");
    // rfind with start 0 can match only at the beginning, so this is a prefix test: "BossMelee"
    // gives 0 and "MeleeHero" gives npos.
    def->boss = def->cls.rfind("Boss", 0) == 0;
    // Selects only the look. Which boss a level shows depends on the position in the "bosses"
    // list, which MonsterResource::GetBoss indexes.
    def->bossIndex = j.value("bossIndex", 0);
    def->controller = j.value("controller", "Generic");
    if (def->controller != "Generic" && def->controller != "SuperHero")
        Fail(source, "controller", "must be \"Generic\" or \"SuperHero\"");
    def->speed = Num(j, "speed", 1.f, source);
    def->attackRange = Num(j, "attackRange", 1.f, source);
    if (j.contains("collider")) {
        const json& c = j["collider"];
        def->radius = Num(c, "radius", def->radius, source);
        def->height = Num(c, "height", def->height, source);
        def->centerY = Num(c, "centerY", def->centerY, source);
    }
    if (def->type == MonsterType::Ranged) {
        if (j.contains("defaultBulletStartPos")) def->bulletStart = Vec3(j["defaultBulletStartPos"], source, "defaultBulletStartPos");
        if (!j.contains("bullets") || !j["bullets"].is_array() || j["bullets"].empty())
            Fail(source, "bullets", "a ranged unit needs at least one projectile");
        int i = 0;
        for (const auto& b : j["bullets"]) {
            std::string n = b.is_string() ? b.get<std::string>() : "";
            auto it = bullets.find(n);
            if (it == bullets.end()) Fail(source, "bullets[" + std::to_string(i) + "]", "unknown projectile \"" + n + "\"");
            // The prefab is copied out of the library, so the finished template does not need the
            // library to stay alive. The file's order is kept, and a name may appear more than
            // once.
            def->bullets.push_back(it->second);
            ++i;
        }
    }
    if (!j.contains("models") || !j["models"].is_array() || j["models"].empty())
        Fail(source, "models", "needs one model per unit level");
    int i = 0;
    for (const auto& m : j["models"]) {
        ModelDef md;
        md.offsetY = Num(m, "offsetY", 0.f, source);
        if (m.contains("points"))
            for (size_t k = 0; k < m["points"].size(); ++k)
                md.points.push_back(Vec3(m["points"][k], source, "models[" + std::to_string(i) + "].points"));
        def->models.push_back(md);
        ++i;
    }
    if (def->boss && def->models.size() != 1) Fail(source, "models", "a boss has exactly one model");
    UnitTemplate t;
    t.type = def->type;
    t.name = source;
    // Equals the number of model prefabs, so valid model levels run from 0 to levelCount - 1.
    t.levelCount = static_cast<int>(def->models.size());
    t.prefab = UnitPrefab(def);
    return t;
}

MonsterResource LoadFromAssets(const std::string& folder) {
    const std::string resPath = folder + "/resource.json";
    json res = ReadJson(resPath);
    // Has to be filled before the unit lists are read, because UnitFromJson looks projectile names
    // up here. Without a "bullets" entry it stays empty, and any ranged unit then fails to load.
    BulletLibrary bullets;
    if (res.contains("bullets")) {
        std::string rel = folder + "/" + res["bullets"].get<std::string>();
        json b = ReadJson(rel);
        for (auto it = b.begin(); it != b.end(); ++it) bullets[it.key()] = BulletFromJson(it.key(), it.value(), rel);
    }
    MonsterResource out;
    // Both lists must be present, but either may be an empty array. File order is preserved, which
    // matters twice: FindTemplate returns the first template of a kind, and GetBoss goes by
    // position.
    auto readList = [&](const char* key, std::vector<UnitTemplate>& into) {
        if (!res.contains(key) || !res[key].is_array()) Fail(resPath, key, "must list template files");
        for (const auto& f : res[key]) {
            std::string rel = folder + "/" + f.get<std::string>();
            // rel is passed along as the source, so an error in a unit names its own file and not
            // resource.json.
            into.push_back(UnitFromJson(ReadJson(rel), rel, bullets));
        }
    };
    readList("datas", out.datas);
    readList("bosses", out.bosses);
    return out;
}

}  // namespace UnitTemplates
