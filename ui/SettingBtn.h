#pragma once
// An on/off switch of the settings popup: a track with the label "ON"/"OFF" and a knob.
// On: label left, knob right of the centre, green track; off: the reverse, grey track.
// Positions come from the absolute values of the current ones, so repeated calls are stable.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Color.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class SettingBtn : public platform::Component {
public:
    static constexpr const char* ON_TEXT = "ON";
    static constexpr const char* OFF_TEXT = "OFF";

    platform::Ref<platform::RectTransform> btnRec;   // the switch (not read by the game)
    platform::Ref<platform::Text> statusTxt;
    platform::Ref<platform::RectTransform> onOffGO;  // the knob
    platform::Ref<platform::Button> changeStatusBtn;
    platform::Ref<platform::Image> track;            // tinted by the state
    platform::Color onColor{0.30f, 0.78f, 0.31f, 1.f};
    platform::Color offColor{0.55f, 0.58f, 0.64f, 1.f};

    glm::vec2 initStatusPos{0.f}, initOnOffGOPos{0.f};

    void SetStatus(bool isOn);
    bool isOn() const { return isOn_; }

private:
    void Setup();
    bool isOn_ = false;
};
