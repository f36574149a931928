#pragma once
// The looks of the boosters, built in code: the heal burst and the shield bubble that every
// unit plays (BoosterFXSO), the Thunder strike's bolts and their impacts (a colour for the
// player's cast, another for the opponent's).
#include "battle/Effects.h"
#include "platform/core/Scene.h"

namespace platform {
class Transform;
}

namespace BoosterEffects {
const platform::Prefab& HealEffectPrefab();
const platform::Prefab& ShieldEffectPrefab();
// Impact of a bolt: the player's cast (gold and white) or the opponent's (violet and red).
const platform::Prefab& NukeImpactPrefab(bool isPlayerCast);
// One bolt: a glowing core with a trail, pointing back along `fallFrom` (its start offset
// from the landing point), the lower tip at the object's origin. Inactive when built.
platform::GameObject* BuildBolt(platform::Transform* parent, const glm::vec3& fallFrom);
// The shared asset every unit reads, filled with the heal and shield effects.
void FillBoosterFXSO(BoosterFXSO& fx);
}  // namespace BoosterEffects
