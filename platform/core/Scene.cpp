#include "platform/core/Scene.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
        if (!c || c->hooks_.destroyed || c->hooks_.awoken) continue;
        if (c->gameObject()->activeInHierarchy()) ActivateComponent(c);
    }
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                       [](Component* c) { return !c || c->hooks_.awoken || c->hooks_.destroyed; }),
                        pendingAwake_.end());
}

void Scene::OnComponentAttached(Component* c) {
    BumpLookupEpoch();
    const auto slot = static_cast<uint32_t>(components_.size());
    c->sceneIndex_ = static_cast<int>(slot);
    components_.push_back(c);
    // The hook lists take it once it has started (see RunStartsAndUpdates).
    unstarted_.push_back(slot);
    c->listed_ = kListUnstarted;
    if (const std::type_info* kind = c->SceneList()) lists_[std::type_index(*kind)].push_back(c);
    if (buildDepth_ > 0 || !c->gameObject()->activeInHierarchy()) {
        pendingAwake_.push_back(c);
        return;
    }
    ActivateComponent(c);
}

void Scene::ActivateComponent(Component* c) {
    if (c->hooks_.destroyed) return;
    if (!c->hooks_.awoken) {
        if (buildDepth_ > 0) {
            if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end())
                pendingAwake_.push_back(c);
            return;
        }
        c->hooks_.awoken = true;
        CallHook(c, "Awake", [c] { c->Awake(); });
        // Awake may have deactivated or destroyed the object.
        if (c->hooks_.destroyed || !c->gameObject()->activeInHierarchy()) return;
    }
    if (c->hooks_.enabled && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        CallHook(c, "OnEnable", [c] { c->OnEnable(); });
    }
    JoinHookLists(c);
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
    if (!c || c->hooks_.destroyed) return;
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
    if (c->hooks_.awoken) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->hooks_.destroyed = true;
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
        if (!c->hooks_.destroyed) TearDown(c);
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
                                       [](Component* c) { return !c || c->hooks_.destroyed; }),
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
                                           [](Component* c) { return !c || c->hooks_.destroyed; }),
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

// Whether the pass of a list calls the component now (a walk over every component would skip it
// otherwise).
// The states are compared as one word: the bytes a kind of pass asks about (mask) must read as
// it needs them (due): enabled, not destroyed, and awoken but not started (the starts) or started,
// not suspended and wanting the hook.
namespace {
using HookState = ComponentHookState;
constexpr uint64_t Word(const HookState& s) { return std::bit_cast<uint64_t>(s); }
// The bytes of the states set in `asked`, all ones.
constexpr uint64_t Bytes(const HookState& asked) { return Word(asked) * 0xFFu; }
template <uint8_t Kind> constexpr HookState Asked() {
    HookState s{false, false, false, false, false, false, false, false};
    s.enabled = s.destroyed = true;
    if constexpr (Kind == Scene::kListUnstarted) {
        s.awoken = s.started = true;
    } else {
        s.started = s.updatesSuspended = true;
        if constexpr (Kind == Scene::kListUpdate) s.wantsUpdate = true;
        else if constexpr (Kind == Scene::kListLateUpdate) s.wantsLateUpdate = true;
        else s.wantsFixedUpdate = true;
    }
    return s;
}
template <uint8_t Kind> constexpr HookState Needed() {
    HookState s{false, false, false, false, false, false, false, false};
    s.enabled = true;
    if constexpr (Kind == Scene::kListUnstarted) {
        s.awoken = true;
    } else {
        s.started = true;
        if constexpr (Kind == Scene::kListUpdate) s.wantsUpdate = true;
        else if constexpr (Kind == Scene::kListLateUpdate) s.wantsLateUpdate = true;
        else s.wantsFixedUpdate = true;
    }
    return s;
}
}  // namespace

template <uint8_t Kind> bool Scene::Due(const Component& c) {
    constexpr uint64_t mask = Bytes(Asked<Kind>()), due = Word(Needed<Kind>());
    uint64_t word;
    std::memcpy(&word, &c.hooks_, sizeof word);
    return (word & mask) == due && c.gameObject_ && c.gameObject_->activeInHierarchy();
}

void Scene::PruneHookLists() {
    // Only lists in which a pass met an entry it can drop; the others stay as they are.
    auto prune = [this](std::vector<uint32_t>& list, bool& stale, uint8_t kind, auto&& due) {
        if (!stale) return;
        stale = false;
        size_t out = 0;
        for (uint32_t slot : list) {
            Component* c = components_[slot];
            if (!c) continue;
            if (due(*c)) list[out++] = slot;
            else c->listed_ &= static_cast<uint8_t>(~kind);
        }
        list.resize(out);
    };
    prune(unstarted_, staleUnstarted_, kListUnstarted, Due<kListUnstarted>);
    prune(updaters_, staleUpdaters_, kListUpdate, Due<kListUpdate>);
    prune(lateUpdaters_, staleLateUpdaters_, kListLateUpdate, Due<kListLateUpdate>);
    prune(fixedUpdaters_, staleFixedUpdaters_, kListFixedUpdate, Due<kListFixedUpdate>);
}

// Inserts a slot at its place; a pass under way over the list keeps its place (an entry joining
// behind it waits for the next pass, one ahead of it is reached in this one).
void Scene::Join(std::vector<uint32_t>& list, uint32_t slot) {
    size_t at = list.size();
    if (at > 0 && list[at - 1] > slot)  // mostly not: the newest components start
        at = static_cast<size_t>(std::upper_bound(list.begin(), list.end(), slot) - list.begin());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), slot);
    for (PassCursor* p = cursor_; p; p = p->outer)
        if (p->list == &list && at <= p->at) ++p->at;
}

void Scene::JoinHookLists(Component* c) {
    if (c->sceneIndex_ < 0 || !c->isActiveAndEnabled()) return;
    const auto slot = static_cast<uint32_t>(c->sceneIndex_);
    auto join = [&](std::vector<uint32_t>& list, uint8_t kind, bool due) {
        if (!due || (c->listed_ & kind)) return;
        c->listed_ |= kind;
        Join(list, slot);
    };
    join(unstarted_, kListUnstarted, Due<kListUnstarted>(*c));
    join(updaters_, kListUpdate, Due<kListUpdate>(*c));
    join(lateUpdaters_, kListLateUpdate, Due<kListLateUpdate>(*c));
    join(fixedUpdaters_, kListFixedUpdate, Due<kListFixedUpdate>(*c));
}

// Each pass visits, in creation order, the components that existed when it began and that its
// hook is due for at their turn, as a walk over the whole list would. The handler sits around the
// loop, not each call: a hook that throws is logged and the pass goes on with the next entry.
template <uint8_t Kind, class Call>
void Scene::RunPass(std::vector<uint32_t>& list, bool& stale, const char* hook, Call call) {
    if (list.empty()) return;  // mostly so for the starts and the fixed steps
    const size_t made = components_.size();  // components made during the pass wait for the next
    PassCursor cursor{&list, 0, cursor_};
    cursor_ = &cursor;
    for (;;) {
        Component* c = nullptr;
        try {
            for (; cursor.at < list.size(); ++cursor.at) {
                const uint32_t slot = list[cursor.at];
                if (slot >= made) break;
                c = components_[slot];
                if (c && Due<Kind>(*c)) call(c);
                else stale = true;
            }
            break;
        } catch (const std::exception& e) {
            Log::Exception(std::string(e.what()) + " in " + c->DebugName() + "." + hook);
        } catch (...) {
            Log::Exception(std::string("unknown exception in ") + c->DebugName() + "." + hook);
        }
        ++cursor.at;
    }
    cursor_ = cursor.outer;
}

void Scene::RunFixedUpdates() {
    RunPass<kListFixedUpdate>(fixedUpdaters_, staleFixedUpdaters_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunStartsAndUpdates() {
    RunPass<kListUnstarted>(unstarted_, staleUnstarted_, "Start", [this](Component* c) {
        c->hooks_.started = true;
        staleUnstarted_ = true;
        const auto slot = static_cast<size_t>(c->sceneIndex_);
        CallHook(c, "Start", [c] { c->Start(); });
        // It joins the hook lists (its Update still comes in this frame's pass, which begins
        // after the starts), unless its Start destroyed it.
        if (Component* started = components_[slot]) JoinHookLists(started);
    });
    RunPass<kListUpdate>(updaters_, staleUpdaters_, "Update", [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdates() {
    RunPass<kListLateUpdate>(lateUpdaters_, staleLateUpdaters_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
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
