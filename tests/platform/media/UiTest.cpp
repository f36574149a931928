// Screen-space UI without GL: layout, the UI ray cast, and clicks through input injection.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/EventSystem.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Mask.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Slider.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

// Checks layout, ray casts, button clicks and slider drags with no presenter set. The tests build
// elements under the fixture's canvas, then either ask for rectangles and hits directly or inject
// pointer events and run engine frames to deliver them. Screen size and EventSystem state are
// reached through static calls and outlive a test, so both are put back before and after each one.
// The engine is a member, so it exists before SetUp creates the canvas.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        EventSystem::Reset();
        canvas = Canvas::Create("Canvas");
    }
    void TearDown() override {
        Screen::Set(1080, 1920);
        EventSystem::Reset();
    }
    // Press and release get a frame each, so the press is handled before the release arrives. At
    // 1080 x 1920 the points equal canvas units.
    void Click(glm::vec2 screen) {
        Input::InjectPointerDown(screen);
        engine.Frame();
        Input::InjectPointerUp(screen);
        engine.Frame();
    }
    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(UiFixture, RectFollowsAnchorsPivotAndOffsetsAtTwoScreenSizes) {
    RectTransform* rt = UI::CreateRect("Box", &canvas->transform());
    rt->Place({1, 0}, {-50, 100}, {200, 80}, {1, 0});  // bottom-right corner, 50 in and 100 up
    RectTransform* child = UI::CreateRect("Child", &rt->transform());
    // The insets are left, bottom, right, top. The parent spans x 830 to 1030 and y 100 to 180, so
    // the child starts at 840, 120 and measures 160 x 60; at scale 0.5 that is 420, 60 and 80 x 30
    // pixels.
    child->Stretch(10, 20, 30, 0);

    // The box is in canvas units, so it stays the same at both sizes; childScreen is in pixels and
    // takes the scale.
    struct Case {
        int w, h;
        Rect box, childScreen;
    };
    // 540 x 960: scale 0.5, canvas 1080 x 1920. 1080 x 2400: scale 1, canvas 1080 x 2400.
    const Case cases[] = {
        {540, 960, Rect(830, 100, 200, 80), Rect(420, 60, 80, 30)},
        {1080, 2400, Rect(830, 100, 200, 80), Rect(840, 120, 160, 60)},
    };
    for (const Case& c : cases) {
        Screen::Set(c.w, c.h);
        EXPECT_EQ(rt->WorldRect(), c.box) << c.w;
        EXPECT_EQ(child->ScreenRect(), c.childScreen) << c.w;
    }
    EXPECT_EQ(child->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->offsetMax(), glm::vec2(-30, 0));
    // The lower-left corner stays put while the size becomes 200 - 10 - 10 = 180 by 80 - 20 - 10 =
    // 50.
    child->SetOffsetMax({-10, -10});
    Screen::Set(1080, 1920);
    EXPECT_EQ(child->WorldRect(), Rect(840, 120, 180, 50));
}

TEST_F(UiFixture, RaycastFindsTopmostAndMissesThroughAGapAndDisabledGroups) {
    Image* back = UI::CreateImage("Back", &canvas->transform(), Colors::white, nullptr, {0, 0}, {600, 600});
    Image* front = UI::CreateImage("Front", &back->transform(), Colors::red, nullptr, {0, 0}, {200, 200});
    // Spans x 940 to 1040 while the back image ends at 840, so a ray at 920 hits neither.
    Image* side = UI::CreateImage("Side", &canvas->transform(), Colors::blue, nullptr, {450, 0}, {100, 100});
    (void)side;
    glm::vec2 centre(540, 960);
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), front->gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost(centre + glm::vec2(250, 0)), back->gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost(centre + glm::vec2(380, 0)), nullptr);  // gap between back and side
    EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 2u);

    front->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), back->gameObject());
    // The front image has already opted out, so once the group stops blocking, nothing is left to
    // hit at the centre.
    auto* group = back->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), nullptr);
    group->blocksRaycasts = true;
    back->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), nullptr);

    // With the back image inactive, the hit at x 990 has to come from the side image.
    Input::InjectPointerMove(centre + glm::vec2(450, 0));
    engine.Frame();
    EXPECT_TRUE(UI::IsPointerOverUI());
}

TEST_F(UiFixture, MaskClipsRaycastsOfChildren) {
    Image* view = UI::CreateImage("View", &canvas->transform(), Colors::white, nullptr, {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    // The view cannot be hit itself, yet its mask still clips: x 840 lies within the wide child
    // (140 to 940) but past the view's right edge at 640.
    view->raycastTarget = false;
    Image* wide = UI::CreateImage("Wide", &view->transform(), Colors::red, nullptr, {0, 0}, {800, 100});
    EXPECT_EQ(EventSystem::RaycastTopmost({540, 960}), wide->gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost({540 + 300, 960}), nullptr);
}

TEST_F(UiFixture, ButtonClicksReachListenersUntilRemovedAndNeverWhenNotInteractable) {
    Button* b = UI::CreateButton("Go", &canvas->transform(), "GO", Colors::green, {0, 0}, {300, 150});
    int a = 0, c = 0;
    int idA = b->onClick.AddListener([&] { ++a; });
    b->onClick.AddListener([&] { ++c; });
    Click({540, 960});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(b->onClick.RemoveListener(idA));
    Click({540, 960});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
    Click({540 + 400, 960});  // outside
    EXPECT_EQ(c, 2);

    b->interactable = false;
    Click({540, 960});
    EXPECT_EQ(c, 2);
    b->interactable = true;
    // The group sits on an ancestor, so it stops clicks even though the button's own flag is true
    // again.
    auto* g = canvas->gameObject()->AddComponent<CanvasGroup>();
    g->interactable = false;
    Click({540, 960});
    EXPECT_EQ(c, 2);
    g->interactable = true;

    // Press inside, release outside: no click; the pressed state shows while held.
    Input::InjectPointerDown({540, 960});
    engine.Frame();
    EXPECT_TRUE(b->isPressed());
    Input::InjectPointerUp({540 + 400, 960});
    engine.Frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(c, 2);
}

TEST_F(UiFixture, SliderFollowsThePointerAndNotifies) {
    Slider* s = UI::CreateSlider("S", &canvas->transform(), Colors::cyan, {0, 0}, {600, 48});
    // Starts outside the slider values used below, so a match proves the listener ran.
    float seen = -1;
    s->onValueChanged.AddListener([&](float v) { seen = v; });
    // The fill area spans 6 units in from each end: x from 246 to 834.
    Input::InjectPointerDown({246 + 588 * 0.25f, 960});
    engine.Frame();
    EXPECT_NEAR(s->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(seen, 0.25f, 1e-3f);
    // The pointer is still down from the press, so this move drags the value on to 0.9.
    Input::InjectPointerMove({246 + 588 * 0.9f, 960});
    engine.Frame();
    Input::InjectPointerUp({246 + 588 * 0.9f, 960});
    engine.Frame();
    EXPECT_NEAR(s->value(), 0.9f, 1e-3f);
    // The fill shows the value through its right anchor, not through a width in units.
    EXPECT_NEAR(s->fillRect->anchorMax.x, 0.9f, 1e-3f);
}
