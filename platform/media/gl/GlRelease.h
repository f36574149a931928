#pragma once
// GL objects owned by textures, meshes and render textures are released through
// these, which do nothing once the GL context is gone (or was never made).
#include <cstdint>

namespace platform::gl_release {
void Texture(uint32_t handle);
void Buffer(uint32_t handle);
void VertexArray(uint32_t handle);
void Framebuffer(uint32_t handle);
void Renderbuffer(uint32_t handle);
// The renderer turns releasing on while its context lives.
void SetContextAlive(bool alive);
// Bumped for every new context: handles of an older generation are stale.
uint64_t Generation();
}  // namespace platform::gl_release
