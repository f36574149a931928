// battle/view/UnitView.h
#pragma once
#include "platform/core/GameObject.h"
enum class UnitSide { Player, Enemy };
struct UnitLook { int type; /*MonsterType 0 melee 1 ranged*/ int level; UnitSide side; bool isBoss; int bossIndex; };
// Adds the unit's model, Animator (with its controller) and overhead health bar / level badge as children/components of root.
void BuildUnitView(platform::GameObject* root, const UnitLook& look);
// Updates the overhead bar (fill 0..1) and level badge; called by the unit logic when health or level changes.
void SetUnitBar(platform::GameObject* root, float healthFraction, int level);
// Builds the look of a projectile kind (0 SimpleBullet, 1 LightningBall, 2 FireArrow) under root.
void BuildProjectileView(platform::GameObject* root, int kind);
// The projectile is being removed: its look goes back to the scene's pool of looks, which the
// next BuildProjectileView of that kind takes again (a look is drawn to the end of this frame).
void ReleaseProjectileView(platform::GameObject* root);
// Spawns a hit effect / death effect / merge burst at a world position (through the effect pool).
void SpawnHitEffect(const glm::vec3& pos); void SpawnDeathEffect(const glm::vec3& pos); void SpawnMergeEffect(const glm::vec3& pos);

// ---- Additions beyond the four calls above (the look of the battle) ----------------------
#include <vector>

#include "platform/core/Scene.h"
#include "platform/media/Color.h"

// What BuildUnitView puts under root:
//   root: Animator (controller by kind: "animations/hero_melee.json", "hero_ranged.json",
//         "boss_melee.json", "boss_ranged.json"; every Attack and Skill clip raises "Hit"),
//         UnitPoser (the procedural pose), Outline (disabled; enable it to highlight).
//   "Model": the primitives (the blob shadow and the posed body); a "Muzzle" object sits at
//         the tip of a ranged unit's staff (projectile start point).
//   "Overhead": kept above the head at a constant world size, facing the camera; it holds
//         "HealthBar" (the bar; green for the player, red for enemies) and "LevelBadge".
// Building views only adds objects and components: it works headless.

// The health bar and the level badge objects under root (null when root has no view).
platform::GameObject* UnitHealthBar(platform::GameObject* root);
platform::GameObject* UnitLevelBadge(platform::GameObject* root);
// Projectile start point of a ranged model (the orb of its staff); null for melee models.
platform::Transform* UnitMuzzle(platform::GameObject* root);
// Flashes the unit's model white for a moment (a hit).
void FlashUnit(platform::GameObject* root);
// Top of the model above root's origin in world units (where bars and effects go).
float UnitViewHeight(platform::GameObject* root);

// Effect templates for the effect pool (units' hitFx / levelUpFx, projectiles' destroyFx).
const platform::Prefab& HitEffectPrefab();
const platform::Prefab& DeathEffectPrefab();
const platform::Prefab& MergeEffectPrefab();
// The confetti of a won battle (GameManager::winFx): built once in the scene, played on a win.
platform::GameObject* BuildWinEffect(platform::Transform* parent);
// Removal effect of a projectile kind (0 SimpleBullet, 1 LightningBall, 2 FireArrow).
const platform::Prefab& ProjectileDestroyEffectPrefab(int kind);
// Fire colours over lifetime of the fire arrow by shooter level (FireArrow.colorByLevel).
const std::vector<platform::Gradient>& FireArrowColorsByLevel();

// The board: alternating light tiles on a darker ground, the player's half warm, the
// opponent's half cool, the empty strip between them (world z = 3) left as a gap.
// Cells are 1 x 1 with centres at x = -2 ... 2, z = 0 ... 2 and 4 ... 6; tile tops at y = 0.
void BuildBoardView(platform::GameObject* root);
