#pragma once
// The service managers of the game scene, added by the scene builder after the battle
// pieces: ServicesManager and AdsManager, each on an object of its own.
namespace platform {
class Scene;
}

void AddServicePieces(platform::Scene& scene);
