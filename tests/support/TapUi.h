#pragma once
// A tap on a UI element the way a finger makes it, for tests that drive screens.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/ui/RectTransform.h"

namespace testsupport {

// Presses and releases the pointer at the centre of target, a frame each. Fails the test
// when target is missing or not shown (a tap on it would miss).
inline void TapUi(platform::Engine& engine, platform::Component* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->gameObject()->activeInHierarchy()) << target->DebugName();
    glm::vec2 p = target->GetComponent<platform::RectTransform>()->ScreenRect().center();
    platform::Input::InjectPointerMove(p);
    platform::Input::InjectPointerDown(p);
    engine.Frame();
    platform::Input::InjectPointerUp(p);
    engine.Frame();
}

}  // namespace testsupport
