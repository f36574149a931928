/*
 * Supplies the world size of a sprite, the rotation that turns a billboard to the main camera, and
 * a text's glyph layout, kept until a setting changes.
 */
#include "platform/media/SpriteRenderer.h"

#include "platform/media/Camera.h"

namespace platform {

glm::vec2 SpriteRenderer::WorldSize() const {
    glm::vec2 base = size;
    // Without an explicit size, a 200 x 100 pixel sprite at 100 pixels per unit measures 2 x 1;
    // with no sprite either, the base is 1 x 1.
    if (base == glm::vec2(0.f) && sprite) base = sprite->size() / sprite->pixelsPerUnit;
    if (base == glm::vec2(0.f)) base = glm::vec2(1.f);
    glm::vec3 s = transform().lossyScale();
    // A flat sprite lies on XZ, so its height follows the z scale.
    return base * glm::vec2(s.x, flat ? s.z : s.y);
}

void Billboard::LateUpdate() {
    if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
}

const TextLayout& TextMesh::Layout() {
    FontPtr f = font ? font : Font::Default();
    // Holds the resolved font, so a different default font also forces a new layout.
    Settings now{text, color, outlineColor, fontSize, anchor, richText, outline, f.get()};
    if (hasLayout_ && now == laidOut_) return layout_;
    layout_ = TextLayout{};
    if (f) {
        TextSettings st;
        st.text = text;
        st.fontSize = fontSize;
        st.pixelsPerUnit = 1.f;
        st.alignment = anchor;
        st.wrap = false;
        st.richText = richText;
        st.color = color;
        st.outline = outline;
        st.outlineColor = outlineColor;
        layout_ = LayoutText(*f, st, Rect(0, 0, 0, 0));
    }
    laidOut_ = std::move(now);
    hasLayout_ = true;
    return layout_;
}

}  // namespace platform
