#pragma once
// Layout pieces the reward popups share (reference canvas 1080 x 1920): the dimmed screen,
// the root with its content and fade, a title panel with a close button, labels.
#include <string>

#include "platform/media/Sprite.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"

namespace RewardPopupKit {

inline const platform::Color DIM{0.03f, 0.04f, 0.08f, 0.7f};
inline const platform::Color BOX{0.11f, 0.14f, 0.24f, 1.f};
inline const platform::Color MUTED{0.72f, 0.76f, 0.86f, 1.f};

inline platform::Text* Label(const std::string& name, platform::Transform* parent, const std::string& text, float size,
                             platform::Color color, glm::vec2 at, glm::vec2 box) {
    platform::Text* t = platform::UI::CreateText(name, parent, text, size, color, at, box);
    t->alignment = platform::TextAnchor::MiddleCenter;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    t->outline = true;
    return t;
}

// A button with a drawn icon on its left and a label.
inline platform::Button* IconLabelButton(const std::string& name, platform::Transform* parent, const std::string& label,
                                         platform::Color color, platform::IconKind icon, glm::vec2 at, glm::vec2 size) {
    platform::Button* b = platform::UI::CreateButton(name, parent, label, color, at, size, 52.f);
    platform::Image* i = platform::UI::CreateImage("Icon", &b->transform(), platform::Colors::white,
                                                   platform::SpriteFactory::Icon(icon), {-size.x * 0.5f + 60.f, 4.f},
                                                   {72.f, 72.f});
    i->raycastTarget = false;
    return b;
}

// The popup's root (stretched, holding component T), its content with the dim and the
// fade, and the panel that pops in; returns the panel's transform.
template <class T>
platform::Transform* Frame(T* popup, platform::RectTransform* root, const std::string& title, glm::vec2 panelSize) {
    using namespace platform;
    RectTransform* content = UI::CreateRect("Content", &root->transform());
    content->Stretch();
    popup->popup = content->gameObject();
    popup->popAlpha = content->gameObject()->AddComponent<CanvasGroup>();
    Image* dim = UI::CreateImage("Dim", &content->transform(), DIM);
    dim->rectTransform()->Stretch();
    Image* panel = UI::CreatePanel("Panel", &content->transform(), UIStyle::panel, {0.f, 40.f}, panelSize);
    popup->transBG = &panel->transform();
    Transform* p = &panel->transform();
    Label("Title", p, title, 80.f, Colors::white, {0.f, panelSize.y * 0.5f - 90.f}, {panelSize.x - 300.f, 120.f});
    Button* close = UI::CreateButton("CloseButton", p, "", UIStyle::warning,
                                     {panelSize.x * 0.5f - 85.f, panelSize.y * 0.5f - 70.f}, {130.f, 130.f});
    Image* cross = UI::CreateImage("Icon", &close->transform(), Colors::white, SpriteFactory::Icon(IconKind::Cross),
                                   {0.f, 6.f}, {72.f, 72.f});
    cross->raycastTarget = false;
    popup->closeButton = close;
    return p;
}

}  // namespace RewardPopupKit
