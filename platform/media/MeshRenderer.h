#pragma once
// Draws a mesh with a material at its object's transform. The renderer batches
// renderers with the same mesh and an opaque material (instanced draws).
#include "platform/core/Component.h"
#include "platform/media/Material.h"
#include "platform/media/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(MeshRenderer); }
    MeshRenderer() = default;
    MeshRenderer(PrimitiveType type, Color color, bool lit = true);
    MeshRenderer(MeshPtr mesh, MaterialPtr material);

    MeshPtr mesh;
    bool castShadows = false;   // reserved: units use blob shadows

    // The material shared with other renderers.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr m) { material_ = std::move(m); owned_ = false; }
    // This renderer's own material: the shared one is copied on first access, so changing it
    // (a hit flash, a fade) touches this renderer only.
    Material& material();

    // World-space bounds of the mesh at the current transform.
    Bounds bounds() const;

private:
    MaterialPtr material_ = Material::Create();
    bool owned_ = false;
};

// An outline highlight around every mesh renderer of the object and its children
// (drawn as an enlarged back-face hull). Enable or disable the component to toggle it.
class Outline : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(Outline); }
    Outline() = default;
    explicit Outline(Color c, float width = 0.04f) : color(c), width(width) {}
    Color color{1.f, 0.85f, 0.2f, 1.f};
    float width = 0.04f;  // world units, along the surface normals
};

}  // namespace platform
