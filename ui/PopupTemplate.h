#pragma once
// A popup template as the host holds it: the prefab that builds the popup and the
// concrete type of the popup component at its root. The type is the host's key, so a
// template may be shown through a base (a summon popup shown as its card-popup base still
// gets an entry of its own type).
//
//   PopupTemplate<SettingPopup> settingPopup = PopupTemplate<SettingPopup>::Of(prefab);
//   PopupTemplate<CardPopup> summonCardPopup = PopupTemplate<CardPopup>::Of<SummonPopup>(prefab);
#include <typeindex>
#include <typeinfo>

#include "platform/core/Scene.h"

template <class M>
struct PopupTemplate {
    platform::Prefab prefab;
    std::type_index type{typeid(M)};

    template <class Concrete = M>
    static PopupTemplate Of(platform::Prefab prefab) {
        static_assert(std::is_base_of_v<M, Concrete>, "the concrete popup type must derive from the shown type");
        return PopupTemplate{std::move(prefab), std::type_index(typeid(Concrete))};
    }
    explicit operator bool() const { return static_cast<bool>(prefab); }
};
