#pragma once
// The four unit kinds: MeleeHero walks to its target and strikes it, RangedHero
// fires projectiles from its cell, BossMelee and BossRanger are their boss variants
// whose numbers come from the campaign level they replace.
#include <vector>

#include "battle/Monster.h"

class Bullet;

class MeleeHero : public Monster {
public:
    bool isMoving = false;

    MonsterType Type() const override { return MonsterType::Melee; }
    platform::Routine MoveAndAttack() override;
    void OnSkill() override;

protected:
    void OnNormalAttack() override;
};

class RangedHero : public Monster {
public:
    std::vector<platform::Prefab> bulletTemplates;
    platform::Transform* defaultBulletStartPos = nullptr;

    MonsterType Type() const override { return MonsterType::Ranged; }
    platform::Routine MoveAndAttack() override;
    void OnSkill() override;
    // Fires one projectile of the template at the current target.
    Bullet* Launch(const platform::Prefab& bulletTemplate);
    // The template a unit of this level fires: bulletTemplates[level mod count].
    const platform::Prefab* BulletTemplateFor(int level) const;

protected:
    void OnNormalAttack() override;
};

// Boss kinds take the index of the campaign level as their "level" (see Monster::ChangeBossLevel).
class BossMelee : public MeleeHero {
public:
    bool ChangeLevel(int levelId) override;
};

class BossRanger : public RangedHero {
public:
    bool ChangeLevel(int levelId) override;
};
