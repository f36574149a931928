#pragma once
// A developer tool: photographs every unit of `monsters` at every level it offers on a
// transparent background, as "{data folder}{folder}/{unit name}_{level}.png".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform { class Camera; }
class Monster;

namespace Photo {

class Photographer : public platform::Component {
public:
    std::string folder = "/Game/Screenshots";
    float delay = 0.5f;  // seconds (real time) before the first photo and before each one
    std::vector<platform::Ref<Monster>> monsters;

    // Photos written so far, and whether the run has ended.
    int photosTaken() const { return photos_; }
    bool finished() const { return finished_; }

    void Start() override;

    // Renders `cam` once at width x height over transparent black and writes it as PNG,
    // leaving the camera as it was. False (and one log line) without a renderer or a file.
    static bool TakeTransparentScreenshot(platform::Camera* cam, int width, int height, const std::string& savePath);

private:
    platform::Routine Run();
    int photos_ = 0;
    bool finished_ = false;
};

}  // namespace Photo
