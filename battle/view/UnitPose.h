#pragma once
// Procedural poses of the unit models. ComputePose is pure: the state, the position in
// its cycle and the clip's hit moment give the angles of each pivot. UnitPoser applies
// it to the model every LateUpdate from the Animator's current state.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/view/UnitClips.h"
#include "battle/view/UnitModel.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"

namespace platform {
class MeshRenderer;
class SpriteRenderer;
}

namespace unitview {

enum class PoseState { Idle, Run, Attack, Skill, Die, Victory };
PoseState PoseStateFromName(const std::string& state);  // "Move" runs; unknown names idle

struct PoseInput {
    PoseState state = PoseState::Idle;
    bool melee = true;
    float t = 0;        // normalised time in the current cycle, 0 ... 1
    float hit = 0.5f;   // normalised time of the clip's "Hit" event
    float clock = 0;    // seconds, for idle breathing that must not restart with each state
};

struct Pose {
    glm::vec3 rigPos{0};    // offset of the whole body
    glm::vec3 rigEuler{0};  // lean (x: + forward), fall, twist
    glm::vec3 rigScale{1};  // breathing, squash and stretch
    float armR = 20;        // forward raise of the weapon arm, degrees (0 hanging, 90 forward, 180 up)
    float armL = 10;        // forward raise of the shield / spare arm
    float armRSpread = 0;   // sideways raise (z), degrees outward
    float armLSpread = 0;
    float legL = 0, legR = 0;  // forward swing of the legs, degrees
    float head = 0;         // nod, degrees (+ down)
    float weapon = 0;       // extra turn of the weapon in the hand, degrees
    float strike = 0;       // -1 full wind-up ... 0 rest ... 1 the blow or shot lands
    float fade = 1;         // 1 visible ... 0 gone
    float glow = 0;         // charge glow of the weapon (orb), 0 ... 1
};

Pose ComputePose(const PoseInput& in);
Pose Blend(const Pose& a, const Pose& b, float w);  // w = 0: a, 1: b

// Poses the model under its object from the Animator on the same object, flashes it white
// when hit and fades it out on death. Added by BuildUnitView.
class UnitPoser : public platform::Component {
public:
    struct BoneRef {
        platform::Transform* t = nullptr;
        glm::vec3 pos{0};
        glm::quat rot{1, 0, 0, 0};
    };
    struct PartRef {
        platform::MeshRenderer* r = nullptr;
        glm::vec4 color{1};
        bool glow = false;
    };

    bool melee = true;
    bool boss = false;
    const unitclips::ControllerDef* clips = nullptr;
    std::array<BoneRef, static_cast<size_t>(Bone::Count)> bones{};
    std::vector<PartRef> parts;
    struct SpriteRef {
        platform::SpriteRenderer* r = nullptr;
        glm::vec4 color{1};
        glm::vec2 size{0};
        bool pulse = false;  // grows with the weapon's charge
    };
    std::vector<SpriteRef> sprites;  // the blob shadow and the glows: they fade with the model
    glm::vec4 glowColor{1};

    // Poses follow the Animator only where they can be seen: with a renderer, or when this is
    // set (tests, tools). Headless battles skip the work; Apply() always poses. (The lightning
    // ball's crackle follows the same switch.)
    static inline bool poseWithoutRenderer = false;
    static bool Posing();

    void Flash(float seconds = 0.12f) { flash_ = seconds; flashLength_ = seconds; }
    // Poses the model now from the Animator's state (LateUpdate calls this).
    void Apply();
    const Pose& current() const { return applied_; }

    void LateUpdate() override;
    // Listed by the scene, so a hit on a unit with no look (a headless battle) finds out at once.
    const std::type_info* SceneList() const override { return &typeid(UnitPoser); }

private:
    void ApplyPose(const Pose& p);
    void ApplyColors(float fade, float flash, float glow);
    platform::Animator* animator_ = nullptr;
    std::string lastState_;
    double lastSince_ = 0;
    bool blending_ = false;
    Pose applied_{};
    Pose from_{};
    float blend_ = 1;
    float flash_ = 0, flashLength_ = 0.12f;
    float lastFade_ = 1, lastFlash_ = 0, lastGlow_ = -1;
    float clock_ = 0;
};

}  // namespace unitview
