#include "platform/media/VFXPool.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/media/ParticleSystem.h"

namespace platform {

VFXPool* VFXPool::I() { return FindObjectOfType<VFXPool>(true); }

VFXPool* VFXPool::Ensure() {
    if (VFXPool* p = I()) return p;
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    return s->Create("VFXPool")->AddComponent<VFXPool>();
}

GameObject* VFXPool::Spawn(const Prefab& effect, glm::vec3 position, glm::quat rotation, Transform* parent) {
    if (!effect) return nullptr;
    Transform* home = parent ? parent : &transform();
    // Each system that wakes below (at the pool's place, or before it is moved) is cleared and
    // restarted at the spawn point right after, so the bursts it fires on waking need not be
    // kept. Under a parent that is not active they would stay, so they are kept then.
    ParticleSystem::DiscardWakeBursts discard(home->gameObject()->activeInHierarchy());
    GameObject* obj = nullptr;
    auto& free = free_[effect.name];
    Live live{nullptr, &free, 0.f, {}};
    while (!free.empty() && !obj) {
        obj = free.back().object.get();
        if (obj) live.systems = std::move(free.back().systems);
        free.pop_back();
    }
    if (!obj) {
        Scene* s = gameObject()->scene();
        obj = s->Instantiate(effect, &transform());
        if (!obj) return nullptr;
        // Inactive ones too (for the pool's bookkeeping).
        for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true)) live.systems.emplace_back(ps);
    }
    live.object = Ref<GameObject>(obj);
    obj->transform().SetParent(home, false);
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    obj->SetActive(true);
    // Those in the active hierarchy play.
    for (const Ref<ParticleSystem>& ref : live.systems) {
        ParticleSystem* ps = ref.get();
        if (!ps || !ps->gameObject()->activeInHierarchy()) continue;
        ps->Clear(false);
        ps->Play(false);
    }
    live_.push_back(std::move(live));
    return obj;
}

void VFXPool::Release(GameObject* copy) {
    if (!copy) return;
    auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.object.get() == copy; });
    if (it == live_.end()) return;
    Live live = std::move(*it);
    live_.erase(it);
    Keep(std::move(live));
}

void VFXPool::Keep(Live&& live) {
    GameObject* copy = live.object.get();
    if (!copy || copy->IsDestroyed()) return;
    for (const Ref<ParticleSystem>& ps : live.systems)
        if (ps) ps->Stop(false, true);
    copy->SetActive(false);
    copy->transform().SetParent(&transform(), false);
    live.free->push_back({std::move(live.object), std::move(live.systems)});
}

int VFXPool::ActiveCount() const {
    int n = 0;
    for (auto& l : live_)
        if (l.object) ++n;
    return n;
}

int VFXPool::PooledCount(const std::string& effectName) const {
    auto it = free_.find(effectName);
    if (it == free_.end()) return 0;
    int n = 0;
    for (auto& kept : it->second)
        if (kept.object) ++n;
    return n;
}

void VFXPool::Update() {
    const float dt = Time::deltaTime();
    // One pass: the copies still showing close up in order, the finished ones are set aside;
    // then those are put away, in the order they were spawned (putting one away runs hooks,
    // which may spawn again).
    size_t out = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        Live& l = live_[i];
        GameObject* o = l.object.get();
        if (!o || o->IsDestroyed()) continue;  // destroyed with a parent
        l.age += dt;
        bool any = false, alive = false;
        for (const Ref<ParticleSystem>& ref : l.systems) {
            ParticleSystem* ps = ref.get();
            if (!ps) continue;  // destroyed
            any = true;
            if (ps->IsAlive(false)) {
                alive = true;
                break;
            }
        }
        if (l.age >= maxLifetime || (any && !alive && l.age > 0.f)) returning_.push_back(std::move(l));
        else if (out++ != i) live_[out - 1] = std::move(l);
    }
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(out), live_.end());
    for (Live& l : returning_) Keep(std::move(l));
    returning_.clear();
}

void VFXPool::OnDestroy() {
    live_.clear();
    returning_.clear();
    free_.clear();
}

}  // namespace platform
