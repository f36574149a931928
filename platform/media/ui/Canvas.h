#pragma once
// A screen-space canvas: the root of a UI tree. Its size in canvas units is the
// screen scaled so the reference resolution fits (width and height both at least
// fully visible; the other side grows). Canvases draw in sortingOrder, their
// elements in hierarchy order. The first canvas updated in a frame dispatches the
// pointer to the UI (clicks, drags, wheel, text focus) for all canvases.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/media/Geometry.h"

namespace platform {

class RectTransform;

class Canvas : public Component {
public:
    const std::type_info* SceneList() const override { return &typeid(Canvas); }
    glm::vec2 referenceResolution{1080.f, 1920.f};
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Canvas size in canvas units.
    glm::vec2 size() const;
    RectTransform* rectTransform() const;

    // The first canvas of the current scene; null when none.
    static Canvas* Main();
    // Creates a canvas object (with its RectTransform stretched over the screen).
    static Canvas* Create(const std::string& name = "Canvas", int sortingOrder = 0);

    void Awake() override;
    void Update() override;
};

}  // namespace platform
