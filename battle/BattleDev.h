#pragma once
// Developer switches of the battle, set from the game executable's command line.
#include <functional>

class GameManager;

namespace BattleDev {
// Start-up sets the current campaign level up at once, as the campaign map's button would, with
// the map slid out (the picture tools and tests that start in a battle; --auto-fight). Off in the
// game: it opens on the campaign map.
inline bool openLevelAtStart = false;
// Start the fight as soon as a set-up has placed every unit (before the fight button exists).
inline bool autoFight = false;
// Called by the set-up routine when every unit is placed.
void OnLevelReady(GameManager& gm);
// Starts the fight on the board now, as the fight button does (GameManager::StartFight).
void StartFightNow(GameManager& gm);
// What else a fight start brings (the booster bar, the opponent's boosters); set by the
// scene, called by GameManager::StartFight.
inline std::function<void(GameManager&)> onFightStarted;
}  // namespace BattleDev

// Sets the developer switches: autoFight starts every fight right after the level set-up (and
// opens the level at start instead of waiting on the campaign map).
void ConfigureBattleDevFlags(bool autoFight);
