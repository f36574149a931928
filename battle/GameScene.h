#pragma once
// The game's scene builder: creates the scene's objects and managers in a fixed
// order (camera, light, board and cell marking, map decorations, unit container,
// GameManager, the effect pool) and wires the references between them.
// Later parts add their managers at the end.
namespace platform { class Scene; }

void BuildGameScene(platform::Scene& scene);
