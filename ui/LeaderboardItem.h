#pragma once
// One row of the leaderboard screen: background by rank (first, second, third, any other, the
// player's pinned row), the first-place crown, rank, flag, name and trophies.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
struct LeaderInfo;

class LeaderboardItem : public platform::Component {
public:
    static constexpr float WIDTH = 900.f;   // reference pixels
    static constexpr float HEIGHT = 120.f;

    platform::Ref<platform::Image> itemBGImg;
    platform::Ref<platform::Image> avatarImg;  // no avatars in this game: never shown
    platform::Ref<platform::Image> regionFlagImg;
    platform::Ref<platform::Text> nameTxt, scoreTxt, rankTxt;
    platform::Ref<platform::GameObject> top1Img;  // the first-place badge
    int32_t rank = 0;

    // Fills the row from an entry; the pinned row of the player (isPlayerUI) keeps the
    // player's own background whatever the rank.
    void SetView(const LeaderInfo& leaderInfo, bool isPlayerUI);

    // The row's prefab (WIDTH x HEIGHT, anchored at the top centre of its parent).
    static platform::Prefab Template();
};
