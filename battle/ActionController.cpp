/*
 * Connects a unit's orders to its model's animation, and the animation's hit moments back to the
 * unit. An order such as Attack records itself in current_ and starts the animation; when the clip
 * fires an event, OnAnimationEvent uses current_ to tell a skill's hit from an attack's. Awake has
 * to run first, as it finds the animator and makes its events reach the controller.
 */
#include "battle/ActionController.h"

#include <cmath>

#include "battle/Monster.h"
#include "platform/core/Animator.h"
#include "foundation/ExtensionMethods.h"
#include "platform/media/MeshRenderer.h"
#include "ui/AudioManager.h"

using namespace platform;

namespace {
// Both controllers play a random death sound at half volume.
void PlayDeathSound() {
    if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->GetRandomDieSound(), 0.5f);
}
}  // namespace

void ActionController::Awake() {
    Animator* a = GetComponent<Animator>();
    if (!a) a = GetComponentInChildren<Animator>(true);
    animator_ = a;
    outline_ = GetComponent<Outline>();
    // Events reach the components of the animator's own object only.
    if (a && a->gameObject() != gameObject()) {
        // Needed only for a child's animator. On the controller's own object the event arrives
        // directly, and a relay there would deliver it twice.
        auto* relay = a->gameObject()->AddComponent<AnimationEventRelay>();
        relay->target = this;
    }
}

void ActionController::TurnTo(const glm::vec3& worldTarget) {
    Transform& t = transform();
    glm::vec3 p = t.position();
    glm::vec3 flat(worldTarget.x, p.y, worldTarget.z);
    // A target straight above or below leaves no direction to face. The remembered look stays as
    // it was, so LookAtTarget's shortcut never rests on a point that failed here.
    if (glm::distance(flat, p) < 1e-5f) return;
    t.LookAt(flat);
    lookAt_ = flat;
    // Read after LookAt, so that the turn itself does not count as a movement the next time
    // LookAtTarget compares versions.
    lookVersion_ = t.version();
}

void ActionController::OnAttack() {
    Monster* m = monster.get();
    // Tested when the hit lands, not when the swing begins: a target lost in between takes no hit.
    if (gameObject()->activeInHierarchy() && m && m->TargetOK()) m->OnAttack();
}

void ActionController::OnSkill() {
    Monster* m = monster.get();
    if (gameObject()->activeInHierarchy() && m && m->TargetOK()) m->OnSkill();
}

void ActionController::OnAnimationEvent(const std::string& name) {
    // The last action ordered decides what "Hit" means, not the clip that fired it. Any action but
    // Skill makes it an attack, and unknown names are ignored.
    if (name == "OnSkill" || (name == HIT_EVENT && current_ == HeroActionType::Skill)) OnSkill();
    else if (name == "OnAttack" || name == HIT_EVENT) OnAttack();
}

void AnimationEventRelay::OnAnimationEvent(const std::string& name) {
    if (ActionController* t = target.get()) t->OnAnimationEvent(name);
}

// ---- GenericActionController: states by name ----

void GenericActionController::Play(HeroActionType action, const char* state) {
    current_ = action;
    if (Animator* a = animator_.get()) a->Play(state);
}

void GenericActionController::Move(float) { Play(HeroActionType::Move, "Run"); }
void GenericActionController::Attack() { Play(HeroActionType::Attack, "Attack"); }
void GenericActionController::Skill() { Play(HeroActionType::Skill, "Skill"); }
void GenericActionController::Die() {
    Play(HeroActionType::Die, "Die");
    PlayDeathSound();
}
void GenericActionController::Victory() { Play(HeroActionType::Victory, "Victory"); }
void GenericActionController::SetOutline(bool enabled) {
    if (Component* o = outline_.get()) o->SetEnabled(enabled);
}
void GenericActionController::PlayStage(HeroActionType stage) { Play(stage, HeroActionName(stage)); }

// ---- SuperHeroActionController: the "stage" parameter ----

void SuperHeroActionController::SetStage(HeroActionType action) {
    current_ = action;
    // The enum's number goes to the animator as it is, so renumbering HeroActionType changes which
    // stage is asked for.
    if (Animator* a = animator_.get()) a->SetInteger("stage", static_cast<int>(action));
}

void SuperHeroActionController::Move(float) { SetStage(HeroActionType::Move); }
void SuperHeroActionController::Attack() { SetStage(HeroActionType::Attack); }
void SuperHeroActionController::Skill() {
    SetStage(HeroActionType::Skill);
    // The effect comes by time, 0.3 s after the order, and not from the clip. OnSkill still checks
    // then that the model is shown and the target is valid.
    Tessera::ExtensionMethods::Delay(this, SKILL_DELAY, [this] { ActionController::OnSkill(); });
}
void SuperHeroActionController::Die() {
    SetStage(HeroActionType::Die);
    PlayDeathSound();
}
void SuperHeroActionController::Victory() { SetStage(HeroActionType::Victory); }
void SuperHeroActionController::SetOutline(bool enabled) {
    if (Component* o = outline_.get()) o->SetEnabled(enabled);
}
// Jumps to the state by name and leaves the "stage" parameter alone. With Skill it schedules no
// delayed effect, unlike Skill().
void SuperHeroActionController::PlayStage(HeroActionType stage) {
    current_ = stage;
    if (Animator* a = animator_.get()) a->Play(HeroActionName(stage));
}
void SuperHeroActionController::OnAnimationEvent(const std::string& name) {
    // The skill's effect arrives through the delayed call of Skill(); a "Hit" in the skill clip is not a second one.
    if (name == HIT_EVENT && current_ == HeroActionType::Skill) return;
    ActionController::OnAnimationEvent(name);
}
