// Offscreen pictures on Mesa's software renderer. These need GL: without it the
// presenter cannot be made and the tests fail (they never skip).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Presenter.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

std::unique_ptr<MediaPresenter> MakePresenter(int w, int h) {
    PresenterOptions o;
    o.width = w;
    o.height = h;
    o.offscreen = true;
    o.msaa = 0;
    o.audio = false;
    o.overlay = false;
    std::string error;
    auto p = MediaPresenter::Create(o, error);
    EXPECT_NE(p, nullptr) << "offscreen GL is missing: " << error;
    return p;
}

bool Near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// Screen pixel (bottom-left origin) of a picture (top row first).
Color At(const ImageData& img, int x, int y) { return img.GetPixel(x, img.height - 1 - y); }

class Picture : public ::testing::Test {
protected:
    ImageData Render(MediaPresenter& p) {
        engine.SetPresenter(&p);
        engine.Frame();
        engine.SetPresenter(nullptr);
        return p.ReadPixels();
    }
    Engine engine;
};

}  // namespace

TEST_F(Picture, ColouredBoxAppearsWhereTheCameraPutsIt) {
    auto p = MakePresenter(270, 480);
    ASSERT_NE(p, nullptr);
    Camera* cam = engine.scene().Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Colors::black;
    cam->transform().SetPosition({0, 6, -6});
    cam->transform().LookAt(glm::vec3(0));
    GameObject* box = engine.scene().Create("Box");
    box->AddComponent<MeshRenderer>(PrimitiveType::Box, Colors::red, false);  // unlit: exact colour
    box->transform().SetPosition({1.5f, 0, 1});
    ImageData img = Render(*p);
    glm::vec3 s = cam->WorldToScreenPoint(box->transform().position());
    EXPECT_TRUE(Near(At(img, static_cast<int>(s.x), static_cast<int>(s.y)), Colors::red));
    glm::vec3 far = cam->WorldToScreenPoint({-2.f, 0, -1});
    EXPECT_TRUE(Near(At(img, static_cast<int>(far.x), static_cast<int>(far.y)), Colors::black));
}

TEST_F(Picture, UiElementCoversExactlyItsRectAtTwoWindowSizes) {
    Canvas* canvas = Canvas::Create("Canvas");
    Image* img = UI::CreateImage("Block", &canvas->transform(), Colors::white, nullptr, {0, 0}, {200, 100});
    img->rectTransform()->Place({0, 0}, {100, 300}, {200, 100}, {0, 0});
    for (glm::ivec2 size : {glm::ivec2(270, 480), glm::ivec2(540, 960)}) {
        auto p = MakePresenter(size.x, size.y);
        ASSERT_NE(p, nullptr);
        ImageData pic = Render(*p);
        Rect r = img->rectTransform()->ScreenRect();
        int inside = 0, wrong = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                bool in = r.Contains({x + 0.5f, y + 0.5f});
                bool white = Near(At(pic, x, y), Colors::white);
                inside += in;
                wrong += in != white;
            }
        EXPECT_EQ(inside, static_cast<int>(r.width * r.height)) << size.x;
        EXPECT_EQ(wrong, 0) << size.x;
    }
}

TEST_F(Picture, TextRendersAndCanvasGroupAtZeroHidesChildren) {
    auto p = MakePresenter(270, 480);
    ASSERT_NE(p, nullptr);
    Canvas* canvas = Canvas::Create("Canvas");
    Text* t = UI::CreateText("Text", &canvas->transform(), "HELLO", 120, Colors::white, {0, 0}, {900, 200});
    ImageData blank;
    {
        t->gameObject()->SetActive(false);
        blank = Render(*p);
        t->gameObject()->SetActive(true);
    }
    ImageData withText = Render(*p);
    Rect r = t->rectTransform()->ScreenRect();
    int lit = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) {
            bool changed = !Near(At(withText, x, y), At(blank, x, y), 0.1f);
            if (changed && r.Contains({x + 0.5f, y + 0.5f})) ++lit;
            else if (changed) ++outside;
        }
    EXPECT_GT(lit, 300);  // five large letters
    EXPECT_EQ(outside, 0);

    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.f;
    EXPECT_EQ(Render(*p).rgba, blank.rgba);
}
