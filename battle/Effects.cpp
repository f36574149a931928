#include "battle/Effects.h"

#include "platform/core/Time.h"
#include "platform/media/VFXPool.h"

namespace {
// The scene's pool, looked up once (and at most once per frame while there is none).
platform::VFXPool* CurrentPool() {
    static platform::Ref<platform::VFXPool> cached;
    static int64_t missedFrame = -1;
    if (platform::VFXPool* p = cached.get()) return p;
    if (missedFrame == platform::Time::frameCount()) return nullptr;
    cached = platform::VFXPool::I();
    if (!cached) missedFrame = platform::Time::frameCount();
    return cached.get();
}
}  // namespace

EffectTemplate PoolEffect(const platform::Prefab& prefab) {
    return [prefab](const glm::vec3& position, platform::Transform* parent) -> platform::GameObject* {
        platform::VFXPool* pool = CurrentPool();
        return pool ? pool->Spawn(prefab, position, glm::quat(1, 0, 0, 0), parent) : nullptr;
    };
}
