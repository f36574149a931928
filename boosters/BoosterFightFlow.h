#pragma once
// When the booster bar comes and goes. From campaign level 3 on a fight shows the bar
// (UIManager::SetBoosterUI, which clears the cooldowns and may start the tutorial), a PvP
// fight starts the opponent's casting, and every fight starts with every button reset
// (BoosterActiveManager::SetView). Every level set-up hides the bar again.
//
// Until the HUD's fight button exists, the fight starts through BattleDev::StartFightNow,
// whose hook runs OnFightStarted; the button will call the same steps.
class GameManager;

namespace BoosterFightFlow {
// Runs after the units' fight routines have started.
void OnFightStarted(GameManager& gm);
// Runs when a level set-up has placed every unit.
void OnLevelReady();
// Hooks both into the battle; called once when the scene is built.
void Install();
}  // namespace BoosterFightFlow
