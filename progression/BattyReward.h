#pragma once
// The flying bat: after some battles a bat flies back and forth over the battlefield; a tap
// on it opens the bat popup, which pays twelve battle rewards (free the first time, later
// for a rewarded video). The bat leaves when a fight starts or when its reward is taken.
//
//   BattyReward::I()->ShowBattyGO();     // the end-of-battle screen, as it closes
//   BattyReward::I()->StopBattyGO();     // the fight button
//
// The tap target is a button on the HUD's canvas that follows the bat's point on screen.
#include <cstdint>

#include "foundation/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace platform {
class Button;
class Canvas;
}  // namespace platform
class UserData;

class BattyReward : public Tessera::Singleton<BattyReward> {
public:
    static constexpr int64_t REWARD_RATIO = 12;
    static constexpr const char* VIDEO_PLACEMENT = "BattyReward";
    // The flight: from x = -FLIGHT_X to +FLIGHT_X and back, each way in FLIGHT_SECONDS, at a
    // height and depth over the opponent's half where it crosses the whole screen.
    static constexpr float FLIGHT_X = 5.f;
    static constexpr float FLIGHT_SECONDS = 10.f;
    static constexpr float FLIGHT_Y = 2.2f;
    static constexpr float FLIGHT_Z = 3.6f;
    static constexpr float TAP_SIZE = 300.f;  // canvas units of the tap target around the bat

    platform::Ref<platform::GameObject> battyGO;
    platform::Ref<platform::Button> battyClickButton;
    platform::TweenPtr battyGOTween;

    // Shows the bat at the left edge and starts its endless flight; nothing while it flies.
    void ShowBattyGO();
    // Ends a running flight and hides the bat and its tap target; nothing otherwise.
    void StopBattyGO();
    bool IsFlying() const;
    // The tap on the bat: opens the bat popup.
    void Show();

    // The bat's bonus for a record: twelve battle rewards (saturating at the 64-bit maximum).
    static int64_t RewardFor(const UserData& userData);
    // Pays the bonus on the reloaded record, saves and runs the coin counter. Returns the coins paid.
    static int64_t PayReward();

    void LateUpdate() override;

    // The bat (hidden) over the board and its tap target on `canvas`, under everything built later.
    static BattyReward* Build(platform::Canvas* canvas);
};
