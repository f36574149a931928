#pragma once
// The loading overlay: hidden as the scene starts, and never shown again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform { class RectTransform; }

class LoadingManager : public platform::Component {
public:
    platform::Ref<platform::GameObject> popup;            // the overlay
    platform::Ref<platform::RectTransform> rootBar, fillBar;  // its progress bar (never moved)

    void Awake() override;
};
