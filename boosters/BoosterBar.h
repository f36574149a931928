#pragma once
// The booster pieces of the game scene, built in code: the BoosterActiveManager (on an
// object of its own), the bar of three UIBoosterItem buttons that the HUD shows in a fight
// (UIManager::boosterActive), the tutorial overlay above the whole HUD, the Thunder bolts
// and impact effects, and the heal and shield effects every unit plays.
//
// Layout (canvas reference units, 1080 wide): the bar sits along the bottom edge, where the
// buy groups are while preparing; each button is 280 x 260, three across.
namespace platform {
class Scene;
class Transform;
}  // namespace platform
class BoosterActiveManager;
class UIManager;
class UIBoosterItem;

namespace BoosterBar {
constexpr float ITEM_WIDTH = 280.f;
constexpr float ITEM_HEIGHT = 260.f;
constexpr float ITEM_SPACING = 330.f;  // centre to centre
constexpr float BAR_HEIGHT = 420.f;
constexpr float ITEM_Y = 190.f;        // item centres above the bottom edge
constexpr int BOLT_COUNT = 8;
constexpr float STRIKE_RADIUS = 2.3f;

// One button of the bar under `parent`, centred at x.
UIBoosterItem* BuildItem(platform::Transform* parent, float x);
// The bar under the HUD's object (inactive until a fight shows it), the overlay on the HUD's
// canvas, the bolts and effects; wires the manager and ui->boosterActive.
BoosterActiveManager* Build(platform::Scene& scene, UIManager* ui);
}  // namespace BoosterBar

// Adds the booster pieces to the game scene, after the HUD (AddSquadPieces).
void AddBoosterPieces(platform::Scene& scene);
