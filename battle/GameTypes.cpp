/*
 * Turns battle enum values into fixed text by plain lookup; a value outside HeroActionType reads
 * as "Idle", and anything except Ranged reads as "Melee".
 */
#include "battle/GameTypes.h"

const char* HeroActionName(HeroActionType action) {
    switch (action) {
        case HeroActionType::Idle: return "Idle";
        case HeroActionType::Move: return "Move";
        case HeroActionType::Attack: return "Attack";
        case HeroActionType::Skill: return "Skill";
        case HeroActionType::Victory: return "Victory";
        case HeroActionType::Die: return "Die";
    }
    return "Idle";
}

const char* MonsterTypeName(MonsterType type) { return type == MonsterType::Ranged ? "Ranged" : "Melee"; }
