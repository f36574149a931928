#pragma once
// Tweens for UI and materials, built on Tweens::To. Each is tied to its target
// (Tweens::Kill(target) reaches it; it dies with the target's object).
#include <glm/glm.hpp>

#include "platform/core/Tween.h"
#include "platform/media/Color.h"

namespace platform {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;

namespace UITweens {
TweenPtr AnchorPos(RectTransform* rt, glm::vec2 end, float duration);
TweenPtr AnchorPosX(RectTransform* rt, float endX, float duration);
TweenPtr AnchorPosY(RectTransform* rt, float endY, float duration);
TweenPtr SizeDelta(RectTransform* rt, glm::vec2 end, float duration);
// Alpha of an Image or Text colour.
TweenPtr Fade(Graphic* g, float endAlpha, float duration);
TweenPtr Fade(CanvasGroup* g, float endAlpha, float duration);
TweenPtr ColorTo(Graphic* g, Color end, float duration);
TweenPtr FillAmount(Image* image, float end, float duration);
// The renderer's own material colour (see MeshRenderer::material).
TweenPtr ColorTo(MeshRenderer* r, Color end, float duration);
TweenPtr Fade(MeshRenderer* r, float endAlpha, float duration);
TweenPtr ColorTo(SpriteRenderer* r, Color end, float duration);
TweenPtr Fade(SpriteRenderer* r, float endAlpha, float duration);
TweenPtr Fade(TextMesh* t, float endAlpha, float duration);
}  // namespace UITweens

}  // namespace platform
