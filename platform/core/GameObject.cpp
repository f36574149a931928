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

namespace {
// Copies that PropagateActive walks (hooks may add components or children), shared by the
// nested calls: each uses the entries above the size it found, so no call allocates.
std::vector<Component*>& ComponentScratch() {
    static std::vector<Component*> v;
    return v;
}
std::vector<Transform*>& ChildScratch() {
    static std::vector<Transform*> v;
    return v;
}
}  // namespace

void GameObject::PropagateActive(bool parentChainActive) {
    bool now = activeSelf_ && parentChainActive;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && now) Scene::BumpLookupEpoch();
    if (changed && components_.size() == 1) {
        // Nothing to copy: a component the hook adds is activated as it is attached.
        if (now) scene_->ActivateComponent(components_[0].get());
        else scene_->DeactivateComponent(components_[0].get());
    } else if (changed && !components_.empty()) {
        auto& list = ComponentScratch();
        const size_t base = list.size();
        for (auto& c : components_) list.push_back(c.get());
        const size_t end = list.size();
        for (size_t i = base; i < end; ++i) {
            if (now) scene_->ActivateComponent(list[i]);
            else scene_->DeactivateComponent(list[i]);
        }
        list.resize(base);
    }
    // Children may still differ when this is the node whose parent changed.
    if (transform_.children().empty()) return;
    auto& kids = ChildScratch();
    const size_t base = kids.size();
    kids.insert(kids.end(), transform_.children().begin(), transform_.children().end());
    const size_t end = kids.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* g = kids[i]->gameObject();
        if ((g->activeSelf_ && now) != g->activeInHierarchy_) g->PropagateActive(now);
    }
    kids.resize(base);
}

int GameObject::RootIndex() const { return scene_->RootIndexOf(this); }
void GameObject::SetRootIndex(int index) { scene_->SetRootIndex(this, index); }

}  // namespace platform
