#pragma once
// Short ways to build UI trees in code, in the house style (rounded buttons with a
// darker bottom edge, outlined numbers, rounded panels with a soft shadow).
#include <string>

#include <glm/glm.hpp>

#include "platform/media/Color.h"
#include "platform/media/Sprite.h"

namespace platform {

class Transform;
class RectTransform;
class Image;
class Text;
class Button;
class Slider;
class InputField;
class ScrollRect;

namespace UIStyle {
inline const Color go{0.30f, 0.78f, 0.31f, 1};       // green: go / confirm
inline const Color gold{1.00f, 0.76f, 0.16f, 1};     // coins
inline const Color gem{0.20f, 0.82f, 0.95f, 1};      // gems
inline const Color warning{0.92f, 0.28f, 0.25f, 1};  // red
inline const Color panel{0.16f, 0.20f, 0.32f, 0.96f};
inline const Color panelLight{0.95f, 0.93f, 0.88f, 1};
inline const Color textDark{0.15f, 0.16f, 0.22f, 1};
}  // namespace UIStyle

namespace UI {
// A GameObject with a RectTransform, placed at `position` (anchors and pivot at the
// centre of the parent) with `size`.
RectTransform* CreateRect(const std::string& name, Transform* parent, glm::vec2 position = {0, 0},
                          glm::vec2 size = {100, 100});
Image* CreateImage(const std::string& name, Transform* parent, Color color, SpritePtr sprite = nullptr,
                   glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100});
Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                 Color color = Colors::white, glm::vec2 position = {0, 0}, glm::vec2 size = {600, 100});
// A rounded panel with a soft shadow.
Image* CreatePanel(const std::string& name, Transform* parent, Color color, glm::vec2 position, glm::vec2 size);
// A rounded button with a darker bottom edge and a centred label (outlined white text).
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                     glm::vec2 position = {0, 0}, glm::vec2 size = {420, 150}, float fontSize = 56.f);
Slider* CreateSlider(const std::string& name, Transform* parent, Color fill, glm::vec2 position,
                     glm::vec2 size = {600, 48});
InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder,
                             glm::vec2 position, glm::vec2 size = {600, 110});
// A vertical scroll view: the returned ScrollRect's content is a child to fill.
ScrollRect* CreateScrollView(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size,
                             float contentHeight);
}  // namespace UI

}  // namespace platform
