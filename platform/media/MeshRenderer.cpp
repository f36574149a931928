/*
 * Pairs a mesh with a material that is either shared or this renderer's own; owned_ tells which,
 * and material() turns the first into the second by cloning before it hands out a reference to
 * change. bounds() works the world box out from the mesh and the transform on each call.
 */
#include "platform/media/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(PrimitiveType type, Color color, bool lit)
    : mesh(Mesh::Primitive(type)), material_(Material::Create(color, lit)), owned_(true) {}

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material_(std::move(mat)) {
    if (!material_) {
        material_ = Material::Create();
        owned_ = true;
    }
}

Material& MeshRenderer::material() {
    if (!owned_) {
        material_ = material_ ? material_->Clone() : Material::Create();
        owned_ = true;
    }
    return *material_;
}

Bounds MeshRenderer::bounds() const {
    Bounds out;
    if (!mesh) {
        out.center = transform().position();
        return out;
    }
    const Bounds& b = mesh->bounds();
    const glm::mat4& m = transform().localToWorldMatrix();
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the signs on x, y and z: i = 5 gives (+, -, +).
        glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.f));
        if (first) {
            out.center = w;
            first = false;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}

}  // namespace platform
