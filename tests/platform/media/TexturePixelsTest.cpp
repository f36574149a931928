// Textures without their CPU copy once uploaded (the game's setting): areas edited later go
// up on their own, and what was uploaded before stays on screen. Needs offscreen GL.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/Presenter.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

class DroppedPixels : public ::testing::Test {
protected:
    void SetUp() override {
        Texture::dropPixelsAfterUpload = true;
        presenter = MediaPresenter::Create(PresenterOptions::OffscreenPictures(270, 480), error);
        ASSERT_NE(presenter, nullptr) << "offscreen GL is missing: " << error;
        engine.SetPresenter(presenter.get());
        canvas = Canvas::Create("Canvas");
    }
    void TearDown() override {
        engine.SetPresenter(nullptr);
        Texture::dropPixelsAfterUpload = false;
    }
    // A 16 x 16 square of `c` painted into the page at (x, y), shown as an image at `at`.
    Image* Square(int x, int y, Color c, glm::vec2 at) {
        ImageData& px = page->EditRegion(x, y, 16, 16);
        for (int yy = y; yy < y + 16; ++yy)
            for (int xx = x; xx < x + 16; ++xx) px.SetPixel(xx, yy, c);
        auto s = std::make_shared<Sprite>();
        s->texture = page;
        s->rect = Rect(static_cast<float>(x + 4), static_cast<float>(y + 4), 8, 8);
        return UI::CreateImage("Square", &canvas->transform(), Colors::white, s, at, {160, 160});
    }
    Color Centre(const ImageData& picture, Image* img) {
        const Rect r = img->rectTransform()->ScreenRect();
        return picture.GetPixel(static_cast<int>(r.center().x), picture.height - 1 - static_cast<int>(r.center().y));
    }
    ImageData Frame() {
        engine.Frame();
        return presenter->ReadPixels();
    }

    std::string error;
    Engine engine;
    std::unique_ptr<MediaPresenter> presenter;
    Canvas* canvas = nullptr;
    TexturePtr page = std::make_shared<Texture>(256, 256);
};

TEST_F(DroppedPixels, AreasEditedAfterTheUploadGoUpWithoutClearingWhatIsThere) {
    Image* red = Square(0, 0, Colors::red, {-300, 0});
    const ImageData first = Frame();
    EXPECT_FALSE(page->hasPixels());
    EXPECT_EQ(Centre(first, red), Colors::red);
    // Far apart: the box around both holds the red square, of which the new copy knows nothing.
    Image* green = Square(0, 200, Colors::green, {0, 0});
    Image* blue = Square(200, 0, Colors::blue, {300, 0});
    const ImageData second = Frame();
    EXPECT_EQ(Centre(second, red), Colors::red);
    EXPECT_EQ(Centre(second, green), Colors::green);
    EXPECT_EQ(Centre(second, blue), Colors::blue);
    EXPECT_FALSE(page->hasPixels());
    EXPECT_EQ(page->pixels().GetPixel(4, 4), Colors::clear);  // nothing to read on the CPU
}

}  // namespace
