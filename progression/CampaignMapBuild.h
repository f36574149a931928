#pragma once
// The campaign map's layout, built in code: a full-screen panel under the HUD's top bar with
// the level groups on a winding road (four to a row, from the bottom up), the arrow, the
// level text and progress bar, and the campaign and versus buttons with their pointing hands.
namespace platform {
class Canvas;
}
class CampaignMapManager;

// Builds the map on `canvas` (drawn before the HUD, so the counters stay on top), wires
// CampaignMapManager and points the HUD's map button at it.
CampaignMapManager* BuildCampaignMap(platform::Canvas* canvas);
