#pragma once
// The HUD's reward buttons at the left edge under the coin counter: the daily gift (from
// level index DailyReward::SHOW_ON_LEVEL, a red dot while a claim is open) and the idle
// reward (from level index IdleReward::SHOW_ON_LEVEL once unlocked, with the amount
// claimable now and a red dot after more than an hour). They open the popups through
// the main-menu host and refresh twice a second.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

class RewardButtons : public platform::Component {
public:
    static constexpr float REFRESH_SECONDS = 0.5f;

    platform::Ref<platform::Button> dailyButton, idleButton;
    platform::Ref<platform::GameObject> dailyDot, idleDot;
    platform::Ref<platform::Text> idleAmount;

    // Shows, hides and labels the buttons from the cached record.
    void Refresh();

    void Start() override;
    void Update() override;

    // The two buttons under the HUD's top bar.
    static RewardButtons* Build(platform::Transform* topBar);

private:
    float sinceRefresh_ = 0.f;
};
