// Whether the UI hides the whole frame (the renderer then leaves the 3D cameras out). No GL.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/FrameCover.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Mask.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

// The members are public because the case lambdas reach them through a FrameCover reference, which
// protected access would not allow from the derived test class. The engine is a member, so it
// exists before SetUp builds the canvas in its scene.
class FrameCover : public ::testing::Test {
public:
    void SetUp() override {
        Screen::Set(540, 960);
        Build();
    }
    // A canvas, a stretched holder and in it a white image over the whole screen.
    void Build() {
        canvas = Canvas::Create("Canvas");
        holder = UI::CreateRect("Holder", &canvas->transform());
        holder->Stretch();
        cover = UI::CreateImage("Cover", &holder->transform(), Colors::white);
        cover->rectTransform()->Stretch();
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { Screen::Set(1080, 1920); }
    // The size must match the one given to Screen in SetUp, since the cover is stretched over that
    // area.
    bool Hidden() { return UiHidesFrame(engine.scene(), 540, 960); }
    Engine engine;
    // These three point at objects of the scene; clearing the scene leaves them dangling until
    // Build sets them again.
    Canvas* canvas = nullptr;
    RectTransform* holder = nullptr;
    Image* cover = nullptr;
};

}  // namespace

TEST_F(FrameCover, AFullScreenOpaqueImageHidesTheFrameAndAnythingThatLetsAPixelThroughDoesNot) {
    struct Case {
        const char* what;
        std::function<void(FrameCover&)> change;
        bool hidden;
    };
    // Both colours are opaque, so the first gradient hides the frame. The second lowers the alpha
    // at one end only, which is already enough to let the frame show.
    const Color sky = HexColor(0x3D7FB8), grass = HexColor(0x6BBF7A);
    // Offsets are in canvas units, two to a pixel on this screen: an inset of 2 opens one pixel
    // row, and -192 slides the cover by 96 of the 960 pixels. Negative insets reach past the
    // edges, which still counts as covering.
    const Case cases[] = {
        {"white, stretched", [](FrameCover&) {}, true},
        {"opaque gradient", [=](FrameCover& f) { f.cover->sprite = SpriteFactory::VerticalGradient(sky, grass, 256); }, true},
        {"a little larger than the screen", [](FrameCover& f) { f.cover->rectTransform()->Stretch(-20, -20, -20, -20); }, true},
        {"gradient to a clear colour", [=](FrameCover& f) { f.cover->sprite = SpriteFactory::VerticalGradient(sky, WithAlpha(grass, 0.5f), 256); }, false},
        {"rounded corners", [](FrameCover& f) { f.cover->sprite = SpriteFactory::RoundedRect(24); }, false},
        {"colour alpha below 1", [](FrameCover& f) { f.cover->color.a = 0.98f; }, false},
        {"group alpha below 1", [](FrameCover& f) { f.holder->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; }, false},
        {"inactive", [](FrameCover& f) { f.cover->gameObject()->SetActive(false); }, false},
        {"disabled image", [](FrameCover& f) { f.cover->SetEnabled(false); }, false},
        {"one pixel short at the top", [](FrameCover& f) { f.cover->rectTransform()->Stretch(0, 0, 0, 2); }, false},
        {"slid down by a tenth", [](FrameCover& f) { f.cover->rectTransform()->anchoredPosition.y = -192.f; }, false},
        {"clipped by a mask", [](FrameCover& f) { f.holder->gameObject()->AddComponent<RectMask2D>(); }, false},
        {"mask that hides its graphic", [](FrameCover& f) { f.cover->gameObject()->AddComponent<Mask>()->showMaskGraphic = false; }, false},
        {"aspect preserved", [](FrameCover& f) { f.cover->preserveAspect = true; }, false},
        {"filled", [](FrameCover& f) { f.cover->type = Image::Type::Filled; f.cover->fillAmount = 0.5f; }, false},
    };
    for (const Case& c : cases) {
        // Each case changes the cover or its holder for good, so the tree is thrown away and
        // rebuilt before the next change is applied.
        engine.scene().Clear();
        Build();
        c.change(*this);
        EXPECT_EQ(Hidden(), c.hidden) << c.what;
    }
}

TEST_F(FrameCover, ACoverDeepInTheTreeCountsAndAnImageWithoutCanvasDoesNot) {
    RectTransform* inner = UI::CreateRect("Inner", &holder->transform());
    inner->Stretch();
    cover->transform().SetParent(&inner->transform(), false);
    // Stretched again after the move, so that it fills its new parent and the nesting is all that
    // differs from the plain case.
    cover->rectTransform()->Stretch();
    EXPECT_TRUE(Hidden());
    // Outside every canvas the renderer draws nothing of it.
    cover->transform().SetParent(nullptr, false);
    EXPECT_FALSE(Hidden());
}
