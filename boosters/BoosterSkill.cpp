#include "boosters/BoosterSkill.h"

#include "battle/Monster.h"
#include "boosters/BoosterActiveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

std::vector<Monster*> BoosterSkill::Snapshot(bool enemies) {
    std::vector<Monster*> side;
    for (Monster* m : Monster::All)
        if (m->IsEnemy == enemies) side.push_back(m);
    return side;
}

std::shared_ptr<BoosterSkill> BoosterSkill::Make(BoosterType type) {
    std::shared_ptr<BoosterSkill> skill;
    switch (type) {
        case BoosterType::Thunder: skill = std::make_shared<ThunderBooster>(); break;
        case BoosterType::Heal: skill = std::make_shared<HealingBooster>(); break;
        case BoosterType::Shield: skill = std::make_shared<ShieldBooster>(); break;
    }
    if (skill) skill->type = type;
    return skill;
}

void ThunderBooster::UseSkill(bool isUseByPlayer) {
    // The player strikes the enemies, the opponent the player's units. The snapshot is held
    // as weak references: the action runs in this frame, but it must never follow a unit
    // that is gone.
    std::vector<platform::Ref<Monster>> targets;
    for (Monster* m : Snapshot(isUseByPlayer)) targets.emplace_back(m);
    auto nukeEffectEnd = [this, targets] {
        std::vector<Monster*> alive;
        for (const platform::Ref<Monster>& r : targets)
            if (Monster* m = r.get()) alive.push_back(m);
        OnUseSkill(alive);
    };
    if (BoosterActiveManager* manager = BoosterActiveManager::I()) {
        manager->NukeBooster(nukeEffectEnd, isUseByPlayer);
    } else {
        // No booster bar in this scene (tools, tests of the skill alone): the damage still lands.
        platform::Log::Warning("Thunder cast without a BoosterActiveManager: damage without the strike");
        nukeEffectEnd();
    }
}

void ThunderBooster::NukeDamage(const std::vector<Monster*>& monsterEffected) {
    for (Monster* m : monsterEffected) m->NukeDmg(boosterValue);
}

void HealingBooster::UseSkill(bool isUseByPlayer) { OnUseSkill(Snapshot(!isUseByPlayer)); }

void HealingBooster::Healing(const std::vector<Monster*>& monsterEffected) {
    for (Monster* m : monsterEffected) m->Healing(boosterValue);
}

void ShieldBooster::UseSkill(bool isUseByPlayer) { OnUseSkill(Snapshot(!isUseByPlayer)); }

void ShieldBooster::ImmuneDmg(const std::vector<Monster*>& monsterEffected) {
    for (Monster* m : monsterEffected) m->ImmuneDamage(boosterValue);
}
