#pragma once
// Sprites of the interface that SpriteManager hands out: button faces, leaderboard
// backgrounds, level status icons, PvP win/lose arrows, gem shop icons and the booster
// icons. Plain data; filled by the presentation layer.
#include <vector>

#include "boosters/BoosterType.h"
#include "platform/media/Sprite.h"

struct GameSprite {
    std::vector<platform::SpritePtr> buttonSprites;
    std::vector<platform::SpritePtr> leaderboardBGs;
    std::vector<platform::SpritePtr> levelStatusIcons;
    std::vector<platform::SpritePtr> winLosePvpArrows;
    std::vector<platform::SpritePtr> gemShopIcon;
    // By BoosterType value.
    std::vector<platform::SpritePtr> boosterIcon;
    std::vector<platform::SpritePtr> boosterIconBG;
    std::vector<platform::SpritePtr> boosterBG;
};
