#pragma once
// The picture tools' numbered shots: steps the engine, writes the frame as "{out}/NN_{name}.png"
// and remembers whether every picture was written.
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/media/Presenter.h"

struct ShotBook {
    platform::Engine* engine = nullptr;
    platform::MediaPresenter* presenter = nullptr;
    std::string out;
    int shot = 0;
    bool ok = true;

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
};
