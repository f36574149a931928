#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() { MarkDead(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy());
    if (now != wasActiveInHierarchy || now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::PropagateActive(bool parentChainActive) {
    bool now = activeSelf_ && parentChainActive;
    if (now == activeInHierarchy_) {
        // Children may still differ when this is the node whose parent changed.
    }
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && now) Scene::BumpLookupEpoch();
    if (changed) {
        // Copy: hooks may add components.
        std::vector<Component*> list;
        list.reserve(components_.size());
        for (auto& c : components_) list.push_back(c.get());
        for (Component* c : list) {
            if (now) scene_->ActivateComponent(c);
            else scene_->DeactivateComponent(c);
        }
    }
    std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) {
        GameObject* g = child->gameObject();
        if ((g->activeSelf_ && now) != g->activeInHierarchy_) g->PropagateActive(now);
    }
}

int GameObject::RootIndex() const { return scene_->RootIndexOf(this); }
void GameObject::SetRootIndex(int index) { scene_->SetRootIndex(this, index); }

}  // namespace platform
