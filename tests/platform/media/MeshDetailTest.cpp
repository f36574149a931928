// Triangles the renderer spends on round shapes: a small one is drawn with a simpler mesh
// (and looks the same at that size), closed shapes show their outside only. Needs offscreen
// GL (Mesa's software renderer), as the picture tests do.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Mesh.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Presenter.h"
#include "platform/media/gl/Renderer.h"

using namespace platform;

namespace {

constexpr int kW = 200, kH = 200;

std::unique_ptr<MediaPresenter> MakePresenter() {
    PresenterOptions o = PresenterOptions::OffscreenPictures(kW, kH);
    o.msaa = 0;
    std::string error;
    auto p = MediaPresenter::Create(o, error);
    EXPECT_NE(p, nullptr) << "offscreen GL is missing: " << error;
    return p;
}

int Triangles(const Mesh& m) { return static_cast<int>(m.indices().size() / 3); }

class MeshDetail : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = MakePresenter();
        ASSERT_NE(presenter, nullptr);
        camera = engine.scene().Create("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Colors::black;
        camera->fieldOfView = 60.f;
        camera->transform().SetPosition({0, 0, -10});
        camera->transform().LookAt(glm::vec3(0));
        engine.SetPresenter(presenter.get());
    }
    void TearDown() override { engine.SetPresenter(nullptr); }
    // A lit sphere of `diameter` world units at the origin, drawn with `mesh`.
    MeshRenderer* Sphere(float diameter, MeshPtr mesh) {
        GameObject* o = engine.scene().Create("Sphere");
        auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(Colors::white, true));
        o->transform().SetLocalScale(glm::vec3(diameter));
        return r;
    }
    // Pixels across the camera's view of one world unit at the origin.
    float PixelsPerUnit() const { return kH / (2.f * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * 10.f); }
    ImageData Frame() {
        engine.Frame();
        return presenter->ReadPixels();
    }
    int DrawnTriangles() const { return presenter->renderer().stats().triangles; }
    // Drawn just under `switchPixels` across, `sphere` shows as `simpler`, and that picture
    // differs from the full mesh's only on a few pixels of the outline.
    void ExpectLooksLikeTheFullMesh(float switchPixels, const MeshPtr& sphere, const Mesh& simpler);

    Engine engine;
    std::unique_ptr<MediaPresenter> presenter;
    Camera* camera = nullptr;
};

TEST_F(MeshDetail, ARoundShapeIsDrawnWithTheMeshItsSizeOnScreenCallsFor) {
    const MeshPtr sphere = Mesh::Primitive(PrimitiveType::Sphere);
    ASSERT_NE(sphere->distant, nullptr);
    ASSERT_NE(sphere->middle, nullptr);
    ASSERT_LT(Triangles(*sphere->distant), Triangles(*sphere->middle));
    ASSERT_LT(Triangles(*sphere->middle), Triangles(*sphere));
    const struct {
        float pixels;
        const Mesh* drawn;
    } cases[] = {
        {0.5f * Mesh::kDistantPixels, sphere->distant.get()},
        {0.5f * (Mesh::kDistantPixels + Mesh::kMiddlePixels), sphere->middle.get()},
        {3.f * Mesh::kMiddlePixels, sphere.get()},
    };
    MeshRenderer* r = Sphere(1.f, sphere);
    for (const auto& c : cases) {
        r->transform().SetLocalScale(glm::vec3(c.pixels / PixelsPerUnit()));
        Frame();
        EXPECT_EQ(DrawnTriangles(), Triangles(*c.drawn)) << c.pixels << " pixels across";
    }
    // Shapes without simpler meshes (boxes) are drawn as they are at any size.
    r->mesh = Mesh::Primitive(PrimitiveType::Box);
    r->transform().SetLocalScale(glm::vec3(0.1f));
    Frame();
    EXPECT_EQ(DrawnTriangles(), Triangles(*Mesh::Primitive(PrimitiveType::Box)));
}

TEST_F(MeshDetail, AtTheirSwitchSizesTheSimplerMeshesLookLikeTheFullOne) {
    const MeshPtr sphere = Mesh::Primitive(PrimitiveType::Sphere);
    for (const auto& [switchPixels, simpler] : {std::pair{Mesh::kDistantPixels, sphere->distant},
                                                std::pair{Mesh::kMiddlePixels, sphere->middle}}) {
        SCOPED_TRACE(switchPixels);
        ExpectLooksLikeTheFullMesh(switchPixels, sphere, *simpler);
    }
}

void MeshDetail::ExpectLooksLikeTheFullMesh(float switchPixels, const MeshPtr& sphere, const Mesh& simpler) {
    // The full mesh alone: the same triangles without simpler versions.
    auto full = std::make_shared<Mesh>(sphere->vertices(), sphere->indices());
    // Just under the switch, as the renderer sizes it: seen at the distance of its nearest point
    // (2 r ppu / (distance - r) pixels, ppu at a distance of one unit), so it covers a little less.
    const float switchAt = 0.95f * switchPixels, ppu = 10.f * PixelsPerUnit();
    const float diameter = 2.f * switchAt * 10.f / (2.f * ppu + switchAt);
    MeshRenderer* r = Sphere(diameter, full);
    const ImageData fullPicture = Frame();
    ASSERT_EQ(DrawnTriangles(), Triangles(*full));
    r->mesh = sphere;
    const ImageData simplerPicture = Frame();
    ASSERT_EQ(DrawnTriangles(), Triangles(simpler));
    engine.scene().DestroyImmediate(r->gameObject());
    // A pixel on the outline: the background shows next to it in the full picture.
    auto onOutline = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (fullPicture.GetPixel(x + dx, y + dy).r == 0.f) return true;
        return false;
    };
    int covered = 0, differ = 0, inside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color a = fullPicture.GetPixel(x, y), b = simplerPicture.GetPixel(x, y);
            if (a.r > 0 || b.r > 0) ++covered;
            const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
            if (d <= 0.1f) continue;
            ++differ;
            if (!onOutline(x, y)) ++inside;
        }
    ASSERT_GT(covered, static_cast<int>(0.5f * diameter * diameter * PixelsPerUnit() * PixelsPerUnit()));
    // Only a few pixels of the outline change by more than a tenth; the shading inside holds.
    EXPECT_LE(differ, covered / 20) << differ << " of " << covered;
    EXPECT_EQ(inside, 0);
}

TEST_F(MeshDetail, AClosedShapeShowsItsOutsideOnly) {
    GameObject* o = engine.scene().Create("Box");
    o->AddComponent<MeshRenderer>(PrimitiveType::Box, Colors::red, false);
    o->transform().SetLocalScale(glm::vec3(4.f));
    const ImageData outside = Frame();
    EXPECT_NEAR(outside.GetPixel(kW / 2, kH / 2).r, 1.f, 0.02f);
    // From inside, the faces are seen from their back: none is drawn, the background shows.
    camera->transform().SetPosition({0, 0, 0.5f});
    const ImageData inside = Frame();
    EXPECT_NEAR(inside.GetPixel(kW / 2, kH / 2).r, 0.f, 0.02f);
}

}  // namespace
