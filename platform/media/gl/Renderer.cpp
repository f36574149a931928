/*
 * Draws a scene with OpenGL ES 3: cameras that own a target texture first, then the cameras of the
 * frame by depth, then the canvases on top. Meshes are gathered into instance lists and drawn by
 * DrawInstances, while sprites, text, particles and UI become triangles in one shared Batch that
 * FlushBatch uploads and draws run by run. Textures and meshes reach the GPU when first drawn and
 * carry the generation of their context, so a handle from an earlier context is replaced. Init has
 * to succeed, with the context current, before drawing starts.
 */
#include "platform/media/gl/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/gl/GlObjectCounts.h"
#include "platform/media/gl/GlRelease.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/FrameCover.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Mask.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"

namespace platform {

// ---- releasing GL objects -----------------------------------------------------------------------
namespace {
// While false, the release functions below return without calling GL, as deleting a handle needs a
// current context.
bool g_contextAlive = false;

// Drawn this frame: active, enabled and not marked for destruction.
bool Live(const Component* c) { return c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed(); }

// Goes from 0 to 1 with the first context. Bind and EnsureMesh compare it with the number stored
// in a texture or mesh.
uint64_t g_generation = 0;
// Not owned: Init sets it and the destructor of the same renderer clears it.
Renderer* g_renderer = nullptr;
}  // namespace

namespace gl_release {
// A call with true counts as a new context even when one is alive already, so textures and meshes
// uploaded before it are uploaded again on their next draw. A call with false zeroes the object
// counts, because the objects go with their context and are not released one by one.
void SetContextAlive(bool alive) {
    g_contextAlive = alive;
    if (alive) ++g_generation;
    else gl_count::Reset();
}
uint64_t Generation() { return g_generation; }
// Pass a real handle of the current generation. GL ignores 0, yet the count would still drop by
// one, and a number from an earlier context may name a different texture in this one. The same
// holds for the four functions below.
void Texture(uint32_t h) {
    if (!g_contextAlive) return;
    glDeleteTextures(1, &h);
    gl_count::Released(&GlObjectCounts::textures);
}
void Buffer(uint32_t h) {
    if (!g_contextAlive) return;
    glDeleteBuffers(1, &h);
    gl_count::Released(&GlObjectCounts::buffers);
}
void VertexArray(uint32_t h) {
    if (!g_contextAlive) return;
    glDeleteVertexArrays(1, &h);
    gl_count::Released(&GlObjectCounts::vertexArrays);
}
void Framebuffer(uint32_t h) {
    if (!g_contextAlive) return;
    glDeleteFramebuffers(1, &h);
    gl_count::Released(&GlObjectCounts::framebuffers);
}
void Renderbuffer(uint32_t h) {
    if (!g_contextAlive) return;
    glDeleteRenderbuffers(1, &h);
    gl_count::Released(&GlObjectCounts::renderbuffers);
}
}  // namespace gl_release

namespace {

// Locations 0 to 2 come from the mesh; 3 to 8 advance once per instance and must match the loop in
// EnsureMesh. uInflate is added after the model matrix, so it is a distance in world units that
// the object's scale does not change.
const char* kMeshVS = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
layout(location=3) in vec4 aM0;
layout(location=4) in vec4 aM1;
layout(location=5) in vec4 aM2;
layout(location=6) in vec4 aM3;
layout(location=7) in vec4 aColor;
layout(location=8) in vec4 aEmission;
uniform mat4 uViewProj;
uniform float uInflate;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec3 vWorld;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    // Outline hulls grow away from the mesh centre, so boxes get no gaps at their corners.
    if (uInflate > 0.0) {
        vec3 away = mat3(m) * aPos;
        w.xyz += (dot(away, away) > 1e-8 ? normalize(away) : n) * uInflate;
    }
    vNormal = n;
    vColor = aColor;
    vEmission = aEmission;
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

// uLightDir is the way the light travels, hence the minus signs. The wrap term is 1 on a face
// turned to the light (0.8 + 0.2), 0.1 on one edge-on to it (0 + 0.2 * 0.5) and 0 on one turned
// away. With uLit at 0 the colour stays flat. Emission is added in both cases, with its alpha as
// the strength.
const char* kMeshFS = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec3 vWorld;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uLit;
out vec4 oColor;
void main() {
    vec3 base = vColor.rgb;
    vec3 c = base;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -uLightDir), 0.0);
        // Soft wrap so the unlit side is not flat black: a toy-like look.
        float wrap = d * 0.8 + 0.2 * max(dot(n, -uLightDir) * 0.5 + 0.5, 0.0);
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 h = normalize(v - uLightDir);
        float spec = pow(max(dot(n, h), 0.0), 24.0) * 0.12 * d;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
        c = base * (uAmbient + uLightColor * wrap) + vec3(spec + rim);
    }
    c += vEmission.rgb * vEmission.a;
    oColor = vec4(c, vColor.a);
}
)";

// Positions arrive in world units or canvas units; uMvp is then the camera's view-projection or
// the canvas's orthographic matrix.
const char* kSpriteVS = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// The vertex colour scales the texel, alpha included. For a premultiplied texture the vertex
// colour therefore has to be premultiplied too, as DrawImage does.
const char* kSpriteFS = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
}
)";

// Returns 0 with the reason in err when compilation fails, and the shader object is deleted by
// then. On success err is left alone and the caller owns the shader.
GLuint Compile(GLenum type, const char* src, std::string& err) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        err = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns a program the caller owns, or 0 with err filled. Each failing step deletes what the
// earlier ones made, so a failed call leaves no GL objects behind.
GLuint Link(const char* vs, const char* fs, std::string& err) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, err);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, err);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    gl_count::Made(&GlObjectCounts::programs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader just marks it: GL frees it together with the program, so the
    // program can still be linked and used.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        err = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        // The program was counted as soon as it was made, so the failed one has to be taken off
        // again.
        gl_count::Released(&GlObjectCounts::programs);
        return 0;
    }
    return p;
}

// Uploaded as raw bytes, so its layout is a contract with EnsureMesh: six vec4 in a row (four
// matrix columns, colour, emission), 96 bytes with no gaps. A new or moved field needs the
// attribute loop and kMeshVS changed with it.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

// Uploaded as raw bytes as well; Init describes its fields to GL by offsetof, at locations 0, 1
// and 2 of kSpriteVS.
struct SpriteVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

// A stretch of the batch's vertices that shares its GL state and goes out in one draw call. first
// and count are in vertices, so count is a multiple of three. The texture is not owned and has to
// live until FlushBatch.
struct DrawRun {
    Texture* texture;
    int first, count;
    bool scissor;
    Rect clip;  // pixels
    BlendMode blend;
    bool overlay = false;  // drawn without the depth test (over the world's meshes)
};

// Vertices of quads and triangles, split into runs by texture, clip and blend.
struct Batch {
    std::vector<SpriteVertex> verts;
    std::vector<DrawRun> runs;
    // Call this before Tri or Quad, which add to the last run. The open run goes on when its state
    // is the same, and clip is compared only while scissor is on. Just the last run is looked at,
    // which keeps the drawing order: quads with textures A, A, B, A give three runs, not two.
    void Begin(Texture* t, bool scissor, const Rect& clip, BlendMode blend, bool overlay = false) {
        if (!runs.empty()) {
            DrawRun& r = runs.back();
            if (r.texture == t && r.scissor == scissor && (!scissor || r.clip == clip) && r.blend == blend &&
                r.overlay == overlay)
                return;
            // Nothing was added since the last Begin, so its run is overwritten instead of being
            // left behind empty.
            if (r.count == 0) {
                r = {t, static_cast<int>(verts.size()), 0, scissor, clip, blend, overlay};
                return;
            }
        }
        runs.push_back({t, static_cast<int>(verts.size()), 0, scissor, clip, blend, overlay});
    }
    void Tri(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
        verts.push_back(a);
        verts.push_back(b);
        verts.push_back(c);
        runs.back().count += 3;
    }
    // Corners: p0 lower-left, p1 lower-right, p2 upper-right, p3 upper-left.
    void Quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec4 uv, glm::vec4 c) {
        // uv holds left, top, right, bottom. Image rows start at the top while y goes up here, so
        // the lower corners take uv.w: with uv {0, 0, 1, 1} the lower-left corner samples (0, 1),
        // in the last row of the image.
        SpriteVertex a{p0, {uv.x, uv.w}, c}, b{p1, {uv.z, uv.w}, c}, d{p2, {uv.z, uv.y}, c}, e{p3, {uv.x, uv.y}, c};
        Tri(a, b, d);
        Tri(a, d, e);
    }
    void Rect2D(const Rect& r, glm::vec4 uv, glm::vec4 c) {
        Quad({r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}, uv, c);
    }
    // Clearing a vector keeps its capacity, so the next batch of a similar size needs no new
    // memory.
    void Clear() {
        verts.clear();
        runs.clear();
    }
};

}  // namespace

// The GL programs and buffers of the renderer, and the working lists that DrawCamera and
// DrawCanvases refill for each camera and canvas.
struct Renderer::Impl {
    // Instances of opaque meshes by mesh and look, outline hulls, transparent meshes: kept from
    // frame to frame so a steady scene allocates nothing.
    struct Key {
        // The mesh actually drawn, after the choice of detail in DrawCamera, so a near and a far
        // copy of one model may fall into different lists.
        Mesh* mesh;
        bool lit;
        bool outline;
        bool operator<(const Key& o) const { return std::tie(mesh, lit, outline) < std::tie(o.mesh, o.lit, o.outline); }
    };
    struct Trans {
        float dist;
        MeshRenderer* r;
    };
    std::map<Key, std::vector<Instance>> opaque;
    // The Outline is part of the key because its width is a uniform, which holds for a whole draw.
    // The colour travels with the instance.
    std::map<std::pair<Mesh*, const Outline*>, std::vector<Instance>> hulls;
    std::vector<Trans> transparent;
    // Rebuilt for each camera. When two outlines cover one renderer, the one listed last wins.
    std::unordered_map<const MeshRenderer*, const Outline*> outlined;

    GLuint meshProg = 0, spriteProg = 0;
    // Remembers a failed link, so it is not tried and logged again on every frame.
    bool meshFailed = false;
    // -1 is the location that glUniform calls ignore without an error.
    GLint uViewProj = -1, uInflate = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uLit = -1, uCameraPos = -1;
    GLint uMvp = -1, uTex = -1;
    GLuint instanceVbo = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    Batch batch;
    // DrawImage adds to it and FlushBatch paints and empties it before the runs are drawn.
    std::vector<SpritePtr> unpainted;  // sprites in the batch whose art is not painted yet
    std::vector<Instance> instances;
    // Points at stats_ of the owning Renderer, set in its constructor.
    RenderStats* stats = nullptr;
    // Handing the frame over in parts (SetTrianglesPerSubmit).
    int trianglesPerSubmit = 0;
    int trianglesSinceSubmit = 0;
    GLsync lastPart = nullptr;  // the end of the part handed over last

    // Call it after each draw call. A draw is not split, so a part may exceed the limit: with a
    // limit of 1000 and draws of 600, 600 and 300 triangles, the part is handed over after the
    // second draw, at 1200, and the third starts the next part at 300. A limit of 0 keeps the
    // frame in one piece.
    void Drawn(int triangles) {
        stats->drawCalls++;
        stats->triangles += triangles;
        trianglesSinceSubmit += triangles;
        if (trianglesPerSubmit > 0 && trianglesSinceSubmit >= trianglesPerSubmit) SubmitPart();
    }
    // The part before the last one is drawn first, so the driver holds at most two parts; the
    // wait is short, as that part had the whole binning of this one to be drawn in.
    void SubmitPart() {
        // Has to come before the new fence, as lastPart holds a single one and the old fence would
        // be lost undeleted.
        WaitForLastPart();
        lastPart = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Sends the commands on their way now; without it the driver could go on collecting them
        // and the split would achieve nothing.
        glFlush();
        trianglesSinceSubmit = 0;
        stats->parts++;
    }
    void WaitForLastPart() {
        if (!lastPart) return;
        // The timeout is in nanoseconds, so this waits two seconds at the longest. The result is
        // not looked at: after a timeout drawing goes on.
        glClientWaitSync(lastPart, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);
        glDeleteSync(lastPart);
        lastPart = nullptr;
    }

    // Binds a texture to the active unit and first sends whatever changed since its last upload.
    // Null stands for the white sprite's texture, so a plain coloured quad needs no shader of its
    // own. An uploadedVersion of 0 means that this context has no content for it yet.
    void Bind(Texture* t) {
        if (!t) t = SpriteFactory::White()->texture.get();
        // The old handle is dropped, not deleted: its context is gone, and the same number may
        // belong to another texture here.
        if (t->glContext != g_generation) {
            t->glHandle = 0;
            t->uploadedVersion = 0;
        }
        if (!t->glHandle) {
            t->glContext = g_generation;
            glGenTextures(1, &t->glHandle);
            gl_count::Made(&GlObjectCounts::textures);
            glBindTexture(GL_TEXTURE_2D, t->glHandle);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // The filter has to be set, as GL's default for shrinking expects mipmaps, which are
            // not made here, and the texture would count as incomplete. It is read when the handle
            // is made, so changing linearFilter later does not reach an existing handle.
            GLint f = t->linearFilter ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        } else {
            glBindTexture(GL_TEXTURE_2D, t->glHandle);
        }
        if (t->uploadedVersion != t->version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            auto upload = [t](const Texture::Region& r) {
                // An empty region is normal for a texture into which nothing has been drawn so
                // far.
                if (r.w <= 0 || r.h <= 0) return;
                // Rows in memory are as wide as the whole texture, though only r.w pixels of each
                // are sent. The setting belongs to the context and would skew later uploads, so it
                // goes back to 0 afterwards.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, t->width());
                // The first pixel of the region: in a texture 256 wide, x = 16 and y = 2 start at
                // byte (2 * 256 + 16) * 4 = 2112.
                const uint8_t* first = t->pixels().rgba.data() + (static_cast<size_t>(r.y) * t->width() + r.x) * 4;
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, first);
                glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            };
            // Tested first because the cases below read pixels(), which this texture does not
            // have. Targets drawn into by a camera get their storage here too.
            if (!t->hasPixels()) {
                // Its copy went after an upload to an earlier context: only storage (clear).
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                stats->textureUploads++;
            } else if (t->uploadedVersion == 0 && !t->wholeContent()) {
                // New storage for a texture drawn into by areas: only what was drawn goes up.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                upload(t->contentRegion());
                stats->textureUploads++;
            } else if (t->uploadedVersion == 0 || t->wholeDirty()) {
                // New storage has to be made with glTexImage2D, since glTexSubImage2D can only
                // write into storage that exists.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             t->pixels().rgba.data());
                stats->textureUploads++;
            } else {
                // Only the edited rows and columns: the rest of the texture is already there.
                for (const Texture::Region& r : t->dirtyRegions()) upload(r);
                stats->regionUploads++;
            }
            t->MarkUploaded();
        }
    }

    // Uploads the mesh once per context and records its attributes in a vertex array. The test
    // looks at the handle and the generation, not at the vertices, so a change to the vertices
    // alone is not noticed here.
    void EnsureMesh(Mesh& m) {
        if (m.glVao && m.glContext == g_generation) return;
        m.glContext = g_generation;
        glGenVertexArrays(1, &m.glVao);
        glGenBuffers(1, &m.glVbo);
        glGenBuffers(1, &m.glIbo);
        gl_count::Made(&GlObjectCounts::vertexArrays);
        gl_count::Made(&GlObjectCounts::buffers, 2);
        glBindVertexArray(m.glVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.glVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)), m.vertices().data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // glVertexAttribPointer remembers the buffer bound at the time of the call. Attributes 0
        // to 2 thus read the mesh's own vertices and 3 to 8 the shared instance buffer, which
        // DrawInstances can refill without touching the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The byte offsets are 0, 16, 32 and 48 for the matrix columns, 64 for the colour and 80
        // for the emission.
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
            // Moves on once per instance instead of once per vertex, so the vertices of one copy
            // share its matrix and colours.
            glVertexAttribDivisor(3 + i, 1);
        }
        // The index buffer binding is stored in the vertex array, so it is bound while that array
        // is, and the array is unbound afterwards to keep later bindings out of it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.glIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(uint32_t)),
                     m.indices().data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // Draws the copies in the list with one call. The caller has made the mesh program current and
    // set its uniforms, blending and stencil state beforehand.
    void DrawInstances(Mesh& mesh, const std::vector<Instance>& list) {
        if (list.empty()) return;
        EnsureMesh(mesh);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Fresh storage for every draw (orphaning): rewriting the storage an earlier draw still
        // reads would make the driver wait for that draw to finish (a software renderer then
        // draws one batch at a time).
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(mesh.glVao);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size()), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
        glBindVertexArray(0);
        // Three indices make a triangle: 36 indices and 10 copies count as 36 / 3 * 10 = 120.
        Drawn(static_cast<int>(mesh.indices().size() / 3 * list.size()));
    }

    // Alpha has factors of its own so that a transparent target collects coverage properly: 0.5
    // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where scaling the source alpha by itself would
    // give 0.5. Additive leaves the target's alpha as it is, so a glow does not make the picture
    // more solid.
    void SetBlend(BlendMode b) {
        if (b == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (b == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else if (b == BlendMode::Premultiplied) glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Draws what the batch holds and empties it. Scissoring is off afterwards and the depth test
    // is as it was found, while the blend mode stays that of the last run drawn.
    void FlushBatch(const glm::mat4& mvp, int fbH) {
        // Comes before the loop, where Bind uploads the textures, so that the new art is already
        // in them. It also precedes the early return, so no sprite is carried over to another
        // batch.
        SpriteAtlas::RealiseAll(unpainted);
        unpainted.clear();
        if (batch.verts.empty()) return;
        glUseProgram(spriteProg);
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniform1i(uTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        // Fresh storage each time, as for instances: no wait for the draws that read the last batch.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.verts.size() * sizeof(SpriteVertex)),
                     batch.verts.data(), GL_STREAM_DRAW);
        // The caller decides whether depth counts. World sprites arrive with the test on, and
        // overlay runs turn it off for themselves; the UI arrives with it off, and then the
        // overlay flag changes nothing.
        const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        for (const DrawRun& r : batch.runs) {
            if (r.count == 0) continue;
            if (depthTest) {
                if (r.overlay) glDisable(GL_DEPTH_TEST);
                else glEnable(GL_DEPTH_TEST);
            }
            if (r.scissor) {
                glEnable(GL_SCISSOR_TEST);
                // Rounds the clip outwards to whole pixels: a clip from 10.4 to 20.2 starts at 10
                // and is 21 - 10 = 11 wide, so partly covered pixels at the border still show.
                int x = static_cast<int>(std::floor(r.clip.x)), y = static_cast<int>(std::floor(r.clip.y));
                int x1 = static_cast<int>(std::ceil(r.clip.xMax())), y1 = static_cast<int>(std::ceil(r.clip.yMax()));
                // glScissor rejects negative sizes and would keep the box of an earlier run; a
                // size of 0 hides the run as intended.
                glScissor(x, y, std::max(0, x1 - x), std::max(0, y1 - y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // Opaque is drawn as Transparent here, or the see-through parts of a sprite's art
            // would show as a solid box.
            SetBlend(r.blend == BlendMode::Opaque ? BlendMode::Transparent : r.blend);
            Bind(r.texture);
            glDrawArrays(GL_TRIANGLES, r.first, r.count);
            Drawn(r.count / 3);
        }
        glDisable(GL_SCISSOR_TEST);
        if (depthTest) glEnable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        batch.Clear();
        (void)fbH;
    }

    // The mesh program is linked on the first 3D draw: a frame the UI hides whole (the start
    // under the campaign map) needs none. False, with one error line, when it cannot be had.
    bool UseMeshProgram() {
        if (!meshProg && !meshFailed) {
            std::string error;
            meshProg = Link(kMeshVS, kMeshFS, error);
            if (!meshProg) {
                meshFailed = true;
                Log::Error("3D drawing is off: " + error);
                return false;
            }
            uViewProj = glGetUniformLocation(meshProg, "uViewProj");
            uInflate = glGetUniformLocation(meshProg, "uInflate");
            uLightDir = glGetUniformLocation(meshProg, "uLightDir");
            uLightColor = glGetUniformLocation(meshProg, "uLightColor");
            uAmbient = glGetUniformLocation(meshProg, "uAmbient");
            uLit = glGetUniformLocation(meshProg, "uLit");
            uCameraPos = glGetUniformLocation(meshProg, "uCameraPos");
        }
        // After a failed link, later calls end here without another log line.
        if (!meshProg) return false;
        glUseProgram(meshProg);
        return true;
    }

    // w and h are the size of the viewport in pixels. clearAlpha is the alpha the background gets:
    // 1 for the frame itself, the background colour's own alpha for a render texture.
    void DrawCamera(Scene& scene, Camera& cam, int w, int h, float clearAlpha = 1.f);
    void DrawWorldSprites(Scene& scene, Camera& cam, const glm::mat4& viewProj);
    void DrawCanvases(Scene& scene, int w, int h);
    // alpha, offset and clip are what the parents pass down. offset and clip are in canvas units,
    // and scale is the number of pixels per canvas unit.
    void DrawUiNode(GameObject* o, float alpha, glm::vec2 offset, bool clipped, Rect clip, float scale);
    // r is in canvas units but clip is in pixels already, as glScissor needs it.
    void DrawImage(Image& img, const Rect& r, Color c, bool clipped, const Rect& clip, float scale);
};

// Calls no GL, so a Renderer can be made before there is a context. impl_ points into this object,
// so the Renderer must stay at its address.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) { impl_->stats = &stats_; }

Renderer::~Renderer() {
    // The comparison keeps an older renderer from clearing the entry of a newer one whose Init ran
    // later.
    if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::Current() { return g_renderer; }

// Needs a current context. On failure it returns false with the reason in error, and the renderer
// does not become the current one. The mesh program is not part of it; UseMeshProgram links that
// when a camera first draws.
bool Renderer::Init(std::string& error) {
    Impl& m = *impl_;
    m.spriteProg = Link(kSpriteVS, kSpriteFS, error);
    if (!m.spriteProg) return false;
    m.uMvp = glGetUniformLocation(m.spriteProg, "uMvp");
    m.uTex = glGetUniformLocation(m.spriteProg, "uTex");
    glGenBuffers(1, &m.instanceVbo);
    glGenVertexArrays(1, &m.spriteVao);
    glGenBuffers(1, &m.spriteVbo);
    gl_count::Made(&GlObjectCounts::buffers, 2);
    gl_count::Made(&GlObjectCounts::vertexArrays);
    // The layout is recorded once. Refilling spriteVbo with glBufferData keeps the buffer's name,
    // so the pointers set here stay valid for each batch.
    glBindVertexArray(m.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    // Starts a new generation but leaves the counts alone, so the objects counted above stay
    // counted.
    gl_release::SetContextAlive(true);
    g_renderer = this;
    return true;
}

// Hands over the frame with the most triangles since the last call and starts again from zeros.
RenderStats Renderer::TakeBusiestFrame() { return std::exchange(busiest_, RenderStats{}); }

// 0 or less turns the splitting off; see Drawn.
void Renderer::SetTrianglesPerSubmit(int triangles) { impl_->trianglesPerSubmit = triangles; }

// Draws one whole frame into fbo, w by h pixels. The statistics start at zero here, so they cover
// the render textures drawn below as well as the cameras and the canvases.
void Renderer::RenderFrame(Scene& scene, uint32_t fbo, int w, int h) {
    stats_ = RenderStats{};
    impl_->trianglesSinceSubmit = 0;
    // Render textures come first, so a UI image that shows one has this frame's picture and not
    // the last one's. Cameras without autoRender are left to explicit calls of RenderCamera or
    // DrawCameraInto.
    for (Camera* c : scene.Listed<Camera>())
        if (Live(c) && c->targetTexture && c->autoRender) RenderCamera(*c, *c->targetTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Set after the loop above, because drawing into a render texture leaves that target's
    // viewport behind.
    glViewport(0, 0, w, h);
    std::vector<Camera*> cams;
    for (Camera* c : scene.Listed<Camera>())
        if (Live(c) && !c->targetTexture) cams.push_back(c);
    // A higher depth is drawn later and so lies on top. The sort is stable, so cameras of equal
    // depth keep the scene's order and do not swap from frame to frame.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Under a UI that hides the whole frame the cameras would draw nothing that shows (and the
    // driver would build their pipelines for nothing).
    if (!cams.empty() && UiHidesFrame(scene, w, h)) cams.clear();
    // Clearing is otherwise a camera's work. Without this, old pixels would stay wherever the UI
    // does not cover the frame.
    if (cams.empty()) {
        glClearColor(0.08f, 0.09f, 0.12f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* c : cams) impl_->DrawCamera(scene, *c, w, h);
    impl_->DrawCanvases(scene, w, h);
    // The frame's own end is waited for by the presenter.
    if (impl_->lastPart) {
        glDeleteSync(impl_->lastPart);
        impl_->lastPart = nullptr;
    }
    // Strictly greater, so the first of several equal frames is kept.
    if (stats_.triangles > busiest_.triangles) busiest_ = stats_;
}

// Draws the whole target and then copies it to the CPU when the target asks for that. Returns
// false, with nothing copied, when the framebuffer cannot be completed. A background that is not
// solid asks ReadBack to spread colour into the clear pixels.
bool Renderer::RenderCamera(Camera& camera, RenderTexture& rt) {
    if (!DrawCameraInto(camera, rt, 0, 0, rt.width(), rt.height())) return false;
    ReadBack(rt, camera.backgroundColor.a < 1.f);  // nothing for a target sampled where drawn
    return true;
}

// Draws the camera into one area of the target, so several pictures can share it like tiles of a
// sheet. x and y count from the top left, in pixels. The target's GL objects are made on the first
// call, at the size of the whole target and not of the area.
bool Renderer::DrawCameraInto(Camera& camera, RenderTexture& rt, int x, int y, int w, int h) {
    if (!rt.glFbo) {
        glGenFramebuffers(1, &rt.glFbo);
        glGenRenderbuffers(1, &rt.glDepth);
        gl_count::Made(&GlObjectCounts::framebuffers);
        gl_count::Made(&GlObjectCounts::renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.glDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rt.width(), rt.height());
        glBindFramebuffer(GL_FRAMEBUFFER, rt.glFbo);
        // A picture meant for the CPU goes into a renderbuffer, as nothing samples it on the GPU;
        // otherwise the texture itself is attached and no copy is needed.
        if (rt.readBack) {
            glGenRenderbuffers(1, &rt.glColor);
            gl_count::Made(&GlObjectCounts::renderbuffers);
            glBindRenderbuffer(GL_RENDERBUFFER, rt.glColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, rt.width(), rt.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rt.glColor);
        } else {
            // The texture UI images draw: made with storage only, then drawn into.
            Texture* colour = rt.texture().get();
            // Has to come before the attachment: Bind gives the texture its handle and storage,
            // without which the framebuffer would be incomplete.
            impl_->Bind(colour);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->glHandle, 0);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt.glDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    }
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.glFbo);
    // GL rows start at the bottom; the area is given from the top.
    const int glY = rt.height() - y - h;
    // With a target 100 high, y = 10 and h = 30, glY is 100 - 10 - 30 = 60. GL rows 60 to 89 are
    // rows 10 to 39 counted from the top.
    glViewport(x, glY, w, h);
    const bool tile = x != 0 || y != 0 || w != rt.width() || h != rt.height();
    if (tile) {
        // The clear stays inside the area.
        glEnable(GL_SCISSOR_TEST);
        // glClear heeds the scissor box but not the viewport, so without it the neighbouring tiles
        // would be wiped.
        glScissor(x, glY, w, h);
    }
    Scene* scene = camera.gameObject()->scene();
    impl_->DrawCamera(*scene, camera, w, h, camera.backgroundColor.a);
    glDisable(GL_SCISSOR_TEST);
    // Drawn before the next area starts: a software renderer would otherwise queue pass after
    // pass, each holding its own copy of the work (tens of MiB for a sheet of portraits).
    glFinish();
    impl_->WaitForLastPart();  // drawn already: only the fence goes
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    return true;
}

// Copies the target's pixels into its image, top row first, and into its texture when it has one.
// Does nothing for a target that was not drawn yet or that does not ask to be read back.
// glReadPixels waits for the GPU, so this costs time on each call.
void Renderer::ReadBack(RenderTexture& rt, bool spreadIntoClear) {
    if (!rt.glFbo || !rt.readBack) return;
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.glFbo);
    ImageData img(rt.width(), rt.height());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, rt.width(), rt.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL rows start at the bottom.
    const size_t rowBytes = static_cast<size_t>(rt.width()) * 4;
    // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1
    // and 3 change places while row 2 stays.
    for (int y = 0; y < rt.height() / 2; ++y) {
        std::swap_ranges(img.Row(y), img.Row(y) + rowBytes, img.Row(rt.height() - 1 - y));
    }
    if (spreadIntoClear) {
        // Spread colour into fully transparent pixels so filtering the picture (a model shown in
        // the UI) gives no dark fringe. In place: only pixels that show are read, and they are
        // never written.
        const ImageData& src = img;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                uint8_t* d = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                if (d[3]) continue;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= img.width || ny[k] >= img.height) continue;
                    const uint8_t* s = &src.rgba[(static_cast<size_t>(ny[k]) * img.width + nx[k]) * 4];
                    // The first neighbour that shows gives its colour, in the order left, right,
                    // above, below. The alpha stays 0, so the pixel remains invisible and does not
                    // pass the colour on: the spread is one pixel wide, however the loop runs.
                    if (s[3]) {
                        d[0] = s[0];
                        d[1] = s[1];
                        d[2] = s[2];
                        break;
                    }
                }
            }
    }
    rt.image_ = std::move(img);
    if (rt.hasTexture()) rt.texture()->EditPixels() = rt.image_;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

// ---- 3D ---------------------------------------------------------------------------------------

namespace {
// The mask has one bit per layer: layer 5 is tested against the value 32. Keeping the low five
// bits of the layer avoids a shift by 32 or more, which C++ leaves undefined.
bool Visible(const Component* c, uint32_t mask) {
    return Live(c) && (mask & (1u << (c->gameObject()->layer & 31)));
}
}  // namespace

namespace {
// The largest size on screen, in pixels, of a mesh drawn with `model` (its longest side, seen
// at the distance of its nearest possible point).
float OnScreenPixels(const Mesh& mesh, const glm::mat4& model, glm::vec3 camPos, float pixelsPerUnit) {
    // The longest matrix column is the largest scale along an axis, so the estimate errs towards
    // too big. Example: in a view 1080 high with a field of view of 90 degrees pixelsPerUnit is
    // 540, and extents of 1 at a centre distance of 11 give 2 * 1 * 540 / 10 = 108 pixels.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.bounds().center, 1.f));
    const glm::vec3 e = mesh.bounds().extents;
    const float radius = std::max({e.x, e.y, e.z}) * scale;
    const float distance = glm::length(centre - camPos) - radius;
    // The camera is within reach of the shape, where the division would give a negative or
    // undefined size.
    if (distance <= 0.f) return std::numeric_limits<float>::infinity();
    return 2.f * radius * pixelsPerUnit / distance;
}
}  // namespace

// Clears as the camera asks, then draws opaque meshes, outline hulls, transparent meshes and world
// sprites in that order, into the framebuffer and viewport the caller has bound. Depth test,
// stencil test, culling and blending are off again at the end, as the UI expects.
void Renderer::Impl::DrawCamera(Scene& scene, Camera& cam, int w, int h, float clearAlpha) {
    // A height of 0 is raised to 1 so the division holds.
    float aspect = cam.aspectOverride > 0 ? cam.aspectOverride : static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), aspect, cam.nearClipPlane, cam.farClipPlane);
    glm::mat4 viewProj = proj * cam.viewMatrix();
    glm::vec3 camPos = cam.transform().position();
    // Depth and stencil are cleared in each mode but Nothing, and colour only for SolidColor. A
    // camera with another mode therefore keeps the picture of the cameras before it and draws over
    // it.
    GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, clearAlpha);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        // glClear obeys the write masks, and drawing meshes can leave the stencil mask at 0.
        // Without opening both masks, old depth or stencil values would survive.
        glStencilMask(0xFF);
        glDepthMask(GL_TRUE);
        glClear(clear);
    }
    // Without the mesh program the camera stops after its clear, so its world sprites are left out
    // too.
    if (!UseMeshProgram()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque shapes are closed, so their back faces never show; a software renderer would still
    // set up and bin them (memory and time per triangle). The projection is left-handed: front
    // faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    // The default direction and plain white hold when the scene has no main light.
    glm::vec3 lightDir = glm::normalize(RenderSettings::defaultLightDirection);
    glm::vec3 lightColor(1.f);
    if (Light* l = Light::main()) {
        lightDir = glm::normalize(l->transform().forward());
        lightColor = glm::vec3(l->color) * l->intensity;
    }
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uLightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(uLightColor, 1, glm::value_ptr(lightColor));
    glm::vec3 amb(RenderSettings::ambientLight);
    glUniform3fv(uAmbient, 1, glm::value_ptr(amb));
    glUniform3fv(uCameraPos, 1, glm::value_ptr(camPos));
    glUniform1f(uInflate, 0.f);

    // Outlined renderers.
    outlined.clear();
    for (Outline* o : scene.Listed<Outline>())
        if (Live(o))
            for (MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>()) outlined[r] = o;

    // The batches of the last frame keep their storage; emptied ones are dropped after drawing.
    for (auto& [key, list] : opaque) list.clear();
    // Emptied but not erased, so the lists keep their memory. This has to happen for each camera,
    // or the second one would draw the first one's instances again.
    for (auto& [key, list] : hulls) list.clear();
    transparent.clear();
    // Pixels across per world unit at one unit of distance: a shape's size on screen.
    const float pixelsPerUnit = static_cast<float>(h) / (2.f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    for (MeshRenderer* r : scene.Listed<MeshRenderer>()) {
        if (!r->mesh || !Visible(r, cam.cullingMask)) continue;
        stats->meshRenderers++;
        const MaterialPtr& mat = r->sharedMaterial();
        Instance in{r->transform().localToWorldMatrix(), mat->color, mat->emission};
        Mesh* mesh = r->mesh.get();
        // The detail is chosen before the mesh becomes a key, so the copies in one list really
        // share a mesh. The outline hull uses the same choice and fits the body it surrounds.
        if (mesh->distant || mesh->middle)
            mesh = &mesh->ForPixels(OnScreenPixels(*mesh, in.model, camPos, pixelsPerUnit));
        if (mat->texture) in.color *= glm::vec4(1.f);  // textures on meshes are not sampled: colour only
        auto ol = outlined.find(r);
        bool isOutlined = ol != outlined.end();
        if (mat->transparent()) {
            transparent.push_back({glm::length(r->transform().position() - camPos), r});
        } else {
            // Ten boxes with the same mesh, the same lit flag and no outline end up in one list
            // and one draw call. Colour and emission may differ, as they belong to the instance.
            opaque[{mesh, mat->lit, isOutlined}].push_back(in);
        }
        if (isOutlined) {
            Instance hull = in;
            hull.color = ol->second->color;
            // The shader adds emission to unlit colours as well, which would tint the outline.
            hull.emission = glm::vec4(0.f);
            hulls[{mesh, ol->second}].push_back(hull);
        }
    }
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    for (auto& [key, list] : opaque) {
        glUniform1f(uLit, key.lit ? 1.f : 0.f);
        if (key.outline) {
            // Marks with 1 the pixels where an outlined mesh passes the depth test; the hulls
            // further down avoid these marks.
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glStencilMask(0xFF);
        } else {
            // Meshes without an outline must leave the marks of the others as they are.
            glStencilMask(0x00);
        }
        DrawInstances(*key.mesh, list);
    }
    // Outline hulls: enlarged copies drawn only where the model itself is not.
    if (!hulls.empty()) {
        // Passes where no mark was set, which cuts the model out of its enlarged hull and leaves a
        // rim. The opaque meshes are finished by now, so a hull does not run across another
        // outlined model either.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilMask(0x00);
        glUniform1f(uLit, 0.f);
        for (auto& [key, list] : hulls) {
            glUniform1f(uInflate, key.second->width);
            DrawInstances(*key.first, list);
        }
        // The transparent meshes use the same program and would be drawn swollen.
        glUniform1f(uInflate, 0.f);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    // Lists still empty belong to a mesh or look this camera did not draw. Dropping them keeps the
    // maps from growing with each mesh the scene has ever shown.
    std::erase_if(opaque, [](const auto& e) { return e.second.empty(); });
    std::erase_if(hulls, [](const auto& e) { return e.second.empty(); });
    // Transparent meshes, back to front.
    std::sort(transparent.begin(), transparent.end(), [](const Trans& a, const Trans& b) {
        // The render queue decides first and the distance only within one queue, so a low queue is
        // drawn early even when it is near the camera.
        if (a.r->sharedMaterial()->renderQueue != b.r->sharedMaterial()->renderQueue)
            return a.r->sharedMaterial()->renderQueue < b.r->sharedMaterial()->renderQueue;
        return a.dist > b.dist;
    });
    // Opaque meshes still hide what is behind them, but a transparent surface must not write
    // depth, or it would hide things behind it that are drawn later.
    glDepthMask(GL_FALSE);
    for (auto& t : transparent) {
        const MaterialPtr& mat = t.r->sharedMaterial();
        SetBlend(mat->blend);
        glUniform1f(uLit, mat->lit ? 1.f : 0.f);
        // One draw per mesh: collecting them by mesh, as for the opaque ones, would break the
        // sorted order that blending relies on.
        std::vector<Instance> one{{t.r->transform().localToWorldMatrix(), mat->color, mat->emission}};
        DrawInstances(*t.r->mesh, one);
    }
    DrawWorldSprites(scene, cam, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Sprites, texts and particle systems share one list, so they blend correctly among each other.
// The batch draws in the order of its vertices, so nothing is added to it until the list is
// sorted.
void Renderer::Impl::DrawWorldSprites(Scene& scene, Camera& cam, const glm::mat4& viewProj) {
    glm::vec3 camPos = cam.transform().position();
    glm::quat camRot = cam.transform().rotation();
    glm::vec3 right = camRot * glm::vec3(1, 0, 0), up = camRot * glm::vec3(0, 1, 0);
    // emit adds the item's quads to the batch and runs within this call, after the sort, so the
    // pointers it captured are still good.
    struct Item {
        float dist;
        int order;
        std::function<void()> emit;
    };
    std::vector<Item> items;
    for (SpriteRenderer* s : scene.Listed<SpriteRenderer>()) {
        if (!Visible(s, cam.cullingMask)) continue;
        glm::vec3 p = s->transform().position();
        items.push_back({glm::length(p - camPos), s->sortingOrder, [this, s, p, right, up] {
                             SpritePtr sp = s->sprite ? s->sprite : SpriteFactory::White();
                             glm::vec2 size = s->WorldSize();
                             glm::vec3 ax, ay;
                             if (s->billboard) {
                                 ax = right;
                                 ay = up;
                             } else if (s->flat) {
                                 // A flat sprite lies in its object's xz plane, with its height
                                 // along z, like a mark on the ground.
                                 glm::quat q = s->transform().rotation();
                                 ax = q * glm::vec3(1, 0, 0);
                                 ay = q * glm::vec3(0, 0, 1);
                             } else {
                                 glm::quat q = s->transform().rotation();
                                 ax = q * glm::vec3(1, 0, 0);
                                 ay = q * glm::vec3(0, 1, 0);
                             }
                             glm::vec2 pv = sp->pivot;
                             // o is the lower-left corner, found by stepping back from the
                             // position by the pivot. With a size of 2 by 3 and a pivot of (0.5,
                             // 0) it lies 1 unit to the left of p.
                             glm::vec3 o = p - ax * size.x * pv.x - ay * size.y * pv.y;
                             sp->Place();  // before its texture and uv are read
                             glm::vec4 uv = sp->uv();
                             // Mirrors the picture by swapping left and right in the texture; the
                             // quad stays where it is.
                             if (s->flipX) std::swap(uv.x, uv.z);
                             batch.Begin(sp->Realise(), false, Rect(), s->blend, s->overlay);
                             batch.Quad(o, o + ax * size.x, o + ax * size.x + ay * size.y, o + ay * size.y, uv, s->color);
                         }});
    }
    for (TextMesh* t : scene.Listed<TextMesh>()) {
        if (!Visible(t, cam.cullingMask) || t->text.empty()) continue;
        glm::vec3 p = t->transform().position();
        items.push_back({glm::length(p - camPos), t->sortingOrder, [this, t, p, right, up] {
                             const TextLayout& l = t->Layout();
                             glm::vec3 s3 = t->transform().lossyScale();
                             // 100 layout units are one world unit at a characterSize of 1. A quad
                             // 50 wide at a characterSize of 2 and a scale of 1 comes out 50 * 2 /
                             // 100 = 1 unit wide.
                             float k = t->characterSize / 100.f;
                             glm::vec3 ax, ay;
                             if (t->billboard) {
                                 ax = right * s3.x * k;
                                 ay = up * s3.y * k;
                             } else {
                                 glm::quat q = t->transform().rotation();
                                 ax = q * glm::vec3(1, 0, 0) * s3.x * k;
                                 ay = q * glm::vec3(0, 1, 0) * s3.y * k;
                             }
                             for (const TextQuad& q : l.quads) {
                                 glm::vec3 o = p + ax * q.rect.x + ay * q.rect.y;
                                 // Called per quad because glyphs of one text may lie on different
                                 // pages; on the same page the run simply goes on.
                                 batch.Begin(q.page, false, Rect(), BlendMode::Transparent, t->overlay);
                                 batch.Quad(o, o + ax * q.rect.width, o + ax * q.rect.width + ay * q.rect.height,
                                            o + ay * q.rect.height, q.uv, q.color);
                             }
                         }});
    }
    for (ParticleSystem* ps : scene.Listed<ParticleSystem>()) {
        if (!Visible(ps, cam.cullingMask) || ps->particles().empty()) continue;
        glm::vec3 p = ps->transform().position();
        stats->particles += ps->particleCount();
        // A system is sorted as one item, by its own position and at order 0. Its particles are
        // drawn in the order they are stored, not by distance.
        items.push_back({glm::length(p - camPos), 0, [this, ps, right, up] {
                             SpritePtr sp = ps->sprite ? ps->sprite : SpriteFactory::SoftCircle();
                             sp->Place();
                             glm::vec4 uv = sp->uv();
                             batch.Begin(sp->Realise(), false, Rect(), ps->blend);
                             for (const auto& part : ps->particles()) {
                                 glm::vec3 c = ps->WorldPositionOf(part);
                                 // The quad reaches half the size to each side of the particle's
                                 // centre, along the camera's right and up axes, so it faces the
                                 // view.
                                 float hs = ps->SizeOf(part) * 0.5f;
                                 glm::vec3 ax = right * hs, ay = up * hs;
                                 batch.Quad(c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay, uv, ps->ColorOf(part));
                             }
                         }});
    }
    // The sorting order comes before distance, and far items come before near ones. Being stable,
    // the sort keeps ties in the order gathered, which prevents flicker between frames.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.dist > b.dist;
    });
    for (auto& it : items) it.emit();
    glDepthMask(GL_FALSE);
    FlushBatch(viewProj, 0);
}

// ---- UI ---------------------------------------------------------------------------------------

void Renderer::Impl::DrawCanvases(Scene& scene, int w, int h) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.Listed<Canvas>()) {
        // A canvas below another one is reached by DrawUiNode through its parent, and drawing it
        // here too would show it twice. The search starts at the parent because this object has a
        // Canvas itself.
        Transform* p = c->transform().parent();
        if (Live(c) && !(p && p->gameObject()->GetComponentInParent<Canvas>())) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // The UI is layered by drawing order alone, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (Canvas* c : canvases) {
        float s = c->scaleFactor();
        // The origin is the lower-left corner, and scaleFactor is pixels per canvas unit: a frame
        // 1920 wide at a factor of 1.5 spans 1280 units.
        glm::mat4 ortho = glm::ortho(0.f, static_cast<float>(w) / s, 0.f, static_cast<float>(h) / s, -1.f, 1.f);
        DrawUiNode(c->gameObject(), 1.f, glm::vec2(0.f), false, Rect(), s);
        // Flushed per canvas, because each has its own matrix and the batch is drawn with a single
        // one.
        FlushBatch(ortho, h);
    }
    // Depth writes go back on, since glClear obeys this mask and RenderFrame's own clear does not
    // set it.
    glDepthMask(GL_TRUE);
}

// Draws a node's graphics, then its children, so children lie over their parent and later siblings
// over earlier ones. alpha, offset and clip are passed by value: a change made here reaches the
// subtree but not the siblings.
void Renderer::Impl::DrawUiNode(GameObject* o, float alpha, glm::vec2 offset, bool clipped, Rect clip, float scale) {
    if (!o->activeInHierarchy()) return;
    // Group alphas multiply on the way down: 0.5 inside 0.5 shows at 0.25, while a group that
    // ignores its parents starts afresh at its own 0.5.
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.f) return;
    Selectable* sel = o->GetComponent<Selectable>();
    // Added to the inherited offset, so the label and icon of a pressed button move along with it.
    if (sel && sel->isPressed()) offset += sel->pressedOffset;
    RectTransform* rt = o->GetComponent<RectTransform>();
    Rect r;
    // An object without a RectTransform draws nothing and does not clip, but its children are
    // still visited.
    if (rt) {
        r = rt->WorldRect();
        r.x += offset.x;
        r.y += offset.y;
    }
    if (rt) {
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            Color c = g->color;
            if (sel && sel->targetGraphic == g) c *= sel->StateTint();
            c.a *= alpha;
            if (c.a <= 0.f) continue;
            // The clip is kept in canvas units for Intersect and turned into pixels here for
            // glScissor. At a scale of 2 a clip 100 wide becomes 200 pixels.
            Rect pixelClip(clip.x * scale, clip.y * scale, clip.width * scale, clip.height * scale);
            if (auto* img = dynamic_cast<Image*>(g)) {
                // The image of such a mask is left out, yet it still clips the children further
                // down.
                if (auto* m = o->GetComponent<Mask>(); m && !m->showMaskGraphic) continue;
                DrawImage(*img, r, c, clipped, pixelClip, scale);
                stats->uiQuads++;
            } else if (auto* txt = dynamic_cast<Text*>(g)) {
                TextLayout l = txt->Layout();
                for (const TextQuad& q : l.quads) {
                    Color qc = q.color;
                    // The colour comes from the laid-out quad and not from c, so the alpha and the
                    // tint are applied once more here.
                    qc.a = qc.a * alpha;
                    if (sel && sel->targetGraphic == g) qc *= sel->StateTint();
                    batch.Begin(q.page, clipped, pixelClip, BlendMode::Transparent);
                    Rect qr = q.rect;
                    // The layout knows nothing of the pressed offset; r has it already, these
                    // quads do not.
                    qr.x += offset.x;
                    qr.y += offset.y;
                    batch.Rect2D(qr, q.uv, qc);
                }
                stats->uiQuads++;
            }
        }
    }
    // Evaluated after the node's own graphics, so a mask does not clip itself. Both kinds clip to
    // the node's rectangle; the shape in a Mask's image plays no part.
    bool mask = (o->GetComponent<RectMask2D>() && o->GetComponent<RectMask2D>()->enabled()) ||
                (o->GetComponent<Mask>() && o->GetComponent<Mask>()->enabled());
    if (rt && mask) {
        // A mask inside another can only narrow the view: a clip from 0 to 100 and a rect from 50
        // to 150 leave 50 to 100.
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    for (Transform* c : o->transform().children()) DrawUiNode(c->gameObject(), alpha, offset, clipped, clip, scale);
}

// Adds one image to the batch as a stretched, sliced or partly filled picture. A missing sprite is
// drawn as a plain white one, which shows the colour c as it is.
void Renderer::Impl::DrawImage(Image& img, const Rect& r, Color c, bool clipped, const Rect& clip, float scale) {
    SpritePtr sp = img.sprite ? img.sprite : SpriteFactory::White();
    sp->Place();  // before its texture and uv are read
    glm::vec4 uv = sp->uv();
    // Painted when the batch is flushed, with the other new art of the frame.
    if (!sp->realised()) unpainted.push_back(sp);
    BlendMode blend = BlendMode::Transparent;
    if (sp->texture && sp->texture->premultiplied) {
        blend = BlendMode::Premultiplied;
        // The blend mode no longer multiplies by alpha, so the tint has to bring it along: white
        // at half alpha becomes 0.5 in all four channels. Without this a faded image would come
        // out too bright.
        c = Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    }
    // The run is opened before the early returns below. If nothing is added, the next Begin takes
    // it over or FlushBatch skips it.
    batch.Begin(sp->texture.get(), clipped, clip, blend);
    Rect rect = r;
    if (img.preserveAspect && sp->rect.height > 0 && rect.height > 0) {
        float a = sp->rect.width / sp->rect.height;
        // Fits the sprite inside the rect, centred. A 2:1 sprite in a rect of 300 by 100 becomes
        // 200 wide and moves 50 to the right; in one of 100 by 100 it becomes 50 high and moves up
        // by 25.
        if (rect.width / rect.height > a) {
            float nw = rect.height * a;
            rect.x += (rect.width - nw) * 0.5f;
            rect.width = nw;
        } else {
            float nh = rect.width / a;
            rect.y += (rect.height - nh) * 0.5f;
            rect.height = nh;
        }
    }
    // Maps a fraction of the sprite's area to its place in the texture, which may be a page shared
    // with other sprites.
    auto lerpUv = [&](float tx, float ty) {  // ty = 0 bottom
        return glm::vec2(uv.x + (uv.z - uv.x) * tx, uv.w + (uv.y - uv.w) * ty);
    };
    if (img.type == Image::Type::Sliced && sp->hasBorder()) {
        float k = img.pixelsPerUnitMultiplier;
        glm::vec4 b = sp->border * k;  // l, b, r, t in canvas units
        // Shrinks the borders when the rect is too small for both: borders of 20 and 20 in a width
        // of 30 give 0.75, so 15 each and no middle. The lower bound keeps a sprite without
        // borders on this axis from dividing by 0.
        float sx = std::min(1.f, rect.width / std::max(1e-3f, b.x + b.z));
        float sy = std::min(1.f, rect.height / std::max(1e-3f, b.y + b.w));
        float xs[4] = {rect.x, rect.x + b.x * sx, rect.xMax() - b.z * sx, rect.xMax()};
        float ys[4] = {rect.y, rect.y + b.y * sy, rect.yMax() - b.w * sy, rect.yMax()};
        float W = sp->rect.width, H = sp->rect.height;
        // The cuts in the picture use the unscaled border, so resizing the rect or changing the
        // multiplier does not move them: a border of 10 in a sprite 40 wide cuts at 0.25.
        float us[4] = {0, sp->border.x / W, 1 - sp->border.z / W, 1};
        float vs[4] = {0, sp->border.y / H, 1 - sp->border.w / H, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Leaves out cells with no area, such as the side columns of a sprite that has
                // borders only above and below.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                glm::vec2 a = lerpUv(us[i], vs[j]), d = lerpUv(us[i + 1], vs[j + 1]);
                // a is the lower-left and d the upper-right corner in the texture, put in the
                // order left, top, right, bottom that Quad expects.
                batch.Rect2D(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), {a.x, d.y, d.x, a.y}, c);
            }
        return;
    }
    if (img.type == Image::Type::Filled) {
        float f = std::clamp(img.fillAmount, 0.f, 1.f);
        if (f <= 0.f) return;
        if (img.fillMethod == Image::FillMethod::Horizontal || img.fillMethod == Image::FillMethod::Vertical) {
            bool hor = img.fillMethod == Image::FillMethod::Horizontal;
            float t0 = 0, t1 = f;
            // Origin 1 fills from the right or from the top: an amount of 0.3 then covers 0.7 to 1
            // instead of 0 to 0.3.
            if (img.fillOrigin == 1) {
                t0 = 1 - f;
                t1 = 1;
            }
            Rect fr = rect;
            glm::vec2 a, d;
            if (hor) {
                // The same fractions cut both the rect and the texture, so the picture is
                // uncovered and not squeezed.
                fr = Rect::MinMax(rect.x + rect.width * t0, rect.y, rect.x + rect.width * t1, rect.yMax());
                a = lerpUv(t0, 0);
                d = lerpUv(t1, 1);
            } else {
                fr = Rect::MinMax(rect.x, rect.y + rect.height * t0, rect.xMax(), rect.y + rect.height * t1);
                a = lerpUv(0, t0);
                d = lerpUv(1, t1);
            }
            batch.Rect2D(fr, {a.x, d.y, d.x, a.y}, c);
            return;
        }
        // Radial 360: a fan from the centre to the rect's edge.
        static const float startAngles[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
        float start = glm::radians(startAngles[std::clamp(img.fillOrigin, 0, 3)]);
        // y points up, so growing angles turn counter-clockwise and a clockwise fill has to count
        // down.
        float dir = img.fillClockwise ? -1.f : 1.f;
        glm::vec2 centre = rect.center();
        auto edge = [&](float ang) {
            glm::vec2 d(std::cos(ang), std::sin(ang));
            // The distances along the ray to the left or right side and to the top or bottom; the
            // smaller one is where it leaves the rect. In a rect of 200 by 100, angle 0 gives 100
            // and 1e9, so the edge is met 100 from the centre. The large value stands in for a ray
            // parallel to a side.
            float tx = std::fabs(d.x) > 1e-6f ? rect.width * 0.5f / std::fabs(d.x) : 1e9f;
            float ty = std::fabs(d.y) > 1e-6f ? rect.height * 0.5f / std::fabs(d.y) : 1e9f;
            return centre + d * std::min(tx, ty);
        };
        auto vert = [&](glm::vec2 p) {
            // Texture coordinates follow the position within the rect, so the fan shows the same
            // picture as a full quad would.
            glm::vec2 t((p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height);
            return SpriteVertex{{p, 0.f}, lerpUv(t.x, t.y), c};
        };
        float total = f * 6.2831853f;
        // These angles count from the start in the direction of the fill, so they run from 0 to
        // total either way round.
        std::vector<float> angles{0.f};
        // Break at the corners so the fan follows the rect exactly.
        float corner = std::atan2(rect.height, rect.width);
        float cornersAbs[4] = {corner, 3.14159265f - corner, 3.14159265f + corner, 6.2831853f - corner};
        for (float ca : cornersAbs) {
            // The sweep needed to reach the corner. From the top (90 degrees) clockwise, the
            // corner at 45 is reached after 45 and the one at 135 after 315; a quarter fill
            // therefore breaks at the first alone. Four full turns are added because fmod keeps
            // the sign of its input.
            float rel = std::fmod((ca - start) * dir + 4 * 6.2831853f, 6.2831853f);
            if (rel > 0 && rel < total) angles.push_back(rel);
        }
        // About one slice per 0.2 radians and at least one: a half fill of 3.14 gives 15.
        int steps = std::max(1, static_cast<int>(total / 0.2f));
        for (int i = 1; i < steps; ++i) angles.push_back(total * i / steps);
        angles.push_back(total);
        // Corners and even steps were added separately, and the fan needs them in sweep order.
        std::sort(angles.begin(), angles.end());
        SpriteVertex vc = vert(centre);
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            // A corner that falls on a step would give a triangle with no area.
            if (angles[i + 1] - angles[i] < 1e-6f) continue;
            glm::vec2 p0 = edge(start + dir * angles[i]), p1 = edge(start + dir * angles[i + 1]);
            // Clockwise and counter-clockwise fans wind opposite ways; both show, as DrawCamera
            // leaves face culling off.
            batch.Tri(vc, vert(p0), vert(p1));
        }
        return;
    }
    // Reached by the other image types, and by a sliced image whose sprite has no border: the
    // picture is stretched over the rect.
    batch.Rect2D(rect, uv, c);
    (void)scale;
}

}  // namespace platform
