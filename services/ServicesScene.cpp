#include "services/ServicesScene.h"

#include "platform/core/Scene.h"
#include "services/AdsManager.h"
#include "services/ServicesManager.h"

void AddServicePieces(platform::Scene& scene) {
    scene.Create("ServicesManager")->AddComponent<ServicesManager>();
    scene.Create("AdsManager")->AddComponent<AdsManager>();
}
