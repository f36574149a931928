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
    int textureUploads = 0;  // whole textures
    int regionUploads = 0;   // edited areas of textures already uploaded
    int parts = 1;           // the parts the frame was handed to the driver in (SetTrianglesPerSubmit)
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
    // Draws one camera into the w x h area at (x, y) (from the top-left) of the target, without
    // reading it back: many small pictures share one target and one read-back.
    bool DrawCameraInto(Camera& camera, RenderTexture& target, int x, int y, int w, int h);
    // Reads the target back into its image; `spreadIntoClear` bleeds colour into transparent
    // pixels (pictures with a clear background that are filtered later).
    void ReadBack(RenderTexture& target, bool spreadIntoClear);
    const RenderStats& stats() const { return stats_; }
    RenderStats& mutableStats() { return stats_; }
    // The frame with the most triangles since the last call (the memory report's busiest frame).
    RenderStats TakeBusiestFrame();

    // A software renderer keeps the binned triangles of all the work it has been handed and not
    // yet drawn: with a limit, the frame goes to it in parts of about this many triangles, at
    // most two parts at a time (0: the whole frame at once).
    void SetTrianglesPerSubmit(int triangles);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    RenderStats busiest_;
};

}  // namespace platform
