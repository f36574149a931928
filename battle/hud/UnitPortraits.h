#pragma once
// Unit portraits: each unit model at each level rendered once to a sprite (at start),
// for the buy buttons and the unit cards. Without a renderer (headless runs) every
// portrait is a drawn badge in the kind's colour, so the lists always hold one sprite
// per level.
#include "battle/MonsterResource.h"
#include "platform/media/Sprite.h"

// The layer the portrait stage draws on (no other camera sees it).
inline constexpr int PORTRAIT_LAYER = 31;
inline constexpr int PORTRAIT_SIZE = 160;  // the buy button shows it at 156 reference pixels

// The model of a template at a level, rendered to a size x size sprite with a clear
// background; null when there is no renderer or the template has no unit.
platform::SpritePtr RenderUnitPortrait(const UnitTemplate& unit, int level, int size = PORTRAIT_SIZE);

// Fills resource.meleeAvatars and rangedAvatars (one per model level of each kind's
// template) when they are empty. Returns whether real renders were made.
bool BuildUnitPortraits(MonsterResource& resource, int size = PORTRAIT_SIZE);
