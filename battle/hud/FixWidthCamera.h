#pragma once
// Keeps the board's width on narrow screens: at or below the standard aspect (width /
// height) the vertical field of view is the one that gives a 32 degree horizontal view,
// wider screens get a 50 degree vertical view.
namespace platform {
class Camera;
}

class FixWidthCamera {
public:
    static constexpr float STANDARD_ASPECT = 0.5660378f;
    static constexpr float HORIZONTAL_FOV = 32.f;
    static constexpr float VERTICAL_FOV = 50.f;

    // The vertical field of view (degrees) for an aspect ratio.
    static float FieldOfViewFor(float aspect);
    // Sets the main camera's field of view for its aspect ratio.
    static void Fix();
    static void Fix(platform::Camera& camera);
};
