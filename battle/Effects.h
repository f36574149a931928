#pragma once
// Effect templates as the battle sees them: a recipe that spawns one effect at a
// world position (optionally under a parent) through the effect pool and returns
// the spawned object (or null when nothing was spawned).
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using EffectTemplate = std::function<platform::GameObject*(const glm::vec3& position, platform::Transform* parent)>;

// A template that spawns a copy of `prefab` through the scene's effect pool ("VFXPool");
// nothing when the scene has no pool.
EffectTemplate PoolEffect(const platform::Prefab& prefab);

// Spawns the template when it is set; null otherwise.
inline platform::GameObject* SpawnEffect(const EffectTemplate& fx, const glm::vec3& position,
                                         platform::Transform* parent = nullptr) {
    return fx ? fx(position, parent) : nullptr;
}

// The heal and shield booster effects that every unit plays (indexed by booster type).
struct BoosterFXSO {
    EffectTemplate heal;
    EffectTemplate shield;
    // The one asset every unit refers to; the booster pieces of the scene fill it.
    static BoosterFXSO& Shared() {
        static BoosterFXSO asset;
        return asset;
    }
};
