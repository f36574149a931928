/*
 * Supplies the attack step of the fight loop: Monster::FightRoutine picks a target and awaits
 * MoveAndAttack, which orders the attack once and then only keeps the unit facing its target. When
 * the target dies or disappears the routine returns, and the base loop picks another. Damage
 * travels separately, through OnNormalAttack and OnSkill: melee units hit the target directly,
 * while ranged units hand their damage to a Bullet.
 */
#include "battle/Heroes.h"

#include <stdexcept>

#include "battle/ActionController.h"
#include "battle/Bullet.h"
#include "battle/GameManager.h"
#include "battle/LevelResource.h"
#include "battle/UnitStats.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace platform;

// ---- MeleeHero ----

Routine MeleeHero::MoveAndAttack() {
    if (ActionController* ac = AC.get()) ac->Move(speed);
    isMoving = true;
    co_await MoveToTarget();
    isMoving = false;
    // MoveToTarget also returns when the target is lost on the way, so arrival has to be checked
    // before attacking.
    if (TargetOK())
        if (ActionController* ac = AC.get()) ac->Attack();
    // TargetOK with the target read once per frame (each read of a handle is an atomic lock).
    for (Monster* t; (t = Target.get()) && !t->gameObject()->IsDestroyed() && t->Hp > 0;) {
        if (ActionController* ac = AC.get()) ac->LookAtTarget(t->transform().position());
        co_await WaitFrame();
    }
}

void MeleeHero::OnNormalAttack() {
    if (Monster* t = Target.get()) t->TakeDamage(Damage);
}

void MeleeHero::OnSkill() {
    Fury = 0;
    if (Monster* t = Target.get()) t->TakeDamage(3 * Damage);
    // MoveAndAttack orders its action only once, so after a skill the one that fits, walking or
    // striking, has to be ordered again here.
    if (ActionController* ac = AC.get()) {
        if (isMoving) ac->Move(speed);
        else ac->Attack();
    }
}

// ---- RangedHero ----

Routine RangedHero::MoveAndAttack() {
    if (TargetOK())
        if (ActionController* ac = AC.get()) ac->Attack();
    // TargetOK with the target read once per frame (each read of a handle is an atomic lock).
    for (Monster* t; (t = Target.get()) && !t->gameObject()->IsDestroyed() && t->Hp > 0;) {
        if (ActionController* ac = AC.get()) ac->LookAtTarget(t->transform().position());
        co_await WaitFrame();
    }
}

const Prefab* RangedHero::BulletTemplateFor(int level) const {
    if (bulletTemplates.empty()) return nullptr;
    int n = static_cast<int>(bulletTemplates.size());
    // The second modulo keeps the index in range for negative levels: with 3 templates, level 7
    // gives 1 and level -1 gives 2.
    return &bulletTemplates[static_cast<size_t>(((level % n) + n) % n)];
}

void RangedHero::OnNormalAttack() {
    if (const Prefab* p = BulletTemplateFor(Level)) Launch(*p);
}

void RangedHero::OnSkill() {
    Fury = 0;
    if (const Prefab* p = BulletTemplateFor(Level)) Launch(*p);
    if (ActionController* ac = AC.get()) ac->Attack();
}

Bullet* RangedHero::Launch(const Prefab& bulletTemplate) {
    Bullet* bullet = nullptr;
    GameObject* obj = Bullet::Take(bulletTemplate, &bullet);  // inactive: its parts start where it is put
    if (!obj) return nullptr;
    Transform* start = defaultBulletStartPos;
    ActionController* ac = AC.get();
    // A random point of the current model wins over defaultBulletStartPos; with neither, the shot
    // starts at the unit's own position.
    if (ac && !ac->points.empty())
        start = ac->points[static_cast<size_t>(Random::Range(0, static_cast<int>(ac->points.size())))];
    obj->transform().SetPosition(start ? start->position() : transform().position());
    obj->SetActive(true);
    if (bullet) bullet->Launch(Level, Target.get(), Damage, !IsEnemy);
    return bullet;
}

// ---- Bosses ----

bool BossMelee::ChangeLevel(int levelId) { return ChangeBossLevel(levelId); }
// levelId indexes the campaign levels, not the models, so Monster::ChangeLevel would refuse an id
// past the end of the model list.
bool BossRanger::ChangeLevel(int levelId) { return ChangeBossLevel(levelId); }
