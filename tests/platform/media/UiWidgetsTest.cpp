// Input fields, scroll views, the safe area and UI tweens, headless through input injection.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/EventSystem.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/InputField.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/SafeArea.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/UITweens.h"

using namespace platform;

// The fixture runs a real engine without a window: a test builds widgets on a fresh canvas,
// injects input, and steps frames so that the engine can deliver it before the results are read.
// Screen, safe area and event system are reached through static calls and outlive a test, so they
// are set before it and the last two are put back after it. Positions are pixels on a 1080 by 1920
// screen with y pointing up, so widgets placed at {0, 0} sit around (540, 960).
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        Screen::SetSafeArea({});
        EventSystem::Reset();
        canvas = Canvas::Create("Canvas");
    }
    void TearDown() override {
        Screen::SetSafeArea({});
        EventSystem::Reset();
    }
    // Press and release get a frame each, so the event system sees the pointer held down before it
    // goes up.
    void Click(glm::vec2 p) {
        Input::InjectPointerDown(p);
        engine.Frame();
        Input::InjectPointerUp(p);
        engine.Frame();
    }
    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(Widgets, InputFieldTakesTypedTextBackspaceAndEndsOnReturn) {
    InputField* f = UI::CreateInputField("Name", &canvas->transform(), "Your name", {0, 0});
    f->characterLimit = 5;
    std::vector<std::string> changes, ends;
    f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    f->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    // This text arrives while nothing has the focus and must be dropped, not kept for later: the
    // field would otherwise start with "ab" after the click.
    Input::InjectText("ab");
    engine.Frame();
    EXPECT_EQ(f->text(), "");  // not focused yet
    Click({540, 960});
    ASSERT_TRUE(f->isFocused());
    // The input is six characters in seven bytes. The limit counts characters, so five of them,
    // six bytes long, remain; a limit in bytes would also lose the "o".
    Input::InjectText("h\xC3\xA9llo!");  // UTF-8, cut at the limit of five characters
    engine.Frame();
    EXPECT_EQ(f->text(), "h\xC3\xA9llo");
    Input::InjectKeyDown(KeyCode::Backspace);
    engine.Frame();
    Input::InjectKeyUp(KeyCode::Backspace);
    engine.Frame();
    EXPECT_EQ(f->text(), "h\xC3\xA9ll");
    EXPECT_FALSE(f->placeholder->enabled());
    Input::InjectKeyDown(KeyCode::Return);
    engine.Frame();
    EXPECT_FALSE(f->isFocused());
    // One injected string gives one change, however many characters it holds, and the backspace
    // gives the second.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9ll"}));
    EXPECT_EQ(f->textComponent->text, "h\xC3\xA9ll");

    f->contentType = InputField::ContentType::IntegerNumber;
    f->SetText("");
    f->ActivateInputField();
    // The integer filter drops the letter alone and goes on reading, so the "2" behind it still
    // arrives.
    Input::InjectText("1a2");
    engine.Frame();
    EXPECT_EQ(f->text(), "12");
    Click({540, 300});  // a click elsewhere takes the focus away
    EXPECT_FALSE(f->isFocused());
}

TEST_F(Widgets, ScrollViewScrollsClampedAndADragIsNoClick) {
    ScrollRect* sr = UI::CreateScrollView("List", &canvas->transform(), {0, 0}, {600, 400}, 1000);
    Button* item = UI::CreateButton("Item", &sr->content->transform(), "ITEM", Colors::green, {0, -100}, {400, 150});
    // With both anchors at the content's top centre, the offset of -100 counts from the top edge.
    // From the centre of the 1000 px content the item would lie about 600 px down, outside the 400
    // px view.
    item->rectTransform()->anchorMin = item->rectTransform()->anchorMax = {0.5f, 1.f};
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    EXPECT_NEAR(sr->normalizedPosition().y, 1.f, 1e-4f);  // starts at the top

    // The pointer is put over the view first, as the wheel acts on what lies under it.
    Input::InjectPointerMove({540, 960});
    Input::InjectWheel(-3.f);  // towards the bottom of the list
    engine.Frame();
    // Three notches move the content 180 px, so one notch is worth 60 px; a hundred more would go
    // far past the end.
    EXPECT_NEAR(sr->content->anchoredPosition.y, 180.f, 1e-3f);
    Input::InjectWheel(-100.f);
    engine.Frame();
    EXPECT_NEAR(sr->content->anchoredPosition.y, 600.f, 1e-3f);  // clamped: content 1000, view 400
    EXPECT_NEAR(sr->normalizedPosition().y, 0.f, 1e-4f);
    sr->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(sr->content->anchoredPosition.y, 0.f, 1e-3f);

    // Pressing the item and dragging scrolls the list and cancels the click.
    glm::vec2 itemCentre = item->rectTransform()->ScreenRect().center();
    Input::InjectPointerDown(itemCentre);
    engine.Frame();
    EXPECT_TRUE(item->isPressed());
    Input::InjectPointerMove(itemCentre + glm::vec2(0, 120));
    engine.Frame();
    Input::InjectPointerUp(itemCentre + glm::vec2(0, 120));
    engine.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->isPressed());
    EXPECT_GT(sr->content->anchoredPosition.y, 100.f);
    // Leftover speed from the drag could carry the list on during the next frames, so it is
    // stopped before the list returns to the top. The item's rectangle is then read anew for a
    // plain click, which must count.
    sr->StopMovement();
    sr->SetNormalizedPosition({0, 1});
    Click(item->rectTransform()->ScreenRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, SafeAreaFitterKeepsChildrenInsideTheSafeArea) {
    Screen::SetSafeArea({0, 60, 1080, 1740});  // 60 px bottom and 120 px top inset
    RectTransform* safe = UI::CreateRect("Safe", &canvas->transform());
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    RectTransform* top = UI::CreateRect("TopBar", &safe->transform());
    // Anchor and pivot are both at the top centre, so the bar hangs from the safe area's upper
    // edge at 60 + 1740 = 1800 and its lower edge lies at 1700.
    top->Place({0.5f, 1.f}, {0, 0}, {1080, 100}, {0.5f, 1.f});
    engine.Frame();
    EXPECT_EQ(top->ScreenRect(), Rect(0, 1700, 1080, 100));
    EXPECT_EQ(safe->ScreenRect(), Rect(0, 60, 1080, 1740));
}

TEST_F(Widgets, UiTweensReachTheirEndsAndDieWithTheTarget) {
    Image* img = UI::CreateImage("Img", &canvas->transform(), Colors::white, nullptr, {0, 0}, {100, 100});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    img->type = Image::Type::Filled;
    img->fillAmount = 0.f;
    UITweens::AnchorPos(img->rectTransform(), {200, -50}, 0.5f);
    UITweens::Fade(group, 0.25f, 0.5f);
    UITweens::FillAmount(img, 1.f, 0.5f)->SetEase(Ease::Linear);
    UITweens::ColorTo(img, Colors::red, 0.5f);
    engine.StepSeconds(0.25);
    // Half of the 0.5 s has passed, so the linear fill is near 0.5; the tolerance leaves room for
    // a frame more or less. The other tweens set no ease here and are checked at their ends alone.
    EXPECT_NEAR(img->fillAmount, 0.5f, 0.04f);
    engine.StepSeconds(0.3);
    EXPECT_EQ(img->rectTransform()->anchoredPosition, glm::vec2(200, -50));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.f);
    EXPECT_EQ(img->color, Colors::red);

    // The tween lasts a second and the test steps just a few frames, so it can't have finished by
    // itself: an inactive handle at the end means that destroying the target stopped it.
    auto t = UITweens::Fade(img, 0.f, 1.f);
    engine.StepFrames(2);
    Destroy(img->gameObject());
    engine.StepFrames(2);
    EXPECT_FALSE(t->IsActive());
}
