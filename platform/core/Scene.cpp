#include "platform/core/Scene.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
Scene* g_scene = nullptr;
}

Scene::Scene() {
    g_scene = this;
    BumpLookupEpoch();
}

Scene::~Scene() {
    Clear();
    if (g_scene == this) g_scene = nullptr;
    BumpLookupEpoch();
}

Scene* Scene::Current() { return g_scene; }

template <class F> void Scene::CallHook(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()) + " in " + c->DebugName() + "." + hook);
    } catch (...) {
        Log::Exception(std::string("unknown exception in ") + c->DebugName() + "." + hook);
    }
}

GameObject* Scene::Create(const std::string& name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, name);
    GameObject* g = owned.get();
    objectIndex_[g] = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        roots_.push_back(g);
    }
    return g;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate: prefab '" + prefab.name + "' has no recipe");
        return nullptr;
    }
    BuildScope scope(*this);
    try {
        return prefab.build(parent);
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()) + " while building prefab '" + prefab.name + "'");
        return nullptr;
    }
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    buildDepth_ = 0;
    // Awake (and OnEnable) in creation order; a hook may create more objects, which join the list.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c || c->destroyed_ || c->awoken_) continue;
        if (c->gameObject()->activeInHierarchy()) ActivateComponent(c);
    }
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                       [](Component* c) { return !c || c->awoken_ || c->destroyed_; }),
                        pendingAwake_.end());
}

void Scene::OnComponentAttached(Component* c) {
    BumpLookupEpoch();
    const auto slot = static_cast<uint32_t>(components_.size());
    c->sceneIndex_ = static_cast<int>(slot);
    components_.push_back(c);
    // The per-frame lists take it once it has started (see RunStartsAndUpdates): until then
    // every pass would skip it, and many components (on inactive objects) never start.
    unstarted_.push_back(slot);
    if (const std::type_info* kind = c->SceneList()) lists_[std::type_index(*kind)].push_back(c);
    if (buildDepth_ > 0 || !c->gameObject()->activeInHierarchy()) {
        pendingAwake_.push_back(c);
        return;
    }
    ActivateComponent(c);
}

void Scene::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        if (buildDepth_ > 0) {
            if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end())
                pendingAwake_.push_back(c);
            return;
        }
        c->awoken_ = true;
        CallHook(c, "Awake", [c] { c->Awake(); });
        // Awake may have deactivated or destroyed the object.
        if (c->destroyed_ || !c->gameObject()->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        CallHook(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void Scene::DeactivateComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
    c->StopAllRoutines();
}

int Scene::RootIndexOf(const GameObject* o) const {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* o, int index) {
    RemoveRoot(o);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, o);
}

void Scene::AddRoot(GameObject* o) {
    if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0.f) {
        delayed_.push_back({Ref<GameObject>(object), Time::timeAsDouble() + delay});
        return;
    }
    object->destroyMarked_ = true;
    destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* g = c->gameObject();
    TearDown(c);
    componentsDirty_ = true;
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // frees the component
}

// OnDisable (when enabled), routines stopped, OnDestroy (when awoken); then the component reads
// as destroyed and leaves the scene's list.
void Scene::TearDown(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
    c->StopAllRoutines();
    if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->destroyed_ = true;
    c->MarkDead();
    if (c->sceneIndex_ >= 0) {
        components_[static_cast<size_t>(c->sceneIndex_)] = nullptr;
        firstHole_ = std::min(firstHole_, static_cast<size_t>(c->sceneIndex_));
    }
    if (const std::type_info* kind = c->SceneList()) {
        auto it = lists_.find(std::type_index(*kind));
        if (it != lists_.end()) {
            // Listed once; searched from the back, where the short-lived components are.
            auto& list = it->second;
            auto at = std::find(list.rbegin(), list.rend(), c);
            if (at != list.rend()) list.erase(std::next(at).base());
        }
    }
}

void Scene::DestroyTree(GameObject* g) {
    // Children first so a parent's OnDestroy still sees a consistent object.
    std::vector<Transform*> kids = g->transform_.children();
    for (Transform* child : kids) DestroyTree(child->gameObject());
    g->destroyMarked_ = true;
    for (auto& owned : g->components_) {
        Component* c = owned.get();
        if (!c->destroyed_) TearDown(c);
    }
    componentsDirty_ = true;
    g->MarkDead();
}

void Scene::Free(GameObject* g) {
    std::vector<Transform*> kids = g->transform_.children();
    for (Transform* child : kids) Free(child->gameObject());
    if (g->transform_.parent_) g->transform_.DetachFromParent();
    else RemoveRoot(g);
    auto it = objectIndex_.find(g);
    if (it == objectIndex_.end()) return;
    // A component that never woke (its object stayed inactive) must leave the wake list
    // before its memory goes.
    for (auto& c : g->components_)
        pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), c.get()), pendingAwake_.end());
    size_t index = it->second;
    objectIndex_.erase(it);
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objectIndex_[objects_[index].get()] = index;
    }
    objects_.pop_back();  // frees the object and its components
}

void Scene::DestroyImmediate(GameObject* g) {
    if (!g || objectIndex_.find(g) == objectIndex_.end()) return;
    DestroyTree(g);
    Free(g);
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                       [](Component* c) { return !c || c->destroyed_; }),
                        pendingAwake_.end());
}

void Scene::ProcessDestroys() {
    double now = Time::timeAsDouble();
    // Only entries that are due are looked at (an entry whose object went earlier leaves then).
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (now < it->at) {
            ++it;
            continue;
        }
        if (GameObject* g = it->object.get()) Destroy(g);
        it = delayed_.erase(it);
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue_);
        std::vector<Ref<GameObject>> refs;
        for (GameObject* g : batch) refs.emplace_back(g);
        for (GameObject* g : batch)
            if (objectIndex_.count(g) && g->IsAlive()) DestroyTree(g);
        for (GameObject* g : batch)
            if (objectIndex_.count(g)) Free(g);
    }
    if (componentsDirty_) {
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                           [](Component* c) { return !c || c->destroyed_; }),
                            pendingAwake_.end());
        // Slots below the first hole keep their place; only those from it on move down.
        const size_t from = std::min(firstHole_, components_.size());
        std::vector<uint32_t>& remap = remapScratch_;  // indexed by slot - from
        remap.assign(components_.size() - from, UINT32_MAX);
        size_t w = from;
        for (size_t r = from; r < components_.size(); ++r) {
            if (Component* c = components_[r]) {
                c->sceneIndex_ = static_cast<int>(w);
                remap[r - from] = static_cast<uint32_t>(w);
                components_[w++] = c;
            }
        }
        components_.resize(w);
        for (auto* list : {&unstarted_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) {
            // Ascending slots: the entries below `from` stay as they are.
            auto moved = std::lower_bound(list->begin(), list->end(), static_cast<uint32_t>(from));
            size_t out = static_cast<size_t>(moved - list->begin());
            for (auto it = moved; it != list->end(); ++it)
                if (remap[*it - from] != UINT32_MAX) (*list)[out++] = remap[*it - from];
            list->resize(out);
        }
        firstHole_ = SIZE_MAX;
        componentsDirty_ = false;
    }
}

void Scene::Clear() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* g : roots) DestroyTree(g);
    for (GameObject* g : roots) Free(g);
    objects_.clear();
    objectIndex_.clear();
    roots_.clear();
    components_.clear();
    firstHole_ = SIZE_MAX;
    lists_.clear();
    unstarted_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    pendingAwake_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    componentsDirty_ = false;
}

void Scene::ClearForReload() {
    std::vector<GameObject*> doomed;
    for (GameObject* g : roots_)
        if (!g->survivesReload()) doomed.push_back(g);
    for (GameObject* g : doomed) DestroyTree(g);
    for (GameObject* g : doomed) Free(g);
    destroyQueue_.clear();
    delayed_.clear();
    ProcessDestroys();  // compacts the component list
}

void Scene::PruneHookLists() {
    // Only lists in which a pass met an entry it can drop; the others stay as they are.
    auto prune = [this](std::vector<uint32_t>& list, bool& stale, auto&& keep) {
        if (!stale) return;
        stale = false;
        size_t out = 0;
        for (uint32_t slot : list) {
            Component* c = components_[slot];
            if (c && keep(c)) list[out++] = slot;
        }
        list.resize(out);
    };
    prune(unstarted_, staleUnstarted_, [](Component* c) { return !c->started_; });
    prune(updaters_, staleUpdaters_, [](Component* c) { return c->wantsUpdate_; });
    prune(lateUpdaters_, staleLateUpdaters_, [](Component* c) { return c->wantsLateUpdate_; });
    prune(fixedUpdaters_, staleFixedUpdaters_, [](Component* c) { return c->wantsFixedUpdate_; });
}

// A component that has just started joins the lists of the hooks it may have, at its place in
// creation order (its Update still comes in this frame's pass, which begins after the starts).
void Scene::JoinHookLists(uint32_t slot) {
    if (slot >= components_.size() || !components_[slot]) return;  // destroyed in its Start
    Component* c = components_[slot];
    auto join = [slot](std::vector<uint32_t>& list) {
        if (list.empty() || list.back() < slot) list.push_back(slot);  // mostly: the newest components start
        else list.insert(std::upper_bound(list.begin(), list.end(), slot), slot);
    };
    if (c->wantsUpdate_) join(updaters_);
    if (c->wantsLateUpdate_) join(lateUpdaters_);
    if (c->wantsFixedUpdate_) join(fixedUpdaters_);
}

// Each pass visits the components that existed when it began, in creation order, as a walk over
// the whole list would; the hook lists only leave out those the walk would skip anyway.
void Scene::RunFixedUpdates() {
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[fixedUpdaters_[i]];
        if (!c || !c->wantsFixedUpdate_) staleFixedUpdaters_ = true;
        else if (c->started_ && c->isActiveAndEnabled())
            CallHook(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void Scene::RunStartsAndUpdates() {
    size_t n = unstarted_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[unstarted_[i]];
        if (!c || c->started_) staleUnstarted_ = true;
        else if (c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            staleUnstarted_ = true;
            const uint32_t slot = unstarted_[i];
            CallHook(c, "Start", [c] { c->Start(); });
            JoinHookLists(slot);
        }
    }
    n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[updaters_[i]];
        if (!c || !c->wantsUpdate_) staleUpdaters_ = true;
        else if (c->started_ && c->isActiveAndEnabled()) CallHook(c, "Update", [c] { c->Update(); });
    }
}

void Scene::RunLateUpdates() {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[lateUpdaters_[i]];
        if (!c || !c->wantsLateUpdate_) staleLateUpdaters_ = true;
        else if (c->started_ && c->isActiveAndEnabled())
            CallHook(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    PruneHookLists();
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->IsDestroyed()) return o.get();
    return nullptr;
}

GameObject* CreateObject(const std::string& name, Transform* parent) { return Scene::Current()->Create(name, parent); }
GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Scene::Current()->Instantiate(prefab, parent); }
void Destroy(GameObject* object, float delay) {
    if (Scene* s = Scene::Current()) s->Destroy(object, delay);
}
void Destroy(Component* component) {
    if (Scene* s = Scene::Current()) s->Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) object->transform().root()->gameObject()->SetSurvivesReload(true);
}

}  // namespace platform
