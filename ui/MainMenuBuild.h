#pragma once
// The UI shell's part of the game scene, built in code (a scene editor would otherwise
// hold it): the popup host over the HUD with its anchors, the canvas group over the
// whole interface, and the presentation managers.
namespace platform { class Canvas; }
class UIMainMenuManager;

// Builds the host as the last child of `canvas` (a new canvas when null), so popups draw
// over everything else on it.
UIMainMenuManager* BuildMainMenu(platform::Canvas* canvas = nullptr);
