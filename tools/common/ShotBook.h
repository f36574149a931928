#pragma once
// The picture tools' numbered shots: steps the engine, writes the frame as "{out}/NN_{name}.png"
// and remembers whether every picture was written. StartShotHost is their common start.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/media/EngineHost.h"
#include "platform/media/Presenter.h"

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
    // Shoot, with "wrote {file}" or "FAILED {file}" on stdout.
    bool ShootAndPrint(const std::string& name) {
        std::string file;
        const bool written = Shoot(name, file);
        std::printf("%s %s\n", written ? "wrote" : "FAILED", file.c_str());
        return written;
    }
};
