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
    Live live{nullptr, effect.name, 0.f, {}};
    auto& free = free_[effect.name];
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
    std::string name = std::move(it->name);
    std::vector<Ref<ParticleSystem>> systems = std::move(it->systems);
    live_.erase(it);
    if (copy->IsDestroyed()) return;
    for (const Ref<ParticleSystem>& ps : systems)
        if (ps) ps->Stop(false, true);
    copy->SetActive(false);
    copy->transform().SetParent(&transform(), false);
    free_[name].push_back({Ref<GameObject>(copy), std::move(systems)});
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
    float dt = Time::deltaTime();
    std::vector<GameObject*> done;
    for (auto it = live_.begin(); it != live_.end();) {
        GameObject* o = it->object.get();
        if (!o || o->IsDestroyed()) {  // destroyed with a parent
            it = live_.erase(it);
            continue;
        }
        it->age += dt;
        bool any = false, alive = false;
        for (const Ref<ParticleSystem>& ref : it->systems) {
            ParticleSystem* ps = ref.get();
            if (!ps) continue;  // destroyed
            any = true;
            alive = alive || ps->IsAlive(false);
        }
        if (it->age >= maxLifetime || (any && !alive && it->age > 0.f)) done.push_back(o);
        ++it;
    }
    for (GameObject* o : done) Release(o);
}

void VFXPool::OnDestroy() {
    live_.clear();
    free_.clear();
}

}  // namespace platform
