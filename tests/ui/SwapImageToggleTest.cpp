// The image toggle of the foundation library on the engine's Button and Image.
#include <gtest/gtest.h>

#include "foundation/SwapImageToggle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"

namespace {

// Builds a toggle, an image and a button on one object, clicks twice through the button's own
// event, and checks the sprite after each click and the values reported. A second object has no
// button and starts off. In both cases the toggle's fields are set while the build scope is open,
// and the sprite is checked only once the scope has closed.
TEST(SwapImageToggleUiTest, ClicksSwapTheButtonImageAndReport) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto on = std::make_shared<platform::Sprite>();
    on->name = "on";
    auto off = std::make_shared<platform::Sprite>();
    off->name = "off";

    platform::GameObject* go = engine.scene().Create("music toggle");
    Tessera::SwapImageToggle* toggle;
    platform::Image* image;
    platform::Button* button;
    {
        platform::Scene::BuildScope build(engine.scene());
        image = go->AddComponent<platform::Image>();
        button = go->AddComponent<platform::Button>();
        button->targetGraphic = image;
        toggle = go->AddComponent<Tessera::SwapImageToggle>();
        toggle->onImage = on;
        toggle->offImage = off;
    }
    EXPECT_EQ(image->sprite, on);
    std::vector<bool> reported;
    // Attached after the starting state was checked, so the list holds the two clicks alone: off
    // first, then on.
    toggle->onValueChanged = [&](bool v) { reported.push_back(v); };
    button->onClick.Invoke();
    EXPECT_EQ(image->sprite, off);
    button->onClick.Invoke();
    EXPECT_EQ(image->sprite, on);
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));

    // Starting off shows the off image; without a button it still shows the state.
    platform::GameObject* plain = engine.scene().Create("plain");
    platform::Image* plainImage;
    {
        platform::Scene::BuildScope build(engine.scene());
        plainImage = plain->AddComponent<platform::Image>();
        auto* t = plain->AddComponent<Tessera::SwapImageToggle>();
        // Set before the scope closes, so that off is the starting state and not a later change.
        t->isOn = false;
        t->onImage = on;
        t->offImage = off;
    }
    EXPECT_EQ(plainImage->sprite, off);
}

}  // namespace
