#pragma once
// Live GL objects made by the engine (made minus released) in the current context: a leak
// of GPU resources shows as a count that keeps rising from one scene or battle to the next.
#include <string>

namespace platform {

struct GlObjectCounts {
    int textures = 0;
    int buffers = 0;
    int vertexArrays = 0;
    int framebuffers = 0;
    int renderbuffers = 0;
    int programs = 0;

    int total() const { return textures + buffers + vertexArrays + framebuffers + renderbuffers + programs; }
    // "textures 12 buffers 30 ..." for logs and tool summaries.
    std::string Describe() const;
};

namespace gl_count {
GlObjectCounts Live();
// Called next to every glGen* / glDelete* of the engine (n objects made or released).
void Made(int GlObjectCounts::*kind, int n = 1);
void Released(int GlObjectCounts::*kind, int n = 1);
// A new context starts from nothing.
void Reset();
}  // namespace gl_count

}  // namespace platform
