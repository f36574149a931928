/*
 * Decides whether a single image covers the entire frame. UiHidesFrame() walks each root canvas,
 * passing alpha and pressed offsets down the tree, and stops at the first covering image. Several
 * images that cover the frame only together do not count, so the answer can be false for a hidden
 * frame, which costs drawing time but no visible content.
 */
#include "platform/media/ui/FrameCover.h"

#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Mask.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"

namespace platform {
namespace {

struct Frame {
    float w, h;   // pixels
    float scale;  // pixels per canvas unit
};

// A quarter pixel inside the edges still reaches every pixel centre.
constexpr float kEdge = 0.25f;

bool ImageHidesFrame(GameObject* o, Image& img, const Selectable* sel, float alpha, glm::vec2 offset,
                     const Frame& f) {
    // Only a simple image is taken to paint its whole rect; sliced, filled or aspect-preserving
    // ones are treated as not covering.
    if (!img.enabled() || img.type != Image::Type::Simple || img.preserveAspect) return false;
    if (auto* m = o->GetComponent<Mask>(); m && !m->showMaskGraphic) return false;
    const SpritePtr& sp = img.sprite ? img.sprite : SpriteFactory::White();
    if (!sp->opaque) return false;
    Color c = img.color;
    // The tint can carry alpha, so a state that fades the target graphic stops it from covering.
    if (sel && sel->targetGraphic == &img) c *= sel->StateTint();
    if (c.a * alpha < 1.f) return false;
    Rect r = o->GetComponent<RectTransform>()->WorldRect();
    r.x += offset.x;
    r.y += offset.y;
    // At scale 1 a left edge at 0.2 passes and one at 0.3 fails; the first pixel centre lies at
    // 0.5.
    return r.x * f.scale <= kEdge && r.y * f.scale <= kEdge && r.xMax() * f.scale >= f.w - kEdge &&
           r.yMax() * f.scale >= f.h - kEdge;
}

// The renderer's walk (Renderer::Impl::DrawUiNode), asking instead of drawing.
bool NodeHidesFrame(GameObject* o, float alpha, glm::vec2 offset, const Frame& f) {
    if (!o->activeInHierarchy()) return false;
    // A group that ignores its parents replaces the inherited alpha: 0.8 under 0.5 gives 0.8
    // instead of 0.4.
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.f) return false;
    Selectable* sel = o->GetComponent<Selectable>();
    // The offset is added before the graphics are tested and is handed to the children, so the
    // whole pressed subtree moves together.
    if (sel && sel->isPressed()) offset += sel->pressedOffset;
    if (o->GetComponent<RectTransform>()) {
        for (Graphic* g : o->GetComponents<Graphic>())
            if (auto* img = dynamic_cast<Image*>(g); img && ImageHidesFrame(o, *img, sel, alpha, offset, f)) return true;
        // Clipped children reach only part of the frame.
        if ((o->GetComponent<RectMask2D>() && o->GetComponent<RectMask2D>()->enabled()) ||
            (o->GetComponent<Mask>() && o->GetComponent<Mask>()->enabled()))
            return false;
    }
    for (Transform* c : o->transform().children())
        if (NodeHidesFrame(c->gameObject(), alpha, offset, f)) return true;
    return false;
}

}  // namespace

bool UiHidesFrame(Scene& scene, int pixelW, int pixelH) {
    for (Canvas* c : scene.Listed<Canvas>()) {
        // The canvases the renderer draws: live, and not inside another canvas.
        if (!c->isActiveAndEnabled() || c->gameObject()->IsDestroyed()) continue;
        if (Transform* p = c->transform().parent(); p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
        const Frame f{static_cast<float>(pixelW), static_cast<float>(pixelH), c->scaleFactor()};
        if (NodeHidesFrame(c->gameObject(), 1.f, glm::vec2(0.f), f)) return true;
    }
    return false;
}

}  // namespace platform
