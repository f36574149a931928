#pragma once
// The host's list of open popups, as the popup bases reach it. The list itself lives in
// UIMainMenuManager; these forward to the host of the scene and do nothing without one
// (a popup used in a scene without the main menu still opens and closes).
namespace platform { class Component; }

namespace PopupOpenList {
void Add(platform::Component* popup);
void Remove(platform::Component* popup);
}  // namespace PopupOpenList
