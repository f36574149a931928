#pragma once
// The model of one unit level: plays the animation states and turns the hit
// moments of the attack and skill animations (the animation event "Hit") into
// calls back to the unit. GenericActionController plays states by name;
// SuperHeroActionController drives the integer parameter "stage".
#include <cmath>
#include <string>
#include <vector>

#include "battle/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform { class Animator; }
class Monster;

class ActionController : public platform::Component {
public:
    static constexpr const char* HIT_EVENT = "Hit";

    platform::Ref<Monster> monster;
    float offsetY = 0.f;
    std::vector<platform::Transform*> points;  // projectile start points; may be empty

    virtual void Move(float speed) = 0;
    virtual void Attack() = 0;
    virtual void Skill() = 0;
    virtual void Die() = 0;
    virtual void Victory() = 0;
    virtual void SetOutline(bool enabled) = 0;
    virtual void PlayStage(HeroActionType stage) = 0;

    // Animation event callbacks: forward to the unit when this model is shown and its target lives.
    virtual void OnAttack();
    virtual void OnSkill();

    // Turns the model to face a world point (kept level).
    void LookAtTarget(const glm::vec3& worldTarget) {
        // Units mostly face a target that stands still: turn only when something moved. While the
        // transform is as the last turn left it, its position (so the height of the point it looked
        // at, lookAt_.y) is the same, and that point passed the distance test in TurnTo. (Every
        // unit makes this test every frame: it is inline, the turn is the call.)
        if (lookVersion_ == transform().version() && worldTarget.x == lookAt_.x && worldTarget.z == lookAt_.z &&
            !std::isnan(lookAt_.y))
            return;
        TurnTo(worldTarget);
    }
    // The last action played (Idle before any).
    HeroActionType CurrentAction() const { return current_; }
    platform::Animator* animator() const { return animator_.get(); }

    void Awake() override;
    // "Hit" during the skill is the skill's hit, otherwise an attack's hit.
    // "OnAttack" / "OnSkill" name the callback directly.
    void OnAnimationEvent(const std::string& name) override;

protected:
    platform::Ref<platform::Animator> animator_;
    platform::Ref<platform::Component> outline_;
    HeroActionType current_ = HeroActionType::Idle;

private:
    void TurnTo(const glm::vec3& worldTarget);  // LookAtTarget's turn
    glm::vec3 lookAt_{0.f};
    uint64_t lookVersion_ = 0;
};

class GenericActionController : public ActionController {
public:
    void Move(float speed) override;
    void Attack() override;
    void Skill() override;
    void Die() override;
    void Victory() override;
    void SetOutline(bool enabled) override;
    void PlayStage(HeroActionType stage) override;

private:
    void Play(HeroActionType action, const char* state);
};

class SuperHeroActionController : public ActionController {
public:
    static constexpr float SKILL_DELAY = 0.3f;
    void Move(float speed) override;
    void Attack() override;
    void Skill() override;
    void Die() override;
    void Victory() override;
    void SetOutline(bool enabled) override;
    void PlayStage(HeroActionType stage) override;
    void OnAnimationEvent(const std::string& name) override;

private:
    void SetStage(HeroActionType action);
};

// Added by a controller to the animator's object when the animator sits on a child,
// so the child's animation events still reach the controller.
class AnimationEventRelay : public platform::Component {
public:
    platform::Ref<ActionController> target;
    void OnAnimationEvent(const std::string& name) override;
};
