#pragma once
// Developer switches of the battle, set from the game executable's command line.
class GameManager;

namespace BattleDev {
// Until the campaign map exists, start-up opens the current campaign level itself.
inline bool openLevelAtStart = true;
// Start the fight as soon as a set-up has placed every unit (before the fight button exists).
inline bool autoFight = false;
// Called by the set-up routine when every unit is placed.
void OnLevelReady(GameManager& gm);
// Starts the fight on the board now: stage Fight, board marking hidden, every unit's fight
// routine started in registry order.
void StartFightNow(GameManager& gm);
}  // namespace BattleDev

// Sets the developer switches: autoFight starts every fight right after the level set-up.
void ConfigureBattleDevFlags(bool autoFight);
