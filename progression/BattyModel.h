#pragma once
// The flying bat's model, built from the renderer's primitives and two membrane meshes:
// a violet body with a lighter belly, big ears, bright eyes, fangs, scalloped wings on
// finger bones, and a gold coin in its feet (it carries the bonus). BatFlap beats the
// wings, bobs the body and keeps the face turned to the main camera.
#include "platform/core/Component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class BatFlap : public platform::Component {
public:
    static constexpr float BEATS_PER_SECOND = 3.2f;
    static constexpr float FLAP_DEGREES = 38.f;  // wing swing either side of its rest angle
    static constexpr float BOB = 0.08f;          // world units of the body's rise and fall

    platform::Transform* body = nullptr;                  // bobs and faces the camera
    platform::Transform* leftWing = nullptr;              // pivots at the shoulders
    platform::Transform* rightWing = nullptr;
    float phase = 0.f;

    void Update() override;
    void LateUpdate() override;
};

namespace BattyModel {
// The bat's root object (scale 1: about 1.5 world units from wing tip to wing tip).
platform::GameObject* Build(platform::Transform* parent = nullptr);
}  // namespace BattyModel
