#pragma once
// One unit on the battlefield, on either side: numbers (level, health, damage, fury),
// the model of its level (an action controller), its health bar and level badge,
// and the fight routine: find the nearest living enemy, close in, attack until it
// dies, repeat, and cheer when no enemy is left. Monster::All lists every unit of the
// battle, in the order they were set up (Init); only the unit's own lifecycle changes it
// (added by Init, removed when its object is destroyed), and the level set-up, which clears
// the board. A unit whose object is marked for destruction is still listed until the end of
// the frame but is no longer on the board (OnBoard) and is never a target.
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "battle/Cell.h"
#include "battle/Effects.h"
#include "battle/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class ActionController;
class MonsterIngameData;

class Monster : public platform::Component {
public:
    static constexpr int32_t MAX_FURY = 2147483647;
    static constexpr int32_t FURY_PER_ATTACK_MIN = 25;
    static constexpr int32_t FURY_PER_ATTACK_MAX = 40;
    static constexpr float BASE_SCALE = 0.6f;
    static constexpr float SCALE_PER_LEVEL = 0.05f;

    // Authored on the template.
    std::vector<platform::Prefab> arrActionControllerTemplate;  // the model of each level
    EffectTemplate levelUpFx;
    EffectTemplate hitFx;
    EffectTemplate dieFx;  // optional: played where the unit falls
    const BoosterFXSO* boosterFXSO = nullptr;
    float speed = 1.f;
    float attackRange = 1.f;
    // The health bar and the level badge of the current model; found again after every
    // level change.
    platform::Ref<platform::GameObject> rootBar;
    platform::Ref<platform::GameObject> levelGO;

    // State.
    int32_t Level = 0;
    int64_t Hp = 0;
    int32_t Damage = 0;
    bool IsEnemy = false;
    int32_t Fury = 0;
    platform::Ref<ActionController> AC;
    platform::Ref<Monster> Target;
    float Scale = 0.f;
    bool isCanTakeDmg = true;
    platform::RoutineHandle fightRoutine;
    platform::Ref<platform::GameObject> shield;
    platform::Event<int64_t> OnTakeDmg;  // health actually lost by each hit

    // Every unit of the battle, in set-up order (see the top of this file).
    static std::vector<Monster*> All;
    // The unit component of an object, as obj->GetComponent<Monster>() finds it, mostly without
    // the search (projectiles ask it of every unit they touch): units note their object as they
    // wake.
    static Monster* Of(const platform::GameObject* obj);
    // Not marked for destruction: a unit the board and the squad record count.
    bool OnBoard() const;

    virtual MonsterType Type() const = 0;
    CellPos XZCellPos() const;
    bool TargetOK() const;
    int64_t MaxHp() const { return maxHp; }

    virtual void Init(int level, bool isEnemy);
    // The next level, its effect and sound, and the new-unit popup when IsNewLevelForSquad.
    virtual bool LevelUp();
    bool IsNewLevelForSquad() const;
    virtual bool ChangeLevel(int level);
    virtual platform::Routine MoveAndAttack() = 0;
    virtual void OnAttack();
    virtual void OnSkill();

    static Monster* GetMonster(const CellPos& cell);
    static Monster* GetMonster(const CellPos& cell, const Monster* ignore);
    // The player's units on the board (kind, level, cell), in Monster::All order.
    static std::vector<MonsterIngameData> PlayerUnitsOnBoard();
    // Writes the player's squad (the board's units and those the set-up held back) to the record:
    // one load and one save.
    static void SaveAllMonsterData();

    // ---- Dragging (Grabber, MonsterDrag.cpp) ----
    // Outlines the model and puts the unit at a world position.
    void MoveByMouse(const glm::vec3& position);
    // The drop rules: back to startPosition off the player's half; swap with a unit of
    // another kind or level; merge into a unit of the same kind and level; else snap to the
    // cell. A player's unit then saves the squad.
    void Release(const glm::vec3& startPosition);
    // ---- end of the dragging block ----
    void StartFight();
    Monster* FindTarget() const;
    static float CalDistance(const glm::vec3& a, const glm::vec3& b);
    platform::Routine MoveToTarget();

    void TakeDamage(int32_t damage);
    void Healing(float percent);
    void NukeDmg(float percent);
    void ImmuneDamage(float seconds);
    void SetActiveRootBar(bool active);
    bool PrepareToPhoto(int level);

    // Component hooks.
    void Awake() override;
    void OnDestroy() override;

    // maxHp * percent in single precision, rounded half to even.
    static int64_t PercentOf(int64_t maxHp, float percent);

protected:
    virtual void OnNormalAttack() = 0;
    // Replaces the model by a copy of the template (destroying the old one), sets its
    // scale and facing, and finds its bar and badge. Returns the new controller.
    ActionController* SwapModel(const platform::Prefab& model, float scale);
    void UpdateHealthBar();
    // The boss form of ChangeLevel: one model at scale 2, Level 0, and twice the sums of the
    // ranged sheet's damage and hp over the enemy list of the campaign level levelId
    // (whatever each entry's kind).
    bool ChangeBossLevel(int levelId);
    void UpdateLevelBadge();

    int64_t maxHp = 0;

private:
    platform::Routine FightRoutine();
    platform::Routine ShieldRoutine(float seconds);
    void EndShieldEffect();
    platform::RoutineHandle shieldRoutine_;
    bool fallen_ = false;  // Die has run
    void Die();
};
