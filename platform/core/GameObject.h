#pragma once
// A named node of the scene: an active flag, a Transform and components.
// Objects are made only through the Scene and destroyed through it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Creates a component of type T; its Awake runs now (or when the object first becomes
    // active, or when the surrounding prefab build ends).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsDestroyed() const { return destroyMarked_ || !IsAlive(); }

    // A root object marked so survives scene reloads (its children go with it).
    bool survivesReload() const { return survivesReload_; }
    void SetSurvivesReload(bool survives) { survivesReload_ = survives; }

    // For the engine.
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    int RootIndex() const;
    void SetRootIndex(int index);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool nowActive);
    template <class T> void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool survivesReload_ = false;
};

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

// This object's, then each child's in order, depth first: all into one list.
template <class T> void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject()->AppendComponentsInChildren(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace platform
