/*
 * Scales the UI to the window and drives pointer input from the frame update. Layout and ray casts
 * use scaleFactor() to convert between pixels and canvas units, while Update() lets a single
 * canvas run the shared EventSystem.
 */
#include "platform/media/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ui/EventSystem.h"
#include "platform/media/ui/RectTransform.h"

namespace platform {

float Canvas::scaleFactor() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // A 540 x 1200 screen over 1080 x 1920 gives min(0.5, 0.625) = 0.5, so size() is 1080 x 2400.
    float s = std::min(sw / referenceResolution.x, sh / referenceResolution.y);
    // A zero-sized window would give 0; 1 keeps divisions by this factor finite.
    return s > 0.f ? s : 1.f;
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Canvas::Main() { return FindObjectOfType<Canvas>(); }

Canvas* Canvas::Create(const std::string& name, int sortingOrder) {
    GameObject* o = CreateObject(name);
    o->AddComponent<RectTransform>();
    Canvas* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::Update() {
    // The first active canvas of the scene dispatches the pointer, once per frame.
    Scene* scene = gameObject()->scene();
    for (Canvas* c : scene->Listed<Canvas>()) {
        // Skipping dead or inactive canvases hands the dispatch to the next one, so hiding the
        // first does not stop input.
        if (c->gameObject()->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (c == this) EventSystem::Process();
        return;
    }
}

}  // namespace platform
