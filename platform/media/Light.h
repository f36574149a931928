#pragma once
// A directional light (its direction is the object's forward) and the ambient light.
#include "platform/core/Component.h"
#include <glm/glm.hpp>

#include "platform/media/Color.h"

namespace platform {

class Light : public Component {
public:
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 0.75f;
    static Light* main();  // the first enabled light; null when none
};

struct RenderSettings {
    static inline Color ambientLight{0.36f, 0.38f, 0.46f, 1.f};
    // Without a Light component the scene is lit from the upper left.
    static inline glm::vec3 defaultLightDirection{0.45f, -0.8f, 0.4f};
};

}  // namespace platform
