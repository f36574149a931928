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
// Spawns a hit effect / death effect / merge burst at a world position (through the effect pool).
void SpawnHitEffect(const glm::vec3& pos); void SpawnDeathEffect(const glm::vec3& pos); void SpawnMergeEffect(const glm::vec3& pos);
