#pragma once
// Whether the screen-space UI hides the whole frame: some image shows a sprite without a
// transparent pixel, at full opacity, unclipped, over every pixel (the campaign map over the
// board, a full-screen panel). The canvases draw over the 3D cameras, so the renderer leaves
// the cameras out then: nothing they draw would show. Needs no GL.
namespace platform {

class Scene;

// `pixelW` x `pixelH`: the frame the canvases draw on. Walks the UI in draw order with the
// renderer's rules (active objects, canvas-group alpha, pressed offsets, masks).
bool UiHidesFrame(Scene& scene, int pixelW, int pixelH);

}  // namespace platform
