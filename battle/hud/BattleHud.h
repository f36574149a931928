#pragma once
// The battle screen's overlay built in code (a scene editor would otherwise hold it):
// a canvas with the top bar (coin counter), the bottom bar with one buy group per unit
// kind (main buy / upgrade button with portrait, price, "+1" badge and upgrade icon; the
// direct high-level buy above it) and the toast line. The HUD issue adds its pieces to
// the same UIManager and canvas.
namespace platform {
class Scene;
class Canvas;
}  // namespace platform
class UIManager;
class Grabber;

// Builds the HUD on `canvas` (a new screen-space canvas when null) and wires UIManager.
UIManager* BuildBattleHud(platform::Canvas* canvas = nullptr);

// The drag-and-buy pieces of the game scene, added after BuildGameScene: the player-record
// hooks of the battle, the Grabber with its cell cursor, the HUD and, over it, the UI shell
// (popup host and presentation managers, ui/MainMenuBuild.h), and the campaign map under the
// HUD's top bar (progression/CampaignMapBuild.h).
void AddSquadPieces(platform::Scene& scene);

// The scene the player plays: BuildGameScene, then AddSquadPieces, then the booster pieces
// (boosters/BoosterBar.h), then the cheat panel (ui/CheatPopup.h; it removes itself unless a
// developer launch keeps it).
void BuildPlayableGameScene(platform::Scene& scene);
