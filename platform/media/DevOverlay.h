#pragma once
// Panels of the developer overlay (Dear ImGui; developer tools only, never the
// player's UI). Each panel's function runs inside the ImGui frame while the overlay
// is shown (toggle: F1 or the backquote key) and may call any ImGui function.
#include <functional>
#include <string>

namespace platform {

class DevOverlay {
public:
    static int AddPanel(const std::string& name, std::function<void()> draw);
    static void RemovePanel(int id);
    static bool visible();
    // Shows or hides the overlay; the presenter follows it (a panel may open it, as the
    // cheat panel does on Escape).
    static void SetVisible(bool v);
    static void DrawPanels();
};

}  // namespace platform
