#include "platform/media/Mesh.h"

#include <cmath>

#include "platform/media/gl/GlRelease.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back({p, n, uv});
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Triangles wound clockwise seen from the outside (left-handed world, front faces CW).
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d clockwise from outside
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A face: centre c, axes u (right) and w (up) as seen from outside, normal n.
    void Face(glm::vec3 c, glm::vec3 u, glm::vec3 w, glm::vec3 n) {
        uint32_t a = Add(c - u - w, n, {0, 0}), b = Add(c - u + w, n, {0, 1}), cc = Add(c + u + w, n, {1, 1}),
                 d = Add(c + u - w, n, {1, 0});
        Quad(a, b, cc, d);
    }
};

// A surface of revolution around y from a profile of (radius, y, normal radial, normal y) points.
void Lathe(Builder& b, const std::vector<glm::vec4>& profile, const std::vector<float>& vs, int segments) {
    uint32_t base = static_cast<uint32_t>(b.v.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2.f * kPi * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            glm::vec4 p = profile[r];
            b.Add({p.x * ca, p.y, p.x * sa}, glm::normalize(glm::vec3(p.z * ca, p.w, p.z * sa)),
                  {static_cast<float>(s) / segments, vs[r]});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + static_cast<uint32_t>(r) * stride + s;
            uint32_t c = a + stride;
            // Profile rows go upwards; angle grows from +x towards +z.
            b.Quad(a, c, c + 1, a + 1);
        }
}

void Disc(Builder& b, float y, float radius, bool up, int segments) {
    glm::vec3 n(0, up ? 1 : -1, 0);
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.f * kPi * s / segments;
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        if (up) b.Tri(centre, first + s + 1, first + s);
        else b.Tri(centre, first + s, first + s + 1);
    }
}

// Round shapes: `seg` segments around, `rings` from pole to pole.
std::shared_ptr<Mesh> Make(PrimitiveType type, int seg = 24, int rings = 16) {
    Builder b;
    switch (type) {
        case PrimitiveType::Box:
            b.Face({0, 0, -0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            b.Face({0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1});
            b.Face({0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}, {1, 0, 0});
            b.Face({-0.5f, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0}, {-1, 0, 0});
            b.Face({0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
            b.Face({0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, -1, 0});
            break;
        case PrimitiveType::Quad: b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); break;
        case PrimitiveType::Plane: b.Face({0, 0, 0}, {5.f, 0, 0}, {0, 0, 5.f}, {0, 1, 0}); break;
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule: {
            std::vector<glm::vec4> prof;
            std::vector<float> vs;
            float half = type == PrimitiveType::Capsule ? 0.5f : 0.f;
            for (int r = 0; r <= rings; ++r) {
                float t = -kPi / 2 + kPi * r / rings;
                float cy = std::sin(t) * 0.5f, cr = std::cos(t) * 0.5f;
                float off = r < rings / 2 ? -half : (r > rings / 2 ? half : -half);
                prof.push_back({cr, cy + off, std::cos(t), std::sin(t)});
                vs.push_back(static_cast<float>(r) / rings);
                if (half > 0 && r == rings / 2) {  // the straight middle of the capsule
                    prof.push_back({cr, cy + half, std::cos(t), std::sin(t)});
                    vs.push_back(static_cast<float>(r) / rings);
                }
            }
            Lathe(b, prof, vs, seg);
            break;
        }
        case PrimitiveType::Cylinder:
            Lathe(b, {{0.5f, -1.f, 1, 0}, {0.5f, 1.f, 1, 0}}, {0, 1}, seg);
            Disc(b, 1.f, 0.5f, true, seg);
            Disc(b, -1.f, 0.5f, false, seg);
            break;
        case PrimitiveType::Cone: {
            // Slant normal: (height, radius) normalised = (1, 0.5).
            glm::vec2 n = glm::normalize(glm::vec2(1.f, 0.5f));
            Lathe(b, {{0.5f, -0.5f, n.x, n.y}, {0.0001f, 0.5f, n.x, n.y}}, {0, 1}, seg);
            Disc(b, -0.5f, 0.5f, false, seg);
            break;
        }
    }
    return std::make_shared<Mesh>(std::move(b.v), std::move(b.i));
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    if (!vertices_.empty()) {
        glm::vec3 lo = vertices_[0].position, hi = lo;
        for (auto& v : vertices_) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        bounds_.center = (lo + hi) * 0.5f;
        bounds_.extents = (hi - lo) * 0.5f;
    }
}

Mesh::~Mesh() {
    if (glContext != gl_release::Generation()) return;
    if (glVao) gl_release::VertexArray(glVao);
    if (glVbo) gl_release::Buffer(glVbo);
    if (glIbo) gl_release::Buffer(glIbo);
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<Mesh> cache[7];
    auto& m = cache[static_cast<int>(type)];
    if (!m) {
        m = Make(type);
        // Round shapes drawn small: n segments stay within d * pi^2 / (4 n^2) pixels of the true
        // outline at d pixels across: 12 within 0.41 at kDistantPixels, 16 within 0.46 at
        // kMiddlePixels (24, the full mesh, within 0.41 at 96).
        if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder ||
            type == PrimitiveType::Cone) {
            m->distant = Make(type, 12, 8);
            m->middle = Make(type, 16, 12);
        }
    }
    return m;
}

}  // namespace platform
