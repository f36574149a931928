#pragma once
// A perspective camera and render textures. The maths (rays through screen
// points, world-to-screen) needs no GL; rendering needs the presenter's renderer.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/media/Color.h"
#include "platform/media/Geometry.h"
#include "platform/media/Texture.h"

namespace platform {

// A colour target for a camera; after a render its pixels are read back into `image`, unless
// `readBack` is off.
class RenderTexture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    ~RenderTexture();
    int width() const { return width_; }
    int height() const { return height_; }
    // The last rendered picture (top row first); empty before the first render.
    const ImageData& image() const { return image_; }
    bool SavePng(const std::string& path) const { return image_.SavePng(path); }
    // The picture as a texture / sprite for UI images (updated after every render).
    TexturePtr texture();
    std::shared_ptr<struct Sprite> sprite();
    bool hasTexture() const { return texture_ != nullptr; }
    // Off: the picture stays with the driver and texture() samples it there (no read-back and no
    // upload each frame, no CPU copies); image() stays empty. Set before the first render; for a
    // picture that is only shown (a popup's turning model).
    bool readBack = true;

    // Renderer's objects (glColor is 0 when the colour is texture()'s own).
    uint32_t glFbo = 0, glColor = 0, glDepth = 0;
    ImageData image_;

private:
    int width_, height_;
    TexturePtr texture_;
    std::shared_ptr<struct Sprite> sprite_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(Camera); }
    Camera();
    ~Camera() override;

    float fieldOfView = 60.f;   // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float aspectOverride = 0.f; // > 0 replaces the target's aspect
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // alpha is kept in render textures
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int depth = 0;              // cameras render in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit per GameObject::layer
    RenderTexturePtr targetTexture;      // null: the screen
    // With a target texture: false renders only on Render(); true renders it every frame
    // before the screen (a turning model shown in a popup).
    bool autoRender = false;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    int pixelWidth() const;     // the target's size (the screen's when no texture)
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;        // left-handed: the camera looks along its +z
    glm::mat4 projectionMatrix() const;  // maps to GL clip space

    // Screen points are pixels with the origin at the bottom-left (as Input gives them).
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;  // 0..1
    // x, y: screen pixels; z: distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // screen.z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

    // Renders this camera into its target texture now and reads the pixels back.
    // False when there is no renderer (headless) or no target texture.
    bool Render();
    // Renders into a temporary w x h texture and writes it as PNG; false without a renderer.
    bool RenderToPng(const std::string& path, int width, int height);
};

}  // namespace platform
