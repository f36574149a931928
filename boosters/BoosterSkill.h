#pragma once
// The three boosters: a lightning strike on every unit of the other side, a heal and a
// shield for every unit of the caster's side. A booster is an authored asset (JSON under
// assets/boosters/, see BoosterAssets.h); its numbers are read-only at run time.
//
// A cast takes a snapshot of the selected side from Monster::All at that moment, with no
// filter on health: the per-unit operations (Monster::NukeDmg, Healing, ImmuneDamage)
// leave dead units alone themselves.
#include <cstdint>
#include <memory>
#include <vector>

#include "boosters/BoosterType.h"

class Monster;

class BoosterSkill {
public:
    BoosterType type = BoosterType::Thunder;  // also the index of its count in the player record
    float cooldownTime = 0.f;                 // seconds the player's button stays on cooldown after a use
    float boosterValue = 0.f;                 // Thunder, Heal: fraction of max health; Shield: seconds
    int32_t levelUnlock = 1;                  // campaign level number from which it can be used
    int32_t price = 1;                        // gems in the booster shop

    virtual ~BoosterSkill() = default;
    // Casts the booster; isUseByPlayer is false for the opponent's cast.
    virtual void UseSkill(bool /*isUseByPlayer*/) {}
    // Applies the effect to the given units, in list order.
    virtual void OnUseSkill(const std::vector<Monster*>& /*monsterEffected*/) {}

    // The units of one side in Monster::All right now (dead ones included).
    static std::vector<Monster*> Snapshot(bool enemies);
    // A booster of the given type with no numbers set yet.
    static std::shared_ptr<BoosterSkill> Make(BoosterType type);
};

// Damages every unit of the other side by boosterValue of its max health. The damage is
// dealt in the frame of the cast; the bolts of BoosterActiveManager::NukeBooster only show it.
class ThunderBooster : public BoosterSkill {
public:
    void UseSkill(bool isUseByPlayer) override;
    void OnUseSkill(const std::vector<Monster*>& monsterEffected) override { NukeDamage(monsterEffected); }
    void NukeDamage(const std::vector<Monster*>& monsterEffected);
};

// Heals every unit of the caster's side by boosterValue of its max health.
class HealingBooster : public BoosterSkill {
public:
    void UseSkill(bool isUseByPlayer) override;
    void OnUseSkill(const std::vector<Monster*>& monsterEffected) override { Healing(monsterEffected); }
    void Healing(const std::vector<Monster*>& monsterEffected);
};

// Makes every unit of the caster's side immune to damage for boosterValue seconds.
class ShieldBooster : public BoosterSkill {
public:
    void UseSkill(bool isUseByPlayer) override;
    void OnUseSkill(const std::vector<Monster*>& monsterEffected) override { ImmuneDmg(monsterEffected); }
    void ImmuneDmg(const std::vector<Monster*>& monsterEffected);
};
