#pragma once
// The booster sprites, drawn in code (the game has no artist): the icon (a lightning bolt,
// a plus, a shield), the disc behind it, and the button face, with each booster's colour.
// They stand where the presentation layer's sprite set will hand them out.
#include "boosters/BoosterType.h"
#include "platform/media/Color.h"
#include "platform/media/Sprite.h"

namespace BoosterIcons {
platform::SpritePtr GetBoosterIcon(BoosterType type);
platform::SpritePtr GetBoosterBGIcon(BoosterType type);
platform::SpritePtr GetBoosterBG(BoosterType type);
// The tutorial's pointer: a white arrow pointing down, with a dark outline.
platform::SpritePtr TutorialPointer();
// The tint of the button face and the colour of the booster's effects.
platform::Color BoosterColor(BoosterType type);
}  // namespace BoosterIcons
