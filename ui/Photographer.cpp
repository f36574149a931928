/*
 * Walks through a list of units, shows one at a time and saves its picture at rising levels until
 * the unit refuses the next one. Start launches Run, which sets a unit up, waits, and then has
 * TakeTransparentScreenshot render and save it. That function borrows the camera it is given and
 * puts its settings back afterwards.
 */
#include "ui/Photographer.h"

#include <filesystem>
#include <system_error>

#include "battle/Monster.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"

using namespace platform;

namespace Photo {

void Photographer::Start() { StartRoutine(Run()); }

Routine Photographer::Run() {
    co_await WaitRealtime(delay);
    const std::string path = Files::DataDir() + folder;
    std::error_code ec;
    // With an error_code a failure is reported instead of thrown, so the run carries on after
    // logging it.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Photographer: cannot create " + path + ": " + ec.message());
    for (size_t i = 0; i < monsters.size(); ++i) {
        Monster* unit = monsters[i].get();
        if (!unit) continue;
        for (size_t j = 0; j < monsters.size(); ++j)
            if (Monster* m = monsters[j].get()) m->gameObject()->SetActive(i == j);
        for (int level = 0;; ++level) {
            // Levels count up from 0, and a false here is the only way out of this loop.
            if (!unit->PrepareToPhoto(level)) break;
            co_await WaitRealtime(delay);
            const std::string file = path + "/" + unit->gameObject()->name + "_" + std::to_string(level) + ".png";
            if (TakeTransparentScreenshot(Camera::main(), Screen::width(), Screen::height(), file)) ++photos_;
        }
    }
    finished_ = true;
}

bool Photographer::TakeTransparentScreenshot(Camera* cam, int width, int height, const std::string& savePath) {
    if (!cam || width <= 0 || height <= 0) {
        Log::Error("Photographer: no camera or no size for " + savePath);
        return false;
    }
    const RenderTexturePtr target = cam->targetTexture;
    const CameraClearFlags flags = cam->clearFlags;
    const Color background = cam->backgroundColor;
    cam->targetTexture = std::make_shared<RenderTexture>(width, height);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Colors::clear;
    bool ok = cam->Render() && !cam->targetTexture->image().empty();
    if (ok) ok = cam->targetTexture->SavePng(savePath);
    else Log::Error("Photographer: no renderer for " + savePath);
    // No return lies between changing the camera and this point, so its settings also come back
    // after a failed render or save.
    cam->clearFlags = flags;
    cam->backgroundColor = background;
    cam->targetTexture = target;
    return ok;
}

}  // namespace Photo
