#pragma once
// The scene: owns every GameObject, runs the component hooks for the frame,
// destroys at the end of the frame, instantiates prefabs and rebuilds itself
// on reload.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

// The components of one kind that the scene lists (Component::SceneList), as T.
template <class T>
class ComponentList {
public:
    explicit ComponentList(const std::vector<Component*>* list) : list_(list) {}
    class iterator {
    public:
        explicit iterator(Component* const* p) : p_(p) {}
        T* operator*() const { return static_cast<T*>(*p_); }
        iterator& operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }

    private:
        Component* const* p_;
    };
    iterator begin() const { return iterator(list_ ? list_->data() : nullptr); }
    iterator end() const { return iterator(list_ ? list_->data() + list_->size() : nullptr); }
    size_t size() const { return list_ ? list_->size() : 0; }

private:
    const std::vector<Component*>* list_;
};

// A prefab is a recipe: it builds an object tree under a parent and returns the root.
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    static Scene* Current();

    GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Builds the prefab under parent; Awake of the whole tree runs once it is built.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    template <class T> T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
        GameObject* root = Instantiate(prefab, parent);
        return root ? root->GetComponent<T>() : nullptr;
    }

    // Takes effect at the end of the frame (or after `delay` seconds of game time). Children go too.
    void Destroy(GameObject* object, float delay = 0.f);
    void Destroy(Component* component);
    // Now, inside the current call (scene reload and teardown).
    void DestroyImmediate(GameObject* object);
    // Destroys every object now.
    void Clear();
    // Destroys every root object not marked to survive a reload (see DontDestroyOnLoad).
    void ClearForReload();

    // The first active object with a component of type T, in creation order.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    // Grows whenever a look-up by type may find what it did not find before: a component
    // attached, an object activated, a scene made or gone (in any scene). A caller may keep a
    // miss while it stays the same.
    static uint64_t lookupEpoch() { return lookupEpoch_; }
    static void BumpLookupEpoch() { ++lookupEpoch_; }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(const std::string& name) const;
    // The components of a kind that names a list (Component::SceneList), in creation order
    // (the order FindObjectsOfType gives), without a scan of the scene. Inactive, disabled and
    // destroy-marked ones are listed too (callers check); torn-down ones have left. The list
    // must not change while it is walked.
    template <class T> ComponentList<T> Listed() const {
        auto it = lists_.find(std::type_index(typeid(T)));
        return ComponentList<T>(it == lists_.end() ? nullptr : &it->second);
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Groups creations so Awake and OnEnable run only once the whole group is wired.
    void BeginBuild();
    void EndBuild();
    struct BuildScope {
        explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
        ~BuildScope() { scene.EndBuild(); }
        Scene& scene;
    };

    // Frame phases, called by the engine only.
    void RunFixedUpdates();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void ProcessDestroys();

    // For GameObject.
    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    int RootIndexOf(const GameObject* o) const;
    void SetRootIndex(GameObject* o, int index);
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    bool building() const { return buildDepth_ > 0; }
    // A component that may have become one a per-frame pass calls (woken, activated, enabled,
    // started or resumed) joins the lists it belongs to and is not in yet.
    void JoinHookLists(Component* c);
    // The per-frame lists (bits of Component::listed_).
    static constexpr uint8_t kListUnstarted = 1, kListUpdate = 2, kListLateUpdate = 4, kListFixedUpdate = 8;

private:
    void DestroyTree(GameObject* object);
    void TearDown(Component* component);
    void Free(GameObject* object);
    template <class F> void CallHook(Component* c, const char* hook, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<const GameObject*, size_t> objectIndex_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; null slots compacted at frame end
    // Slots in components_ (ascending, so creation order) of the components a per-frame pass may
    // call: awake, active and enabled, and not yet started (unstarted_) or started with the hook
    // (the others; not suspended). A pass reads only these. A component that stops being one is
    // dropped after the frame's passes (PruneHookLists); one that becomes one again joins at its
    // place (JoinHookLists), so a pass sees what a walk over every component would call.
    std::vector<uint32_t> unstarted_, updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<uint32_t> remapScratch_;
    size_t firstHole_ = SIZE_MAX;  // the lowest null slot of components_ (SIZE_MAX: none)
    bool staleUnstarted_ = false, staleUpdaters_ = false, staleLateUpdaters_ = false, staleFixedUpdaters_ = false;
    // The place of each pass under way, so a component joining its list mid-pass lands before or
    // after it as its slot says (passes nest only when a hook drives the scene itself).
    struct PassCursor {
        const std::vector<uint32_t>* list;
        size_t at;
        PassCursor* outer;
    };
    PassCursor* cursor_ = nullptr;
    void PruneHookLists();
    void Join(std::vector<uint32_t>& list, uint32_t slot);
    template <uint8_t Kind> static bool Due(const Component& c);
    template <uint8_t Kind, class Call> void RunPass(std::vector<uint32_t>& list, bool& stale, const char* hook, Call call);
    std::unordered_map<std::type_index, std::vector<Component*>> lists_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> destroyQueue_;
    struct Delayed {
        Ref<GameObject> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    int buildDepth_ = 0;
    bool componentsDirty_ = false;
    static inline uint64_t lookupEpoch_ = 1;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c)) {
            if (!t->gameObject()->IsDestroyed() && (includeInactive || t->gameObject()->activeInHierarchy())) return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (!t->gameObject()->IsDestroyed() && (includeInactive || t->gameObject()->activeInHierarchy()))
                out.push_back(t);
    }
    return out;
}

// Short forms on the current scene, as game code reads best.
GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component);
// The object's root survives scene reloads from now on.
void DontDestroyOnLoad(GameObject* object);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    Scene* s = Scene::Current();
    return s ? s->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace platform
