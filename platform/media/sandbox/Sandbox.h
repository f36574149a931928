#pragma once
// The sandbox scene: a living example of the media layer (board of tiles, lit
// primitives with blob shadows and an outline, a particle effect, 3D text, and
// a UI panel with a button, texts, a slider and filled images).
#include "platform/core/Scene.h"

namespace platform {

struct SandboxOptions {
    int extraModels = 0;     // more lit primitives around the board (benchmarks)
    int particles = 0;       // > 0: a steady emitter holding about this many particles
    int extraUiElements = 0; // more images and texts in a grid (benchmarks)
};

void BuildSandboxScene(Scene& scene, const SandboxOptions& options = {});

}  // namespace platform
