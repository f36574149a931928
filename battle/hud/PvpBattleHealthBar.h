#pragma once
// The versus match's health bar (scene singleton): both sides' names and flags over one bar
// split at the opponent's share of all remaining health. The player's part fills the bar
// from the left, the opponent's part (enemyHpBar) grows from the right edge, and the divider
// (centerPoint) sits where they meet. Every hit on either side moves it (the units'
// OnTakeDmg, wired by GameManager::InitLevelPvp). Its view is built by BuildPvpHealthBar.
#include <cstdint>
#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Object.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform
struct LeaderInfo;

class PvpBattleHealthBar : public Tessera::Singleton<PvpBattleHealthBar> {
public:
    static constexpr float SHOW_TIME = 0.1f;  // seconds of the fade-in

    platform::Transform* playerInfoPos = nullptr;  // not read by the game
    platform::Transform* enenmyInfoPos = nullptr;  // not read by the game
    int64_t playerHp = 0;  // remaining total health of the player's side
    int64_t enemyHp = 0;   // and of the opponent's
    platform::Ref<platform::Text> enemyNameTxt, playerNameTxt;
    platform::Ref<platform::RectTransform> centerPoint, barParent, enemyHpBar;
    platform::Ref<platform::CanvasGroup> healthBarAlpha;
    platform::Ref<platform::Image> playerRegionFlagImg, enemyRegionFlagImg;

    int64_t TotalHP() const { return playerHp + enemyHp; }
    // The opponent's share of the remaining health, in single precision; a side below 0
    // (heals are not counted) counts as 0, and with nothing left the share is 0.
    static float Share(int64_t playerHp, int64_t enemyHp);

    // Hidden (alpha 0) with both healths, the names and the flags; the bar at the opponent's share.
    void InitUI(int64_t playerHp, int64_t enemyHp, const LeaderInfo& enemy);
    // Fades in over 0.1 s.
    void ShowAnim();
    // Health lost by a hit on the player's side or on the opponent's.
    void UpdatePlayerHealth(int64_t dmg);
    void UpdateEnemyHealth(int64_t dmg);
    // The opponent's part = the bar's width × ratio; the divider at -(width × ratio) from the right edge.
    void UpdateBar(float ratio);
};

// Builds the bar's view at the top of the HUD (hidden) and returns its object.
platform::GameObject* BuildPvpHealthBar(platform::Transform* hudRoot);

// Shows the flag of a region code on an image; an unknown code leaves the image off.
void SetRegionFlag(platform::Image* image, const std::string& region);
