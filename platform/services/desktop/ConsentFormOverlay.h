#pragma once
// The desktop consent form: a full-screen overlay with a short privacy text and two
// buttons, Agree and Decline. done(agreed) runs once when the player answers (the overlay
// is then destroyed); a form torn down with its scene answers nothing.
#include <functional>

#include "platform/core/Component.h"

namespace platform {

class Button;

class ConsentFormOverlay : public Component {
public:
    static constexpr int SORTING_ORDER = 4500;
    static ConsentFormOverlay* Show(std::function<void(bool agreed)> done);

    Button* agreeButton = nullptr;
    Button* declineButton = nullptr;
    void Answer(bool agreed);

private:
    std::function<void(bool)> done_;
};

}  // namespace platform
