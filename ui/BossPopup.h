#pragma once
// The boss offer: the next boss turning on the 3D stage, the extra coins a won boss level
// pays, and an attack on that boss now for a rewarded video (the current level's enemies
// are replaced by it). The HUD's boss button stays hidden in play; the battle end and the
// end-of-battle screen use the reward.
#include <cstdint>

#include "platform/core/Object.h"
#include "progression/BossReward.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class BossPopup : public PopupSingleton<BossPopup> {
public:
    static constexpr int NUMBER_LEVEL_PER_BOSS = BossReward::NUMBER_LEVEL_PER_BOSS;
    static constexpr float REWARD_RATIO = BossReward::REWARD_RATIO;
    static constexpr const char* VIDEO_PLACEMENT = "AttackBoss";

    int bossId = -1;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Text> hintText;  // names the boss's level
    platform::Ref<platform::Button> attackButton, closeButton;

    // Extra coins of a won boss level (BossReward::Amount of the cached record).
    static int64_t GetBossReward();
    // The boss offered: the one of the next boss level from the current level on.
    static int GetBossID();

    void Show();
    void OnAttackClick();
    void OnRewardVideoCompleted();

    void Start() override;
    static PopupTemplate<BossPopup> Template();

protected:
    void LoadData() override { Show(); }
};
