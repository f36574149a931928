#pragma once
// Triangle meshes and the procedural primitives. Sizes: box 1 x 1 x 1, sphere
// diameter 1, capsule and cylinder 2 high with radius 0.5 (along y), cone 1 high
// with base radius 0.5 (base at y = -0.5, tip at y = 0.5), plane 10 x 10 on XZ
// facing up, quad 1 x 1 on XY facing -z (towards a camera that looks along +z).
// All centred on the origin.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/media/Geometry.h"

namespace platform {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Shared instances, one per primitive.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }

    // The same shape with fewer triangles, drawn instead where the shape covers at most
    // kDistantPixels (distant) or kMiddlePixels (middle) across (null: none). A software
    // renderer's memory and time grow with the triangles of a frame; round primitives at unit
    // size cover a few dozen pixels.
    std::shared_ptr<Mesh> distant;
    std::shared_ptr<Mesh> middle;
    static constexpr float kDistantPixels = 24.f;
    static constexpr float kMiddlePixels = 48.f;
    // The mesh to draw for a shape that covers `pixels` across.
    Mesh& ForPixels(float pixels) {
        if (distant && pixels <= kDistantPixels) return *distant;
        if (middle && pixels <= kMiddlePixels) return *middle;
        return *this;
    }

    // Renderer's buffers (0 when not uploaded).
    uint32_t glVao = 0, glVbo = 0, glIbo = 0;
    uint64_t glContext = 0;  // the context generation the buffers belong to

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
