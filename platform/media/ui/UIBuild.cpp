/*
 * Builds UI elements that are already wired up. Each builder starts from CreateRect, directly or
 * through CreateImage, adds components and children, and returns the main component. The widgets
 * put their background Image and their behaviour on one object and hang labels, fills or content
 * below it. Children that should follow the parent's size are stretched or re-anchored afterwards,
 * which replaces the centred placement from CreateRect.
 */
#include "platform/media/ui/UIBuild.h"

#include "platform/core/Scene.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/InputField.h"
#include "platform/media/ui/Mask.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Slider.h"
#include "platform/media/ui/Text.h"

namespace platform::UI {

RectTransform* CreateRect(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, position, size);
    return rt;
}

Image* CreateImage(const std::string& name, Transform* parent, Color color, SpritePtr sprite, glm::vec2 position,
                   glm::vec2 size) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    img->SetSprite(std::move(sprite));
    return img;
}

Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize, Color color,
                 glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* t = rt->gameObject()->AddComponent<Text>(text, fontSize, color);
    return t;
}

Image* CreatePanel(const std::string& name, Transform* parent, Color color, glm::vec2 position, glm::vec2 size) {
    const int shadow = 24;
    // The image grows by the shadow on each side so the panel's body keeps the requested size: 400
    // x 300 becomes 448 x 348.
    return CreateImage(name, parent, color, SpriteFactory::SoftShadowPanel(32, shadow), position,
                       size + glm::vec2(2.f * shadow));
}

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                     glm::vec2 position, glm::vec2 size, float fontSize) {
    const int edge = 14;
    Image* img = CreateImage(name, parent, color, SpriteFactory::RoundedButton(32, edge), position, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    // A press moves the button down by 0.6 of the edge, here 8.4 units, so it seems to sink into
    // it.
    b->pressedOffset = {0.f, -static_cast<float>(edge) * 0.6f};
    // An empty label creates no Text child at all.
    if (!label.empty()) {
        Text* t = CreateText("Label", &img->transform(), label, fontSize, Colors::white);
        // The inset of edge units keeps the label on the button's face, clear of the darker edge.
        t->rectTransform()->Stretch(16, static_cast<float>(edge), 16, 0);
        t->outline = true;
        // This makes fontSize an upper limit; longer labels shrink to fit.
        t->bestFit = true;
    }
    return b;
}

Slider* CreateSlider(const std::string& name, Transform* parent, Color fill, glm::vec2 position, glm::vec2 size) {
    Image* bg = CreateImage(name, parent, Color(0.1f, 0.12f, 0.2f, 0.85f), SpriteFactory::RoundedRect(24), position, size);
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    // Being the fill's parent, this is also the area in which Slider measures the pointer.
    RectTransform* area = CreateRect("Fill Area", &bg->transform());
    area->Stretch(6, 6, 6, 6);
    Image* f = CreateImage("Fill", &area->transform(), fill, SpriteFactory::RoundedRect(20));
    // Full height and no width at the left edge. Slider then moves anchorMax.x, and the zero
    // sizeDelta leaves the width to the anchors alone.
    f->rectTransform()->anchorMin = {0, 0};
    f->rectTransform()->anchorMax = {0, 1};
    f->rectTransform()->sizeDelta = {0, 0};
    f->raycastTarget = false;
    Image* h = CreateImage("Handle", &area->transform(), Colors::white, SpriteFactory::Circle(),
                           {0, 0}, {size.y + 28, size.y + 28});
    // Both anchors share one point at mid-height, since Slider sets only their x. The handle
    // overhangs the bar: 48 high gives a 76 unit circle.
    h->rectTransform()->anchorMin = h->rectTransform()->anchorMax = {0, 0.5f};
    slider->fillRect = f->rectTransform();
    slider->handleRect = h->rectTransform();
    slider->targetGraphic = h;
    // Must come after fillRect and handleRect are set, so that both are moved to the starting
    // value.
    slider->SetValueWithoutNotify(0.f);
    return slider;
}

InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder,
                             glm::vec2 position, glm::vec2 size) {
    Image* bg = CreateImage(name, parent, Colors::white, SpriteFactory::RoundedRect(24), position, size);
    auto* field = bg->gameObject()->AddComponent<InputField>();
    // The font size follows the field's height: 110 gives 46.2. The typed text below uses the same
    // size, inset and alignment, so it appears exactly where the placeholder stood.
    Text* ph = CreateText("Placeholder", &bg->transform(), placeholder, size.y * 0.42f, Color(0.5f, 0.5f, 0.55f, 1));
    ph->rectTransform()->Stretch(28, 0, 28, 0);
    ph->alignment = TextAnchor::MiddleLeft;
    ph->wrap = false;
    Text* t = CreateText("Text", &bg->transform(), "", size.y * 0.42f, UIStyle::textDark);
    t->rectTransform()->Stretch(28, 0, 28, 0);
    t->alignment = TextAnchor::MiddleLeft;
    t->wrap = false;
    field->textComponent = t;
    field->placeholder = ph;
    field->targetGraphic = bg;
    return field;
}

ScrollRect* CreateScrollView(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size,
                             float contentHeight) {
    Image* bg = CreateImage(name, parent, Color(0, 0, 0, 0.25f), SpriteFactory::RoundedRect(24), position, size);
    // Mask, ScrollRect and background share one object, so the clipped area and the viewport are
    // the same rect.
    bg->gameObject()->AddComponent<RectMask2D>();
    auto* sr = bg->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = CreateRect("Content", &bg->transform());
    // Anchored along the top edge with a top pivot, the content takes the view's width, grows
    // downwards as its height increases and starts out showing its top.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, contentHeight};
    content->anchoredPosition = {0, 0};
    sr->content = content;
    sr->viewport = bg->rectTransform();
    return sr;
}

}  // namespace platform::UI
