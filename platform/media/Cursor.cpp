/*
 * Remembers whether the pointer is shown and tells SDL only while its video subsystem is running.
 */
#include "platform/media/Cursor.h"

#include <SDL.h>

namespace platform {

namespace {
bool g_visible = true;
}

void Cursor::SetVisible(bool visible) {
    g_visible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::visible() { return g_visible; }

}  // namespace platform
