#pragma once
// The generic popup host: creates each popup from its template the first time it is
// asked for, keeps that one instance for the scene's life and shows it again on every
// later request. A popup of the asked type that already stands active under the host
// is adopted instead of a new copy being made.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/RectTransform.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

template <class T>
class PopupManager : public Tessera::Singleton<T> {
public:
    std::vector<platform::Transform*> transPopup;  // anchors for new popups; the game uses [1]
    platform::Transform* transNotify = nullptr;    // anchor for notices
    // Live popup instances by concrete type.
    std::unordered_map<std::type_index, platform::Ref<platform::Component>> popupDic;

    // Shows the one instance of the template's concrete type, creating it under `parent`
    // first if needed. Returns it (null when the template cannot build that popup).
    template <class M>
    M* ShowPopup(const PopupTemplate<M>& popup, platform::Transform* parent, platform::Transform* bgParent = nullptr) {
        GetPopupInParent(popup, parent);
        M* instance = Entry<M>(popup.type);
        if (!instance) instance = Create(popup, parent);
        if (!instance) return nullptr;
        instance->ShowPopup(bgParent, true);
        return instance;
    }

    // Destroys the live instance of the template's type, if any, and forgets it.
    template <class M>
    void DestroyPopup(const PopupTemplate<M>& popup) {
        auto it = popupDic.find(popup.type);
        if (it == popupDic.end()) return;
        if (platform::Component* c = it->second.get()) platform::Destroy(c->gameObject());
        popupDic.erase(it);
    }

    // The live instance of a type, or null.
    template <class M>
    M* Entry(std::type_index type) const {
        auto it = popupDic.find(type);
        return it == popupDic.end() ? nullptr : dynamic_cast<M*>(it->second.get());
    }

private:
    // Registers popups already standing (active) in the host's hierarchy. `parent` is unused.
    template <class M>
    void GetPopupInParent(const PopupTemplate<M>& popup, platform::Transform* /*parent*/) {
        for (M* placed : this->gameObject()->template GetComponentsInChildren<M>(false)) {
            if (Entry<M>(popup.type)) return;
            popupDic[std::type_index(typeid(*placed))] = platform::Ref<platform::Component>(placed);
        }
    }

    template <class M>
    M* Create(const PopupTemplate<M>& popup, platform::Transform* parent) {
        if (!popup || !parent) {
            platform::Log::Error("PopupManager: no template or anchor for " + std::string(popup.type.name()));
            return nullptr;
        }
        platform::GameObject* root = platform::Instantiate(popup.prefab, parent);
        M* instance = root ? root->GetComponent<M>() : nullptr;
        if (!instance || std::type_index(typeid(*instance)) != popup.type) {
            platform::Log::Error("PopupManager: template " + popup.prefab.name + " does not build its popup");
            if (root) platform::Destroy(root);
            return nullptr;
        }
        // On the anchor's place, unscaled, stretched over its anchors.
        root->transform().SetPosition(parent->position());
        root->transform().SetLocalScale(glm::vec3(1.f));
        if (auto* rt = root->GetComponent<platform::RectTransform>()) {
            rt->anchoredPosition = {0.f, 0.f};
            rt->sizeDelta = {0.f, 0.f};
        }
        popupDic[popup.type] = platform::Ref<platform::Component>(instance);
        return instance;
    }
};
