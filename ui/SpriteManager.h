#pragma once
// Sprite look-ups of the interface. The set (gameSprite) is made by SpriteArt when the manager
// is built, each sprite painted on its first draw; flags are the generated files
// assets/Flags/<code>.png (60 x 40, tools/flaggen).
//
// gameSprite lists, by index:
//   leaderboardBGs    0 first, 1 second, 2 third place, 3 any other rank, 4 the player's own row
//   levelStatusIcons  0 passed level group, 1 locked, 2 current
//   winLosePvpArrows  0 win (up), 1 loss (down)
//   gemShopIcon       0..3 from one gem to a heap
//   buttonSprites     0 grey (a locked button), 1 red (versus), 2 green, 3 gold, 4 blue
//   booster lists     by BoosterType value
#include <string>

#include "boosters/BoosterType.h"
#include "foundation/Singleton.h"
#include "platform/media/Sprite.h"
#include "ui/GameSprite.h"

class SpriteManager : public Tessera::Singleton<SpriteManager> {
public:
    static constexpr int FLAG_WIDTH = 60;
    static constexpr int FLAG_HEIGHT = 40;

    GameSprite gameSprite;

    // Ranks 1 to 3 their own, every rank above 3 the same, -1 the player's unranked row.
    // Null for ranks outside that domain (0, below -1).
    platform::SpritePtr GetLeaderboardBG(int rank) const;
    // The flag of a region code, or null when there is none (one log line per unknown code).
    static platform::SpritePtr GetSpriteFlagCountry(const std::string& country);
    platform::SpritePtr GetArrowPvp(bool isWin) const;
    platform::SpritePtr GetBoosterIcon(BoosterType type) const;
    platform::SpritePtr GetBoosterBGIcon(BoosterType type) const;
    platform::SpritePtr GetBoosterBG(BoosterType type) const;
    platform::SpritePtr GetGemShopIcon(int i) const;
};
