#pragma once
// The service managers of the game scene, added by the scene builder after the battle
// pieces: ServicesManager, AdsManager and NotificationManager (with the reminder texts), each
// on an object of its own.
namespace platform {
class Scene;
}

void AddServicePieces(platform::Scene& scene);
