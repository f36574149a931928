// Offscreen pictures on Mesa's software renderer. These need GL: without it the
// presenter cannot be made and the tests fail (they never skip).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/Camera.h"
#include "platform/media/DevOverlay.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Presenter.h"
#include "platform/media/Sprite.h"
#include "platform/media/gl/Renderer.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/sandbox/Sandbox.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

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

TEST_F(Picture, AFullScreenOpaqueImageLeavesTheCamerasOutAndThePictureAsDrawnWithThem) {
    auto p = MakePresenter(270, 480);
    ASSERT_NE(p, nullptr);
    Camera* cam = engine.scene().Create("Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 6, -6});
    cam->transform().LookAt(glm::vec3(0));
    engine.scene().Create("Box")->AddComponent<MeshRenderer>(PrimitiveType::Box, Colors::red, false);
    Canvas* canvas = Canvas::Create("Canvas");
    Image* cover = UI::CreateImage("Cover", &canvas->transform(), Colors::white,
                                   SpriteFactory::VerticalGradient(HexColor(0x3D7FB8), HexColor(0x6BBF7A), 256));
    cover->rectTransform()->Stretch();
    ImageData hidden = Render(*p);
    EXPECT_EQ(p->renderer().stats().meshRenderers, 0);
    // The same frame with the cameras drawn under the image: not a pixel differs.
    cover->color.a = 0.999f;
    ImageData drawn = Render(*p);
    EXPECT_EQ(p->renderer().stats().meshRenderers, 1);
    cover->color.a = 1.f;
    EXPECT_EQ(hidden.rgba, Render(*p).rgba);
    int differ = 0;
    for (size_t i = 0; i < hidden.rgba.size(); ++i) differ += std::abs(hidden.rgba[i] - drawn.rgba[i]) > 1;
    EXPECT_EQ(differ, 0);
    // Slid aside a little, the box shows beside it.
    cover->rectTransform()->anchoredPosition.x = 400.f;
    Render(*p);
    EXPECT_EQ(p->renderer().stats().meshRenderers, 1);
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

namespace {
std::string GoldenPath(const std::string& name) { return std::string(SOURCE_DIR) + "/tests/platform/media/golden/" + name; }

// Fraction of pixels whose channels differ by more than `tol` levels, and the mean difference.
std::pair<double, double> Compare(const ImageData& a, const ImageData& b, int tol) {
    if (a.width != b.width || a.height != b.height) return {1.0, 255.0};
    size_t off = 0;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
            worst = std::max(worst, d);
            sum += d;
        }
        off += worst > tol;
    }
    size_t n = a.rgba.size() / 4;
    return {static_cast<double>(off) / static_cast<double>(n), sum / static_cast<double>(n * 3)};
}
}  // namespace

// The sandbox against its committed reference picture (regenerate with UPDATE_GOLDEN=1
// after an intended change of the look). Output is bit-identical on the same Mesa; the
// tolerance absorbs small rasteriser differences between Mesa versions.
TEST_F(Picture, SandboxMatchesItsReferencePicture) {
    auto p = MakePresenter(270, 480);
    ASSERT_NE(p, nullptr);
    engine.SetSceneBuilder([](Scene& s) { BuildSandboxScene(s); });
    engine.BuildScene();
    engine.SetPresenter(p.get());
    engine.StepFrames(20);
    engine.SetPresenter(nullptr);
    ImageData pic = p->ReadPixels();
    const std::string golden = GoldenPath("sandbox_270x480.png");
    if (std::getenv("UPDATE_GOLDEN")) {
        ASSERT_TRUE(pic.SavePng(golden));
    }
    auto ref = ImageData::LoadPng(golden);
    ASSERT_TRUE(ref.has_value()) << "missing reference " << golden << " (run with UPDATE_GOLDEN=1 to make it)";
    auto [off, mean] = Compare(pic, *ref, 24);
    if (off > 0.005 || mean > 1.5) pic.SavePng(std::string(SOURCE_DIR) + "/build/sandbox_270x480.actual.png");
    EXPECT_LE(off, 0.005) << "see build/sandbox_270x480.actual.png";
    EXPECT_LE(mean, 1.5);
}

TEST_F(Picture, DeveloperOverlayDrawsOnlyWhenToggledOn) {
    PresenterOptions o;
    o.width = 270;
    o.height = 480;
    o.offscreen = true;
    o.msaa = 0;
    o.audio = false;
    o.overlay = true;
    std::string error;
    auto p = MediaPresenter::Create(o, error);
    ASSERT_NE(p, nullptr) << error;
    EXPECT_FALSE(p->overlayVisible());
    int panelCalls = 0;
    int panel = DevOverlay::AddPanel("Test", [&] { ++panelCalls; });
    ImageData off = Render(*p);
    EXPECT_EQ(panelCalls, 0);
    p->SetOverlayVisible(true);
    EXPECT_TRUE(DevOverlay::visible());
    Render(*p);  // the first frame builds the font atlas and windows
    ImageData on = Render(*p);
    EXPECT_EQ(panelCalls, 2);
    DevOverlay::RemovePanel(panel);
    int changed = 0;
    for (int y = 380; y < 470; ++y)
        for (int x = 10; x < 100; ++x) changed += !Near(At(on, x, y), At(off, x, y), 0.05f);
    EXPECT_GT(changed, 500);
    p->SetOverlayVisible(false);
    EXPECT_EQ(Render(*p).rgba, off.rgba);
}

TEST_F(Picture, CameraRendersIntoATextureAndWritesPng) {
    auto p = MakePresenter(64, 64);
    ASSERT_NE(p, nullptr);
    Camera* cam = engine.scene().Create("Portrait")->AddComponent<Camera>();
    cam->backgroundColor = Colors::blue;
    cam->transform().SetPosition({0, 0, -3});
    engine.scene().Create("Ball")->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Colors::green, false);
    cam->targetTexture = std::make_shared<RenderTexture>(32, 48);
    ASSERT_TRUE(cam->Render());
    const ImageData& img = cam->targetTexture->image();
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 48);
    EXPECT_TRUE(Near(img.GetPixel(16, 24), Colors::green));
    EXPECT_TRUE(Near(img.GetPixel(1, 1), Colors::blue));

    std::string path = (std::filesystem::temp_directory_path() / "camera_render_test.png").string();
    ASSERT_TRUE(cam->RenderToPng(path, 40, 20));
    auto back = ImageData::LoadPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 40);
    EXPECT_TRUE(Near(back->GetPixel(20, 10), Colors::green));
    std::remove(path.c_str());
    // A camera with a texture stays out of the screen's picture; shown through its sprite
    // it renders every frame when asked to.
    ImageData screen = Render(*p);
    EXPECT_FALSE(Near(At(screen, 32, 32), Colors::green));
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->autoRender = true;
    Canvas* canvas = Canvas::Create("Canvas");
    UI::CreateImage("View", &canvas->transform(), Colors::white, cam->targetTexture->sprite(), {0, 0}, {1080, 1920});
    Camera* screenCam = engine.scene().Create("ScreenCamera")->AddComponent<Camera>();
    screenCam->backgroundColor = Colors::red;
    screenCam->transform().SetPosition({0, 0, 5});  // looking away from the ball
    screen = Render(*p);
    EXPECT_TRUE(Near(At(screen, 32, 32), Colors::green));
    EXPECT_TRUE(Near(At(screen, 1, 1), Colors::red));  // transparent background shows the screen behind
}

// A target's colour and depth storage are renderbuffers: both go with the target, and no
// texture that happens to share a number goes with them.
TEST_F(Picture, ARenderTargetReleasesBothRenderbuffersAndNoTexture) {
    auto p = MakePresenter(32, 32);
    ASSERT_NE(p, nullptr);
    Canvas* canvas = Canvas::Create("Canvas");
    UI::CreateImage("Block", &canvas->transform(), Colors::white, SpriteFactory::White(), {0, 0}, {200, 200});
    Render(*p);  // uploads the white sprite's page
    const uint32_t page = SpriteFactory::White()->texture->glHandle;
    ASSERT_NE(page, 0u);
    Camera* cam = engine.scene().Create("Portrait")->AddComponent<Camera>();
    uint32_t color = 0, depth = 0;
    {
        auto target = std::make_shared<RenderTexture>(16, 16);
        cam->targetTexture = target;
        ASSERT_TRUE(cam->Render());
        color = target->glColor;
        depth = target->glDepth;
        ASSERT_TRUE(glIsRenderbuffer(color));
        cam->targetTexture.reset();
    }
    EXPECT_FALSE(glIsRenderbuffer(color));
    EXPECT_FALSE(glIsRenderbuffer(depth));
    EXPECT_TRUE(glIsTexture(page));
}

TEST_F(Picture, AtlasPageTakesNewSpritesAsRegionUploads) {
    auto p = MakePresenter(64, 64);
    ASSERT_NE(p, nullptr);
    Canvas* canvas = Canvas::Create("Canvas");
    SpritePtr red = SpriteAtlas::Add("test/red", ImageData(16, 16, Colors::red));
    ASSERT_NE(red, nullptr);
    UI::CreateImage("Red", &canvas->transform(), Colors::white, red, {-1000, 0}, {2000, 4000});
    Render(*p);  // the page goes up whole once
    // A sprite added later to the same page (the page is in use) goes up as its own area.
    SpritePtr green = SpriteAtlas::Add("test/green", ImageData(16, 16, Colors::green));
    ASSERT_EQ(green->texture, red->texture);
    UI::CreateImage("Green", &canvas->transform(), Colors::white, green, {1000, 0}, {2000, 4000});
    ImageData shot = Render(*p);
    EXPECT_EQ(p->renderer().stats().textureUploads, 0);
    EXPECT_EQ(p->renderer().stats().regionUploads, 1);
    EXPECT_TRUE(Near(At(shot, 16, 32), Colors::red));
    EXPECT_TRUE(Near(At(shot, 48, 32), Colors::green));
    // New pixels in an existing sprite's place reach the screen the same way.
    ASSERT_TRUE(SpriteAtlas::Replace(*red, ImageData(16, 16, Colors::blue)));
    EXPECT_FALSE(SpriteAtlas::Replace(*red, ImageData(8, 8, Colors::blue)));  // another size
    shot = Render(*p);
    EXPECT_EQ(p->renderer().stats().textureUploads, 0);
    EXPECT_EQ(p->renderer().stats().regionUploads, 1);
    EXPECT_TRUE(Near(At(shot, 16, 32), Colors::blue));
    EXPECT_TRUE(Near(At(shot, 48, 32), Colors::green));
}

TEST_F(Picture, CamerasDrawIntoAreasOfOneTargetReadBackOnce) {
    auto p = MakePresenter(64, 64);
    ASSERT_NE(p, nullptr);
    engine.scene().Create("Ball")->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Colors::green, false);
    Camera* cam = engine.scene().Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -3});
    RenderTexture sheet(64, 32);
    // Left half on red, right half on blue; the ball in the middle of each.
    cam->backgroundColor = Colors::red;
    ASSERT_TRUE(p->renderer().DrawCameraInto(*cam, sheet, 0, 0, 32, 32));
    cam->backgroundColor = Colors::blue;
    ASSERT_TRUE(p->renderer().DrawCameraInto(*cam, sheet, 32, 0, 32, 32));
    EXPECT_TRUE(sheet.image().empty());  // nothing read back yet
    p->renderer().ReadBack(sheet, false);
    const ImageData& img = sheet.image();
    ASSERT_EQ(img.width, 64);
    EXPECT_TRUE(Near(img.GetPixel(1, 1), Colors::red));
    EXPECT_TRUE(Near(img.GetPixel(62, 30), Colors::blue));
    EXPECT_TRUE(Near(img.GetPixel(16, 16), Colors::green));
    EXPECT_TRUE(Near(img.GetPixel(48, 16), Colors::green));
}

// A picture that is only shown stays with the driver: UI images sample it the right way up,
// and fade it like any image (its colours are premultiplied by alpha over the clear background).
TEST_F(Picture, APictureLeftWithTheDriverIsShownUprightAndFadesWithItsImage) {
    auto p = MakePresenter(64, 64);
    ASSERT_NE(p, nullptr);
    Camera* cam = engine.scene().Create("Stage")->AddComponent<Camera>();
    cam->backgroundColor = Colors::clear;
    cam->transform().SetPosition({0, 0, -3});
    cam->targetTexture = std::make_shared<RenderTexture>(32, 32);
    cam->targetTexture->readBack = false;
    cam->autoRender = true;
    // A box in the upper half of the stage camera's view only.
    GameObject* box = engine.scene().Create("Box");
    box->AddComponent<MeshRenderer>(PrimitiveType::Box, Colors::green, false);
    box->transform().SetPosition({0, 0.6f, 0});
    box->transform().SetLocalScale({3.f, 1.f, 1.f});
    Canvas* canvas = Canvas::Create("Canvas");
    Image* view = UI::CreateImage("View", &canvas->transform(), Colors::white, cam->targetTexture->sprite(), {0, 0},
                                  {1080, 1920});
    Camera* screenCam = engine.scene().Create("ScreenCamera")->AddComponent<Camera>();
    screenCam->backgroundColor = Colors::red;
    screenCam->transform().SetPosition({0, 0, 5});  // looking away from the box
    ImageData screen = Render(*p);
    EXPECT_TRUE(Near(At(screen, 32, 50), Colors::green));
    EXPECT_TRUE(Near(At(screen, 32, 12), Colors::red));  // the clear lower half shows what is behind
    EXPECT_TRUE(cam->targetTexture->image().empty()) << "nothing is read back";
    EXPECT_EQ(cam->targetTexture->glColor, 0u) << "the colour is the sprite's texture";
    view->color = Color(1, 1, 1, 0.5f);
    screen = Render(*p);
    EXPECT_EQ(p->renderer().stats().textureUploads, 0) << "made once, never uploaded";
    EXPECT_TRUE(Near(At(screen, 32, 50), Color(0.5f, 0.5f, 0, 1))) << "half the picture over the red";
    EXPECT_TRUE(Near(At(screen, 32, 12), Colors::red));
}

// A frame handed to a software renderer in parts (so it holds less binned work at a time) is
// the same picture, and the busiest frame since the last look is kept for the memory report.
TEST_F(Picture, AFrameHandedOverInPartsIsTheSamePicture) {
    auto p = MakePresenter(96, 96);
    ASSERT_NE(p, nullptr);
    Camera* cam = engine.scene().Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Colors::black;
    cam->transform().SetPosition({0, 0, -12});
    // Overlapping shapes, lit and unlit, in ten draws: the order of the parts shows in the depth test.
    const PrimitiveType shapes[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                    PrimitiveType::Cone, PrimitiveType::Box};
    for (int i = 0; i < 60; ++i) {
        GameObject* o = engine.scene().Create("Piece");
        o->AddComponent<MeshRenderer>(shapes[i % 5], Color(0.2f + 0.01f * i, 0.9f - 0.01f * i, 0.5f, 1), i % 2 == 0);
        o->transform().SetPosition({static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) - 3.5f, 0.3f * (i % 5)});
        o->transform().SetLocalScale(glm::vec3(1.6f));
    }
    Canvas* canvas = Canvas::Create("Canvas");
    UI::CreateImage("Bar", &canvas->transform(), Color(1, 1, 1, 0.5f), nullptr, {0, 0}, {1080, 300});
    p->renderer().SetTrianglesPerSubmit(0);
    const ImageData whole = Render(*p);
    const RenderStats wholeStats = p->renderer().stats();
    EXPECT_EQ(wholeStats.parts, 1);
    p->renderer().SetTrianglesPerSubmit(1000);
    const ImageData parts = Render(*p);
    EXPECT_GT(p->renderer().stats().parts, 4);
    EXPECT_EQ(p->renderer().stats().triangles, wholeStats.triangles);
    EXPECT_TRUE(parts.rgba == whole.rgba) << "the same pixels";
    // The busiest frame so far, then none until the next frame.
    engine.scene().Find("Piece")->SetActive(false);
    Render(*p);
    EXPECT_LT(p->renderer().stats().triangles, wholeStats.triangles);
    EXPECT_EQ(p->renderer().TakeBusiestFrame().triangles, wholeStats.triangles);
    EXPECT_EQ(p->renderer().TakeBusiestFrame().triangles, 0);
}
