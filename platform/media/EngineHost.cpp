/*
 * Creates the engine, then the presenter for the requested display, and connects the two. When a
 * step fails, Start returns null with the reason in error, and the partly built host is destroyed
 * on the way out.
 */
#include "platform/media/EngineHost.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

#include "platform/core/MemoryTrim.h"
#include "platform/media/Audio.h"

namespace platform {

namespace {

// Whether SDL can put a window on a screen someone sees.
bool HasDisplay(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start these two drivers with no screen at all, so a successful start proves nothing
    // and the driver's name decides.
    const bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    // This was only a probe; it gives back its own start of the video subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!real) error = "no display to open a window on";
    return real;
}

}  // namespace

std::unique_ptr<EngineHost> EngineHost::Start(const HostOptions& options, std::string& error) {
    memory::ConfigureAllocator();  // before SDL and the driver start their threads
    PresenterOptions po;
    if (options.display == Display::Pictures) {
        // Offscreen rendering needs no display (CI included); a caller's own choice stays.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        po = PresenterOptions::OffscreenPictures(options.width, options.height);
    } else if (options.display == Display::Window) {
        if (!HasDisplay(error)) return nullptr;
        po.width = options.width;
        po.height = options.height;
    }
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<EngineHost> host(new EngineHost());
    host->engine_ = std::make_unique<Engine>(options.engine);
    if (options.display == Display::None) {
        SoundManager::Init(true);
        return host;
    }
    host->presenter_ = MediaPresenter::Create(po, error);
    if (!host->presenter_) return nullptr;
    // A static setting: it affects the textures of the whole process, not just this host's.
    Texture::dropPixelsAfterUpload = options.dropTexturePixels;
    host->engine_->SetPresenter(host->presenter_.get());
    return host;
}

EngineHost::~EngineHost() {
    // Members are destroyed in reverse order, the presenter before the engine, so the engine must
    // drop its pointer first. It is null if creating the engine failed.
    if (engine_) engine_->SetPresenter(nullptr);
}

}  // namespace platform
