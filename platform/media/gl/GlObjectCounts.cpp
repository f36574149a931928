/*
 * Keeps one process-wide tally of GL objects by kind. Made and Released take a pointer to the
 * member they change, so a single pair of functions serves textures, buffers and the other kinds
 * alike.
 */
#include "platform/media/gl/GlObjectCounts.h"

namespace platform {

namespace {
GlObjectCounts g_live;
}

std::string GlObjectCounts::Describe() const {
    return "textures " + std::to_string(textures) + " buffers " + std::to_string(buffers) + " vertex-arrays " +
           std::to_string(vertexArrays) + " framebuffers " + std::to_string(framebuffers) + " renderbuffers " +
           std::to_string(renderbuffers) + " programs " + std::to_string(programs);
}

namespace gl_count {
GlObjectCounts Live() { return g_live; }
void Made(int GlObjectCounts::*kind, int n) { g_live.*kind += n; }
void Released(int GlObjectCounts::*kind, int n) { g_live.*kind -= n; }
void Reset() { g_live = GlObjectCounts{}; }
}  // namespace gl_count

}  // namespace platform
