#pragma once
// Keeps its RectTransform's anchors on the screen's safe area (Screen::safeArea),
// so children laid out inside it stay clear of notches and rounded corners.
// Put it on a full-screen child of the canvas and build the HUD under it.
#include "platform/core/Component.h"

namespace platform {

class SafeAreaFitter : public Component {
public:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};

}  // namespace platform
