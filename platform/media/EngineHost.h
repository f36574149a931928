#pragma once
// The engine with the presenter a program asks for, set up and taken down in the right
// order: what the game executable, the tools and the benchmarks all need before their
// first frame.
//
//   platform::HostOptions o;
//   o.display = platform::Display::Pictures;   // offscreen, for PNG files
//   std::string error;
//   auto host = platform::EngineHost::Start(o, error);
//   if (!host) { std::fprintf(stderr, "tool: %s\n", error.c_str()); return 1; }
//   host->engine().BuildScene(); ... host->presenter()->SaveScreenshot("x.png");
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/media/Presenter.h"

namespace platform {

enum class Display {
    None,      // no window, no GL; the sound manager silent
    Window,    // a real window on the display, with sound
    Pictures,  // offscreen rendering (no display needed), no sound: for screenshots
};

struct HostOptions {
    EngineOptions engine;
    Display display = Display::None;
    int width = 540, height = 960;
    // Textures keep no CPU copy once uploaded (Texture::dropPixelsAfterUpload): for a program
    // that only draws (the game), not for one that reads pixels of sprites back.
    bool dropTexturePixels = false;
};

class EngineHost {
public:
    // Null, with a one-line reason in `error`, when the display asked for cannot be had.
    // A Window on SDL's offscreen or dummy driver (no display: nothing would ever show) is
    // refused with the reason "no display to open a window on".
    static std::unique_ptr<EngineHost> Start(const HostOptions& options, std::string& error);
    ~EngineHost();  // detaches the presenter before the engine goes
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engine& engine() { return *engine_; }
    MediaPresenter* presenter() { return presenter_.get(); }  // null for Display::None

private:
    EngineHost() = default;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<MediaPresenter> presenter_;
};

}  // namespace platform
