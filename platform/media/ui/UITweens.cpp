/*
 * Wraps Tweens::To for properties of UI elements, renderers and materials. Each function passes a
 * getter and a setter that capture the raw target pointer, then calls SetTarget to tie the tween
 * to that object. The pointer is dereferenced on each read and write, so the target has to outlive
 * the tween; a new wrapper needs the same SetTarget call for the tween to end with its target.
 */
#include "platform/media/ui/UITweens.h"

#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Graphic.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"

namespace platform::UITweens {

TweenPtr AnchorPos(RectTransform* rt, glm::vec2 end, float d) {
    auto t = Tweens::To([rt] { return rt->anchoredPosition; }, [rt](const glm::vec2& v) { rt->anchoredPosition = v; }, end, d);
    t->SetTarget(rt);
    return t;
}

// Writes x alone, so it can run beside an AnchorPosY tween on the same rect; AnchorPos would
// overwrite both.
TweenPtr AnchorPosX(RectTransform* rt, float end, float d) {
    auto t = Tweens::To([rt] { return rt->anchoredPosition.x; }, [rt](const float& v) { rt->anchoredPosition.x = v; }, end, d);
    t->SetTarget(rt);
    return t;
}

TweenPtr AnchorPosY(RectTransform* rt, float end, float d) {
    auto t = Tweens::To([rt] { return rt->anchoredPosition.y; }, [rt](const float& v) { rt->anchoredPosition.y = v; }, end, d);
    t->SetTarget(rt);
    return t;
}

// The size is relative to the span of the anchors, so on a stretched rect an end of 0 means as
// large as that span, not invisible.
TweenPtr SizeDelta(RectTransform* rt, glm::vec2 end, float d) {
    auto t = Tweens::To([rt] { return rt->sizeDelta; }, [rt](const glm::vec2& v) { rt->sizeDelta = v; }, end, d);
    t->SetTarget(rt);
    return t;
}

TweenPtr Fade(Graphic* g, float end, float d) {
    auto t = Tweens::To([g] { return g->color.a; }, [g](const float& v) { g->color.a = v; }, end, d);
    t->SetTarget(g);
    return t;
}

// Changes the group's alpha and leaves the colours of the graphics inside it as they are.
TweenPtr Fade(CanvasGroup* g, float end, float d) {
    auto t = Tweens::To([g] { return g->alpha; }, [g](const float& v) { g->alpha = v; }, end, d);
    t->SetTarget(g);
    return t;
}

// Writes all four channels, alpha included, so it competes with a Fade running on the same
// graphic.
TweenPtr ColorTo(Graphic* g, Color end, float d) {
    auto t = Tweens::To([g] { return g->color; }, [g](const glm::vec4& v) { g->color = v; }, end, d);
    t->SetTarget(g);
    return t;
}

TweenPtr FillAmount(Image* image, float end, float d) {
    auto t = Tweens::To([image] { return image->fillAmount; }, [image](const float& v) { image->fillAmount = v; }, end, d);
    t->SetTarget(image);
    return t;
}

TweenPtr ColorTo(MeshRenderer* r, Color end, float d) {
    // The material is fetched anew for each read and write, so no reference to it is held between
    // steps.
    auto t = Tweens::To([r] { return r->material().color; }, [r](const glm::vec4& v) { r->material().color = v; }, end, d);
    t->SetTarget(r);
    return t;
}

TweenPtr Fade(MeshRenderer* r, float end, float d) {
    auto t = Tweens::To([r] { return r->material().color.a; },
                        [r](const float& v) {
                            Material& m = r->material();
                            m.color.a = v;
                            // Opaque blending would not show the alpha, so the first value below 1
                            // switches the material to Transparent. Other blend modes are kept,
                            // and the switch is one-way: a fade back to 1 leaves it Transparent.
                            if (v < 1.f && m.blend == BlendMode::Opaque) m.blend = BlendMode::Transparent;
                        },
                        end, d);
    t->SetTarget(r);
    return t;
}

TweenPtr ColorTo(SpriteRenderer* r, Color end, float d) {
    auto t = Tweens::To([r] { return r->color; }, [r](const glm::vec4& v) { r->color = v; }, end, d);
    t->SetTarget(r);
    return t;
}

// Touches alpha only, so the sprite's red, green and blue stay as they were.
TweenPtr Fade(SpriteRenderer* r, float end, float d) {
    auto t = Tweens::To([r] { return r->color.a; }, [r](const float& v) { r->color.a = v; }, end, d);
    t->SetTarget(r);
    return t;
}

TweenPtr Fade(TextMesh* tm, float end, float d) {
    auto t = Tweens::To([tm] { return tm->color.a; }, [tm](const float& v) { tm->color.a = v; }, end, d);
    t->SetTarget(tm);
    return t;
}

}  // namespace platform::UITweens
