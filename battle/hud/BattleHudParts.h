#pragma once
// The pieces of the battle screen's overlay, each built under the HUD's full-screen root and
// wired into UIManager (BattleHud.cpp assembles them in drawing order).
#include <string>

#include "platform/media/Color.h"
#include "platform/media/ui/Text.h"

namespace platform {
class RectTransform;
class Transform;
}
class UIManager;

namespace BattleHudParts {

inline const platform::Color DARK{0.10f, 0.12f, 0.20f, 0.78f};

// White outlined text that shrinks to fit its box, never below 36 canvas units.
platform::Text* Outlined(platform::Text* t, platform::TextAnchor align);

// Top bar: coin and gem counters, feature buttons, the rewarded-video coin button.
void BuildTopBar(platform::Transform* root, UIManager& ui);
// The feature buttons in their row under the counters, or (`besideBoard`) in the two columns
// at the screen's edges, where they leave the board's far rows in sight.
void PlaceFeatures(UIManager& ui, bool besideBoard);
// The booster bar's place and versus mode's health bar (both hidden until a mode shows them).
void BuildModeBars(platform::Transform* root, UIManager& ui);
// Versus mode's bottom bar: the fight button (PvpBotBar.cpp).
void BuildPvpFightButton(platform::Transform* pvpBot, UIManager& ui);
// Flying coins and gems toward the counters (after the top bar exists).
void BuildEarnFx(platform::Transform* root, UIManager& ui);
// A tutorial's pointing hand (hidden): a finger tapping down on the hand's centre.
platform::RectTransform* PointingHand(platform::Transform* parent, const std::string& name);
// The tutorial's pointing hand and drag hint, and the toast line.
void BuildHintsAndToast(platform::Transform* root, UIManager& ui);

}  // namespace BattleHudParts
