#pragma once
// The OpenGL ES 3.0 renderer: cameras (opaque meshes instanced by mesh, outlines,
// then sprites, text and particles sorted back to front), then the canvases (one
// vertex batch, split only where the texture or the clip rect changes).
#include <memory>
#include <string>

#include "platform/core/Scene.h"

namespace platform {

class Camera;
class RenderTexture;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshRenderers = 0;
    int particles = 0;
    int uiQuads = 0;
    int textureUploads = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    // The renderer of the running presenter; null headless.
    static Renderer* Current();

    // Needs a current GL context. False with a reason when shaders do not build.
    bool Init(std::string& error);
    // Draws the scene into the framebuffer `fbo` of w x h pixels: cameras, then UI.
    void RenderFrame(Scene& scene, uint32_t fbo, int w, int h);
    // Draws one camera into its texture and reads the picture back.
    bool RenderCamera(Camera& camera, RenderTexture& target);
    const RenderStats& stats() const { return stats_; }
    RenderStats& mutableStats() { return stats_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace platform
