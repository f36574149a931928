/*
 * Computes a vertical field of view from the aspect ratio and writes it to the camera.
 */
#include "battle/hud/FixWidthCamera.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/media/Camera.h"

using namespace platform;

float FixWidthCamera::FieldOfViewFor(float aspect) {
    if (!(aspect > 0.f) || !std::isfinite(aspect)) return VERTICAL_FOV;  // no screen size yet
    if (aspect > STANDARD_ASPECT) return VERTICAL_FOV;
    // At aspect 0.45, tan(16°) / 0.45 is about 0.637, which gives about 65 degrees.
    return glm::degrees(2.f * std::atan(std::tan(glm::radians(HORIZONTAL_FOV * 0.5f)) / aspect));
}

void FixWidthCamera::Fix(Camera& camera) { camera.fieldOfView = FieldOfViewFor(camera.aspect()); }

void FixWidthCamera::Fix() {
    if (Camera* cam = Camera::main()) Fix(*cam);
}
