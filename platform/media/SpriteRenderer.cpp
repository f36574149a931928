#include "platform/media/SpriteRenderer.h"

#include "platform/media/Camera.h"

namespace platform {

glm::vec2 SpriteRenderer::WorldSize() const {
    glm::vec2 base = size;
    if (base == glm::vec2(0.f) && sprite) base = sprite->size() / sprite->pixelsPerUnit;
    if (base == glm::vec2(0.f)) base = glm::vec2(1.f);
    glm::vec3 s = transform().lossyScale();
    return base * glm::vec2(s.x, flat ? s.z : s.y);
}

void Billboard::LateUpdate() {
    if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
}

}  // namespace platform
