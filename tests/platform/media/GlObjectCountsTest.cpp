// GPU resources of scene objects go back to the driver when their owners go: after the
// objects of a "level" are destroyed, the live GL objects are what they were before it.
// Needs offscreen GL (Mesa's software renderer), as the picture tests do.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Mesh.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Presenter.h"
#include "platform/media/Sprite.h"
#include "platform/media/gl/GlObjectCounts.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

std::unique_ptr<MediaPresenter> MakePresenter() {
    PresenterOptions o = PresenterOptions::OffscreenPictures(96, 160);
    o.msaa = 0;
    std::string error;
    auto p = MediaPresenter::Create(o, error);
    EXPECT_NE(p, nullptr) << "offscreen GL is missing: " << error;
    return p;
}

bool Same(const GlObjectCounts& a, const GlObjectCounts& b) { return a.Describe() == b.Describe(); }

// One "level": a mesh of its own, a picture with a texture of its own, and a camera drawing
// into a render texture shown on the canvas; drawn for a few frames, then destroyed.
void PlayLevel(Engine& engine, Canvas* canvas, GlObjectCounts& during) {
    Scene& scene = engine.scene();
    std::vector<Vertex> v(3);
    v[1].position = {1, 0, 0};
    v[2].position = {0, 1, 0};
    GameObject* tri = scene.Create("Triangle");
    tri->AddComponent<MeshRenderer>(std::make_shared<Mesh>(v, std::vector<uint32_t>{0, 1, 2}), Material::Create());

    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(ImageData(600, 20, Colors::white));  // too big for the atlas
    sprite->rect = Rect(0, 0, 600, 20);
    Image* picture = UI::CreateImage("Picture", &canvas->transform(), Colors::white, sprite, {0, 0}, {60, 20});

    Camera* stage = scene.Create("Stage")->AddComponent<Camera>();
    stage->transform().SetPosition({0, 0, -3});
    stage->targetTexture = std::make_shared<RenderTexture>(32, 32);
    stage->autoRender = true;
    Image* shown = UI::CreateImage("Shown", &canvas->transform(), Colors::white, stage->targetTexture->sprite(),
                                   {0, 40}, {32, 32});
    sprite.reset();
    engine.StepFrames(3);
    during = gl_count::Live();

    scene.Destroy(tri);
    scene.Destroy(picture->gameObject());
    scene.Destroy(shown->gameObject());
    scene.Destroy(stage->gameObject());
    engine.StepFrames(2);
}

}  // namespace

TEST(GlObjectCounts, ALevelsObjectsGiveTheirGlObjectsBack) {
    auto p = MakePresenter();
    ASSERT_NE(p, nullptr);
    Engine engine;
    engine.SetPresenter(p.get());
    Camera* main = engine.scene().Create("Main")->AddComponent<Camera>();
    main->transform().SetPosition({0, 0, -3});
    Canvas* canvas = Canvas::Create("Canvas");
    engine.StepFrames(2);
    const GlObjectCounts before = gl_count::Live();
    EXPECT_GT(before.programs, 0);

    for (int level = 0; level < 3; ++level) {
        GlObjectCounts during;
        PlayLevel(engine, canvas, during);
        // The level made objects of every kind it owns...
        EXPECT_GT(during.textures, before.textures) << during.Describe();
        EXPECT_GT(during.buffers, before.buffers) << during.Describe();
        EXPECT_GT(during.vertexArrays, before.vertexArrays) << during.Describe();
        EXPECT_GT(during.framebuffers, before.framebuffers) << during.Describe();
        EXPECT_GT(during.renderbuffers, before.renderbuffers) << during.Describe();
        // ...and gave every one back once it was gone.
        EXPECT_TRUE(Same(gl_count::Live(), before)) << "level " << level << ": " << gl_count::Live().Describe()
                                                    << " after, " << before.Describe() << " before";
    }
    engine.SetPresenter(nullptr);
    p.reset();
    EXPECT_EQ(gl_count::Live().total(), 0);  // the context went, and its objects with it
}
