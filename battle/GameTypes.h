#pragma once
// Enumerations shared by the battle and the rest of the game.
#include <cstdint>

enum class MonsterType : int32_t { Melee = 0, Ranged = 1 };
enum class GameMode : int32_t { Campaign = 0, Pvp = 1 };
enum class GameStage : int32_t { Prepare = 0, Fight = 1, End = 2 };
enum class HeroActionType : int32_t { Idle = 0, Move = 1, Attack = 2, Skill = 3, Victory = 4, Die = 5 };

// The animation state name of an action ("Idle", "Move", ...).
const char* HeroActionName(HeroActionType action);
// "Melee" or "Ranged".
const char* MonsterTypeName(MonsterType type);
