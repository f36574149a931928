/*
 * Converts points between screen, viewport and world space for a perspective camera, and hands
 * drawing to the current Renderer. The point maths needs just the transform, the field of view and
 * the size of the target (or of the screen), so it works without GL, while both render methods
 * return false when there is no renderer. Cameras join a shared list when constructed and leave it
 * when destroyed, and main() searches that list. A render texture builds its texture and sprite on
 * first request and then keeps them, so repeated calls return the same objects.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/gl/GlRelease.h"
#include "platform/media/gl/Renderer.h"

namespace platform {

// A name of 0 means the renderer made no such object, so there is nothing to release.
RenderTexture::~RenderTexture() {
    if (glFbo) gl_release::Framebuffer(glFbo);
    if (glColor) gl_release::Renderbuffer(glColor);  // both attachments are renderbuffers
    if (glDepth) gl_release::Renderbuffer(glDepth);
}

TexturePtr RenderTexture::texture() {
    if (texture_) return texture_;
    if (readBack) {
        // Before the first render image_ is empty, so a blank picture of the target's size stands
        // in and the texture has its final dimensions from the start.
        texture_ = std::make_shared<Texture>(image_.empty() ? ImageData(width_, height_) : image_);
    } else {
        // Storage only: the renderer draws the picture into it.
        texture_ = std::make_shared<Texture>(width_, height_);
        texture_->DropPixels();
        texture_->rowsFromBottom = texture_->premultiplied = true;
    }
    return texture_;
}

SpritePtr RenderTexture::sprite() {
    if (!sprite_) {
        sprite_ = std::make_shared<Sprite>();
        sprite_->name = "RenderTexture";
        sprite_->texture = texture();
        sprite_->rect = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    }
    return sprite_;
}

namespace {
// Every camera in creation order, which is the scene's component order, so main() need not walk
// (and cast) every component of the scene.
std::vector<Camera*>& AllCameras() {
    // Created on first use, so it exists whenever the first camera is constructed.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
    auto& all = AllCameras();
    // remove keeps the order of the remaining cameras, which main() depends on for its choice of
    // the first one.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : AllCameras()) {
        // What the scene's search would find: attached to a live, active object of this scene.
        GameObject* g = c->gameObject();
        // The list also holds unattached cameras and those of other scenes. The null test must
        // come first, since the next tests go through g.
        if (!g || g->scene() != s || g->IsDestroyed() || !g->activeInHierarchy() || !c->enabled()) continue;
        // A tagged camera wins even when an untagged one was created earlier; that one is
        // remembered as the fallback.
        if (g->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
    if (aspectOverride > 0.f) return aspectOverride;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so the object's scale does not stretch the view.
    glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec2 ndc = v * 2.f - 1.f;
    // z is 1, so scaling by nearClipPlane below puts the origin exactly on the near plane. With 60
    // degrees, aspect 0.5625 and v = (1, 0.5), ndc is (1, 0) and the direction is about (0.325, 0,
    // 1).
    glm::vec3 dirView(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.f);
    const Transform& t = transform();
    glm::vec3 dir = t.rotation() * dirView;
    glm::vec3 origin = t.position() + dir * nearClipPlane;
    return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(glm::vec2 s) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // A target without width or height gives the centre of the view instead of a division by zero.
    return ViewportPointToRay({w > 0 ? s.x / w : 0.5f, h > 0 ? s.y / h : 0.5f});
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 v = viewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = projectionMatrix() * v;
    // clip.w equals the view depth, so a point in the camera's own plane cannot be divided; it
    // reports the centre. In both returns z is the view distance, not GL depth, which lets
    // ScreenToWorldPoint reverse the mapping.
    if (std::fabs(clip.w) < 1e-8f) return {0.5f, 0.5f, v.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 s) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec2 ndc(w > 0 ? s.x / w * 2.f - 1.f : 0.f, h > 0 ? s.y / h * 2.f - 1.f : 0.f);
    // At distance s.z the view reaches tanHalf * s.z above and below its axis: about 5.77 units
    // for 60 degrees at distance 10.
    glm::vec3 view(ndc.x * tanHalf * aspect() * s.z, ndc.y * tanHalf * s.z, s.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

bool Camera::Render() {
    Renderer* r = Renderer::Current();
    if (!r || !targetTexture) return false;
    return r->RenderCamera(*this, *targetTexture);
}

bool Camera::RenderToPng(const std::string& path, int width, int height) {
    Renderer* r = Renderer::Current();
    if (!r) return false;
    auto saved = targetTexture;
    auto rt = std::make_shared<RenderTexture>(width, height);
    // The temporary target must be in place during the render, because aspect() and the pixel
    // sizes read targetTexture. The caller's target comes back whether or not the render succeeds.
    targetTexture = rt;
    bool ok = r->RenderCamera(*this, *rt);
    targetTexture = saved;
    return ok && rt->SavePng(path);
}

}  // namespace platform
