#pragma once
// The interface sprites of the game's look, drawn in code: leaderboard row backgrounds,
// campaign level status icons, the PvP win/lose arrows, booster icons and backgrounds,
// gem shop icons and coloured button faces (rounded shapes with a darker bottom edge,
// soft outlines, one accent colour each). Every call draws the same pixels; each sprite is
// painted the first time it is drawn (SpriteAtlas::AddLazy), so the set costs little at start.
#include "ui/GameSprite.h"

namespace SpriteArt {
// The full set, in the order each GameSprite list documents in SpriteManager.h.
GameSprite DrawGameSprite();
// The campaign map: a level group's landscape (theme 0..3, the board's decoration cycle) and
// the arrow over the current group (tip at its bottom centre). Made once, painted on first draw.
platform::SpritePtr MapPicture(int theme);
platform::SpritePtr MapArrow();
// A gear (the settings button).
platform::SpritePtr Gear();
// The flying bat of the bat reward, wings spread, carrying a coin.
platform::SpritePtr Bat();
// The versus emblem: crossed swords on a red badge with a gold rim (the PvP preparation screen).
platform::SpritePtr BattleEmblem();
// A gold crown (the leaderboard's first-place badge), drawn on the first call and shared.
platform::SpritePtr Crown();
}  // namespace SpriteArt
