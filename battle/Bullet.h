#pragma once
// Projectiles of ranged units. SimpleBullet flies straight 12 units and hits the first
// living unit of the target side it touches; LightningBall grows, flies straight 10
// units and hits the first unit of the target side it touches (dead or alive) for
// triple damage; FireArrow flies an arc to where its target stood and damages every
// living unit of the target side near the landing point. Hits of the straight kinds
// come from trigger contacts between the projectile's trigger and a unit's collider.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "battle/Effects.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/media/Color.h"

namespace platform {
class ParticleSystem;
struct Prefab;
}  // namespace platform

class Monster;

class Bullet : public platform::Component {
public:
    float speed = 5.f;
    EffectTemplate destroyFx;  // optional
    bool destroySound = false;  // with destroyFx: the impact sound (assets/Sounds/impact.wav)
    platform::TweenPtr move;   // the flight

    // A projectile of the template, inactive and at the origin as the template builds it: one
    // that an earlier shot of the same template put away, or a new one. A fight fires hundreds
    // that live a second or two, and making and destroying each cost more than its flight.
    // `bullet`, when given, receives its Bullet component (null if the template has none), so
    // the shot needs no look-up of its own.
    static platform::GameObject* Take(const platform::Prefab& bulletTemplate, Bullet** bullet = nullptr);

    virtual void Launch(int level, Monster* startTarget, int damage, bool targetIsEnemy);
    virtual void OnHitTarget(Monster* target);
    // Removes the projectile (end of flight, a hit or a landing) with its removal effect. One
    // that came from Take is stopped, deactivated and kept for the next shot of its template;
    // any other is destroyed.
    void Remove();

    Monster* StartTarget() const { return startTarget.get(); }
    int DamageValue() const { return damage; }
    bool TargetIsEnemy() const { return targetIsEnemy; }
    bool removed() const { return removed_; }

protected:
    platform::Ref<Monster> startTarget;
    int damage = 0;
    bool targetIsEnemy = true;
    // Unit vector from `from` toward `to`, or zero when they are closer than 0.00001.
    static glm::vec3 Direction(const glm::vec3& from, const glm::vec3& to);

    // Back to the state the template builds, for the next shot.
    virtual void ResetForReuse();
    // The look it wears (as BuildProjectileView counts them).
    virtual int LookKind() const = 0;

private:
    bool removed_ = false;
    std::string keptAs_;  // the template it is kept for after removal (empty: destroyed instead)
};

class SimpleBullet : public Bullet {
public:
    static constexpr float RANGE = 12.f;
    void Launch(int level, Monster* startTarget, int damage, bool targetIsEnemy) override;
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    int LookKind() const override { return 0; }
};

class LightningBall : public Bullet {
public:
    static constexpr float RANGE = 10.f;
    static constexpr float GROW_TIME = 0.3f;
    void Launch(int level, Monster* startTarget, int damage, bool targetIsEnemy) override;
    void OnHitTarget(Monster* target) override;
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    int LookKind() const override { return 1; }
};

class FireArrow : public Bullet {
public:
    float targetPosY = 0.02f;
    float aoeDamageRange = 1.5f;
    // The arrow's fire effects (found under the arrow at launch when empty).
    std::vector<platform::ParticleSystem*> arrFireFx;
    // Fire colour over lifetime for each shooter level.
    std::vector<platform::Gradient> colorByLevel;
    // The gradient chosen at the last launch (-1 before).
    int gradientIndex = -1;

    void Launch(int level, Monster* startTarget, int damage, bool targetIsEnemy) override;
    static glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float t);

protected:
    void ResetForReuse() override;
    int LookKind() const override { return 2; }

private:
    void Land();
    glm::vec3 start_{0.f}, end_{0.f};
};
