// Rays, planes and camera maths, all headless.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/Camera.h"
#include "platform/media/Geometry.h"

using namespace platform;

// Checks both the verdict and the distance written out. The distance is set on a miss too: 0 for a
// parallel ray and a negative value for a plane behind the origin.
TEST(PlaneRaycast, KnownCases) {
    struct Case {
        const char* name;
        Ray ray;
        Plane plane;
        bool hit;
        float enter;
    };
    // Distances are in world units along a normalised direction. The slanted ray drops 4 while
    // moving 4 sideways, so it travels 4 * sqrt(2), about 5.66, and not 4. The raised plane lies
    // at height 2, so a ray from height 5 meets it after 3.
    const Case cases[] = {
        {"straight down", Ray({0, 10, 0}, {0, -1, 0}), Plane({0, 1, 0}, glm::vec3(0)), true, 10.f},
        {"slanted 45 degrees", Ray({0, 4, 0}, {0, -1, 1}), Plane({0, 1, 0}, glm::vec3(0)), true, 4.f * std::sqrt(2.f)},
        {"raised plane", Ray({1, 5, 1}, {0, -1, 0}), Plane({0, 1, 0}, glm::vec3(0, 2, 0)), true, 3.f},
        {"parallel", Ray({0, 1, 0}, {1, 0, 0}), Plane({0, 1, 0}, glm::vec3(0)), false, 0.f},
        {"plane behind", Ray({0, 1, 0}, {0, 1, 0}), Plane({0, 1, 0}, glm::vec3(0)), false, -1.f},
    };
    for (const Case& c : cases) {
        // The odd starting value matches no expected distance, so an output left unwritten fails
        // the check.
        float enter = 123.f;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
    }
}

class CameraMaths : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    void TearDown() override { Screen::Set(1080, 1920); }
    Engine engine;
    Camera* MakeCamera(glm::vec3 pos, glm::vec3 target, float fov = 60.f) {
        Camera* cam = engine.scene().Create("Camera")->AddComponent<Camera>();
        cam->fieldOfView = fov;
        // The position is set before LookAt, because the direction to the target depends on where
        // the camera stands.
        cam->transform().SetPosition(pos);
        cam->transform().LookAt(target);
        return cam;
    }
};

TEST_F(CameraMaths, ScreenCentreRayHitsTheLookedAtPointOnTheGround) {
    Camera* cam = MakeCamera({0, 10, -10}, {0, 0, 2});
    // Half of 1080 by 1920: the ray through the centre runs along the view direction, so it must
    // meet the ground at the target.
    Ray r = cam->ScreenPointToRay({540, 960});
    float enter = 0;
    ASSERT_TRUE(Plane({0, 1, 0}, glm::vec3(0)).Raycast(r, enter));
    glm::vec3 p = r.GetPoint(enter);
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.z, 2.f, 1e-3f);
}

TEST_F(CameraMaths, TopOfScreenSeesFartherAndRightSeesPositiveX) {
    Camera* cam = MakeCamera({0, 10, -10}, {0, 0, 0});
    Plane ground({0, 1, 0}, glm::vec3(0));
    auto hit = [&](glm::vec2 s) {
        Ray r = cam->ScreenPointToRay(s);
        float e = 0;
        // EXPECT and not ASSERT, as ASSERT returns without a value and this lambda returns a
        // point.
        EXPECT_TRUE(ground.Raycast(r, e));
        return r.GetPoint(e);
    };
    // The camera looks 45 degrees down. Row 1500 is 540 pixels above the centre, and atan(540 /
    // 960 * tan 30) is about 18 degrees, so that ray still points some 27 degrees down and reaches
    // the ground.
    EXPECT_GT(hit({540, 1500}).z, hit({540, 400}).z);  // origin at the bottom-left
    EXPECT_GT(hit({1000, 960}).x, 0.f);
    EXPECT_LT(hit({80, 960}).x, 0.f);
}

TEST_F(CameraMaths, WorldToScreenInvertsScreenPointToRay) {
    Camera* cam = MakeCamera({2, 8, -7}, {0, 0, 1}, 45.f);
    for (glm::vec2 s : {glm::vec2(100, 200), glm::vec2(540, 960), glm::vec2(1000, 1800)}) {
        Ray r = cam->ScreenPointToRay(s);
        // The distance is arbitrary: every point on the ray in front of the camera projects to the
        // same pixel.
        glm::vec3 world = r.GetPoint(7.5f);
        glm::vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
        EXPECT_GT(back.z, 0.f);
    }
    // A point behind the camera has a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0.f);
}

TEST_F(CameraMaths, VerticalFieldOfViewSpansTheScreenHeight) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 90.f);
    // At 90 degrees, a point 1 forward and 1 up sits on the top edge.
    glm::vec3 top = cam->WorldToScreenPoint({0, 1, 1});
    EXPECT_NEAR(top.y, 1920.f, 0.1f);
    EXPECT_NEAR(top.x, 540.f, 0.1f);
    EXPECT_FALSE(cam->Render());  // headless: no renderer
}
