#pragma once
// The picture tools' numbered shots: steps the engine, writes the frame as "{out}/NN_{name}.png"
// and remembers whether every picture was written. StartShotHost is their common start.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/CommandLine.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/EngineHost.h"
#include "platform/media/Presenter.h"
#include "platform/media/ui/RectTransform.h"

// A fresh, empty "data" folder inside out (made if missing), and on it the headless engine
// (the stepped clock: the same pictures every run) with an offscreen presenter of
// width x height. Null, with "{tool}: no renderer: ..." on stderr, when there is no renderer.
inline std::unique_ptr<platform::EngineHost> StartShotHost(const char* tool, const std::string& out, int width,
                                                          int height, uint64_t seed) {
    std::filesystem::create_directories(out);
    const std::string dataDir = out + "/data";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::HostOptions ho;
    ho.engine.headless = true;
    ho.engine.seed = seed;
    ho.engine.dataDir = dataDir;
    ho.display = platform::Display::Pictures;
    ho.width = width;
    ho.height = height;
    std::string error;
    auto host = platform::EngineHost::Start(ho, error);
    if (!host) std::fprintf(stderr, "%s: no renderer: %s\n", tool, error.c_str());
    return host;
}

struct ShotBook {
    platform::Engine* engine = nullptr;
    platform::MediaPresenter* presenter = nullptr;
    std::string out;
    int shot = 0;
    bool ok = true;

    void Attach(platform::EngineHost& host) {
        engine = &host.engine();
        presenter = host.presenter();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }

    // One more frame, saved; `file` receives the picture's path. False when it could not be written.
    bool Shoot(const std::string& name, std::string& file) {
        engine->Frame();
        char path[512];
        std::snprintf(path, sizeof path, "%s/%02d_%s.png", out.c_str(), ++shot, name.c_str());
        file = path;
        const bool written = presenter->SaveScreenshot(file);
        ok = ok && written;
        return written;
    }
    // A tap on a UI element's centre: press, a frame, release, a frame. No element (a step that
    // found nothing to tap) fails the run with "{tool}: nothing to tap" on stderr.
    void Tap(platform::Component* target, const char* tool) {
        if (!target) {
            std::fprintf(stderr, "%s: nothing to tap\n", tool);
            ok = false;
            return;
        }
        const glm::vec2 p = target->GetComponent<platform::RectTransform>()->ScreenRect().center();
        platform::Input::InjectPointerMove(p);
        platform::Input::InjectPointerDown(p);
        engine->Frame();
        platform::Input::InjectPointerUp(p);
        engine->Frame();
    }
    // Shoot, with "wrote {file}" or "FAILED {file}" on stdout.
    bool ShootAndPrint(const std::string& name) {
        std::string file;
        const bool written = Shoot(name, file);
        std::printf("%s %s\n", written ? "wrote" : "FAILED", file.c_str());
        return written;
    }
};

// A picture tool: its name, what --help says of it, its default picture size and its seed.
struct ShotTool {
    const char* name;
    const char* about;
    int width = 540;
    int height = 960;
    uint64_t seed = 1;
};

// A picture tool's start: OUT (default: the tool's name), WIDTH and HEIGHT from the command line
// into `book` (--help and bad values answered by the parser), then StartShotHost on them with the
// book attached. Null when the tool stops there, with `exitCode` its status.
inline std::unique_ptr<platform::EngineHost> StartShotTool(ShotBook& book, const ShotTool& tool, int argc,
                                                          char** argv, int& exitCode) {
    book.out = tool.name;
    int width = tool.width, height = tool.height;
    platform::CommandLine cl(tool.name, tool.about);
    cl.Positional("OUT", book.out, std::string("the folder for the pictures (default ") + tool.name + ")");
    cl.PositionalInt("WIDTH", width, 16, 8192, "picture width (default " + std::to_string(tool.width) + ")");
    cl.PositionalInt("HEIGHT", height, 16, 8192, "picture height (default " + std::to_string(tool.height) + ")");
    if (auto rc = cl.Parse(argc, argv)) {
        exitCode = *rc;
        return nullptr;
    }
    auto host = StartShotHost(tool.name, book.out, width, height, tool.seed);
    if (!host) {
        exitCode = 1;
        return nullptr;
    }
    book.Attach(*host);
    return host;
}
