/*
 * Assigns an image's sprite, switching a simple image to sliced when the sprite has a border, and
 * sizes its rect to the sprite.
 */
#include "platform/media/ui/Image.h"

#include "platform/media/ui/RectTransform.h"

namespace platform {

void Image::SetSprite(SpritePtr s) {
    sprite = std::move(s);
    if (sprite && sprite->hasBorder() && type == Type::Simple) type = Type::Sliced;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = rectTransform()) rt->sizeDelta = sprite->size();
}

}  // namespace platform
