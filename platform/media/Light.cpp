/*
 * Looks the light up in the current scene on each call; no scene gives null.
 */
#include "platform/media/Light.h"

#include "platform/core/Scene.h"

namespace platform {

Light* Light::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    for (Light* l : s->FindObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

}  // namespace platform
