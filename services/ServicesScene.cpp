/*
 * Creates the service objects in a fixed order and fills in the reminder title and text
 * afterwards, through the pointer that AddComponent returns, since these are plain public fields.
 */
#include "services/ServicesScene.h"

#include "platform/core/Scene.h"
#include "services/AdsManager.h"
#include "services/NotificationManager.h"
#include "services/ServicesManager.h"

void AddServicePieces(platform::Scene& scene) {
    scene.Create("ServicesManager")->AddComponent<ServicesManager>();
    scene.Create("AdsManager")->AddComponent<AdsManager>();
    auto* reminders = scene.Create("NotificationManager")->AddComponent<NotificationManager>();
    reminders->title = "Your squad is waiting!";
    reminders->text = "Fresh enemies have camped on the board. Merge your heroes and drive them off.";
}
