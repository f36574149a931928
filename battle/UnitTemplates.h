#pragma once
// Unit, boss and projectile templates built from assets/units/*.json.
//
// resource.json: {"datas": ["melee.json", "ranged.json"], "bosses": [...], "bullets": "bullets.json"}
// A unit template:
//   {"class": "MeleeHero" | "RangedHero" | "BossMelee" | "BossRanger",
//    "speed": 1.0, "attackRange": 1.0,
//    "collider": {"radius": 0.3, "height": 1.2, "centerY": 0.6},
//    "controller": "Generic" | "SuperHero",
//    "bossIndex": 0,                               (bosses: which boss look)
//    "bullets": ["SimpleBullet", ...],             (ranged kinds: by level, in turn)
//    "defaultBulletStartPos": [0, 0.8, 0.35],      (ranged kinds)
//    "models": [{"offsetY": 0.0, "points": [[x, y, z], ...]}, ...]}   (one per unit level)
// bullets.json: {"SimpleBullet": {"kind": "SimpleBullet", "speed": 6, "radius": 0.15}, ...}
//   (FireArrow also "targetPosY" and "aoeDamageRange").
// A unit prefab creates the root with the unit component and its authored values and a
// capsule collider; each level's model prefab creates the action controller and calls
// BuildUnitView; a projectile prefab creates the projectile with its trigger and calls
// BuildProjectileView.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "battle/MonsterResource.h"

namespace UnitTemplates {

using BulletLibrary = std::map<std::string, platform::Prefab>;

// Reads assets/<folder>/resource.json and the files it names. Throws std::runtime_error
// naming the file and the entry on malformed content.
MonsterResource LoadFromAssets(const std::string& folder = "units");

// Whether unit and projectile prefabs build their look (BuildUnitView, BuildProjectileView).
// Off, a model gets only its Animator (the kind's controller, so hits still land on the
// clips' events): for headless simulations and benchmarks of the battle logic alone.
void SetBuildViews(bool build);
bool BuildViews();

// One projectile template from its definition; kind is "SimpleBullet", "LightningBall" or "FireArrow".
platform::Prefab BulletFromJson(const std::string& name, const nlohmann::json& def, const std::string& source);
// One unit or boss template.
UnitTemplate UnitFromJson(const nlohmann::json& def, const std::string& source, const BulletLibrary& bullets);

}  // namespace UnitTemplates
