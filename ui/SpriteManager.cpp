/*
 * Answers sprite requests by rank, result, booster type or index, and makes flag sprites from
 * region codes. Most look-ups translate their argument to a position in a gameSprite list and go
 * through At, which turns a position outside the list into null. Flags come from Sprites::Get
 * instead, and each successful call returns a sprite of its own.
 */
#include "ui/SpriteManager.h"

#include <cctype>
#include <set>

#include "platform/core/Log.h"
#include "platform/media/Texture.h"

using namespace platform;

namespace {

// The sign is tested before the cast, since a negative i would become a huge size_t. An empty list
// gives null for any i.
SpritePtr At(const std::vector<SpritePtr>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

// Region codes are letters only: anything else is no code (and never a path).
bool IsRegionCode(const std::string& code) {
    // Accepts one to three letters.
    if (code.empty() || code.size() > 3) return false;
    // The cast is needed because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

SpritePtr SpriteManager::GetLeaderboardBG(int rank) const {
    if (rank == -1) return At(gameSprite.leaderboardBGs, 4);
    // List positions start at 0, so rank 2 reads entry 1.
    if (rank >= 1 && rank <= 3) return At(gameSprite.leaderboardBGs, rank - 1);
    if (rank > 3) return At(gameSprite.leaderboardBGs, 3);
    return nullptr;
}

SpritePtr SpriteManager::GetSpriteFlagCountry(const std::string& country) {
    // The code is checked before it becomes part of a resource name, so a string such as "../x"
    // does not reach Sprites::Get.
    SpritePtr texture = IsRegionCode(country) ? Sprites::Get("Flags/" + country) : nullptr;
    if (!texture) {
        static std::set<std::string> reported;
        // insert reports true just the first time a code is added, which limits the log to one
        // line per code, malformed ones included.
        if (reported.insert(country).second) Log::Info("SpriteManager: no flag for region code \"" + country + "\"");
        return nullptr;
    }
    // The flag's own 60 x 40 rectangle, pivot at its corner.
    auto flag = std::make_shared<Sprite>(*texture);
    // Works on the copy, so the sprite from Sprites::Get keeps its own rectangle and pivot. min
    // can shrink the rectangle but not enlarge it: a 64 px width becomes 60, and 48 stays 48.
    flag->rect.width = std::min<float>(flag->rect.width, FLAG_WIDTH);
    flag->rect.height = std::min<float>(flag->rect.height, FLAG_HEIGHT);
    flag->pivot = {0.f, 0.f};
    return flag;
}

SpritePtr SpriteManager::GetArrowPvp(bool isWin) const { return At(gameSprite.winLosePvpArrows, isWin ? 0 : 1); }
SpritePtr SpriteManager::GetBoosterIcon(BoosterType type) const { return At(gameSprite.boosterIcon, static_cast<int>(type)); }
SpritePtr SpriteManager::GetBoosterBGIcon(BoosterType type) const { return At(gameSprite.boosterIconBG, static_cast<int>(type)); }
SpritePtr SpriteManager::GetBoosterBG(BoosterType type) const { return At(gameSprite.boosterBG, static_cast<int>(type)); }
SpritePtr SpriteManager::GetGemShopIcon(int i) const { return At(gameSprite.gemShopIcon, i); }
