#pragma once
// The window side of the frame: an SDL window (or an offscreen surface) with an
// OpenGL ES 3.0 context. Pumps SDL events into Input and Screen, renders the 3D
// scene, the UI and the developer overlay, paces the frame rate, takes screenshots.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/media/Texture.h"

namespace platform {

class Renderer;

struct PresenterOptions {
    int width = 540, height = 960;   // window size in screen units (pixels on non-high-DPI)
    bool offscreen = false;          // no visible window: render into a framebuffer only
    std::string title = "Squad Merge";
    bool vsync = true;
    // Samples for the 3D pass; 0 for none; -1: the renderer's choice (4 on a GPU, where it is
    // nearly free; none on a software renderer, where 4 samples cost more than the rest of a frame).
    int msaa = -1;
    bool overlay = true;             // the ImGui developer overlay is available (toggle: F1 or `)
    bool audio = true;               // open the audio device (silent when there is none)

    // For tools and benchmarks that only make pictures: no window, no overlay, no sound, no vsync.
    static PresenterOptions OffscreenPictures(int width, int height) {
        PresenterOptions o;
        o.width = width;
        o.height = height;
        o.offscreen = true;
        o.vsync = false;
        o.overlay = false;
        o.audio = false;
        return o;
    }
};

class MediaPresenter : public IPresenter {
public:
    // Null (and a one-line reason in `error`) when SDL, the window or GL cannot be had.
    static std::unique_ptr<MediaPresenter> Create(const PresenterOptions& options, std::string& error);
    ~MediaPresenter() override;

    void PollEvents() override;
    void Render(Scene& scene) override;
    bool QuitRequested() const override { return quit_; }
    void Pace(int targetFrameRate) override;

    // The last rendered frame (top row first). Valid after a Render.
    ImageData ReadPixels();
    bool SaveScreenshot(const std::string& path);
    Renderer& renderer() { return *renderer_; }
    int drawCalls() const;
    // Samples of the 3D pass in use (0: none).
    int samples() const;
    // Whether GL runs on the CPU (llvmpipe and kin).
    bool softwareRenderer() const;
    bool overlayVisible() const { return overlayVisible_; }
    void SetOverlayVisible(bool v);
    int width() const { return pixelW_; }
    int height() const { return pixelH_; }
    // Offscreen only: changes the framebuffer size (and Screen).
    void Resize(int width, int height);

private:
    MediaPresenter() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Renderer> renderer_;
    PresenterOptions options_;
    int pixelW_ = 0, pixelH_ = 0;
    bool quit_ = false;
    bool overlayVisible_ = false;
    bool fingerActive_ = false;
    int64_t finger_ = 0;
    double lastPace_ = 0;
};

}  // namespace platform
