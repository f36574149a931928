#include "battle/Effects.h"

#include "platform/media/VFXPool.h"

EffectTemplate PoolEffect(const platform::Prefab& prefab) {
    return [prefab](const glm::vec3& position, platform::Transform* parent) -> platform::GameObject* {
        platform::VFXPool* pool = platform::VFXPool::I();
        return pool ? pool->Spawn(prefab, position, glm::quat(1, 0, 0, 0), parent) : nullptr;
    };
}
