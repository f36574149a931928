/*
 * Keeps developer panels in the order they were added and runs their functions on DrawPanels,
 * which does not test the visible flag itself.
 */
#include "platform/media/DevOverlay.h"

#include <utility>
#include <vector>

namespace platform {
namespace {
struct Panel {
    int id;
    std::string name;
    std::function<void()> draw;
};
std::vector<Panel>& Panels() {
    static std::vector<Panel> p;
    return p;
}
bool g_visible = false;
int g_lastId = 0;
}  // namespace

int DevOverlay::AddPanel(const std::string& name, std::function<void()> draw) {
    // Ids start at 1 and are not reused after a removal.
    Panels().push_back({++g_lastId, name, std::move(draw)});
    return g_lastId;
}

void DevOverlay::RemovePanel(int id) {
    auto& p = Panels();
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->id == id) {
            p.erase(it);
            return;
        }
}

bool DevOverlay::visible() { return g_visible; }
void DevOverlay::SetVisible(bool v) { g_visible = v; }

void DevOverlay::DrawPanels() {
    // Walks a copy, because a panel may add or remove panels while it draws, which would
    // invalidate iterators into the live list.
    auto copy = Panels();
    for (auto& p : copy)
        if (p.draw) p.draw();
}

}  // namespace platform
