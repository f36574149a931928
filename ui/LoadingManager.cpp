/*
 * Hides the loading overlay on Awake, if one is set.
 */
#include "ui/LoadingManager.h"

#include "platform/core/GameObject.h"

void LoadingManager::Awake() {
    if (popup) popup->SetActive(false);
}
