#pragma once
// One button of the booster bar: the booster's icon and name, its count ("X{0}") or a
// video icon when the count is 0, the lock overlay below the booster's unlock level
// ("Reach Lvl {0}"), and the radial cooldown sweep in game time. A press uses one booster
// (ActiveBoosterNormal) or, at 0, asks for a rewarded video that adds one (BuyBoosterByAds).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
class BoosterSkill;

class UIBoosterItem : public platform::Component {
public:
    static constexpr const char* COOLDOWN_TOAST = "Booster Is On Cooldown";
    static constexpr const char* NO_VIDEO_TOAST = "REWARD VIDEO NOT AVAILABLE";

    // Scene references (wired by the bar's builder).
    platform::Ref<platform::Text> boosterNameTxt;
    platform::Ref<platform::Text> boosterRemainingTxt;
    platform::Ref<platform::Image> boosterIconImg;
    platform::Ref<platform::Image> boosterIconBGImg;
    platform::Ref<platform::Image> boosterBGImg;
    platform::Ref<platform::Image> boosterCooldownImg;  // radial fill: 1 just used, 0 ready
    platform::Ref<platform::GameObject> boosterNotUnlockImg;
    platform::Ref<platform::Text> boosterUnlockRequiredTxt;
    platform::Ref<platform::Button> activeBtn;
    platform::Ref<platform::GameObject> adsImg;
    platform::Ref<platform::GameObject> tutoHand;
    platform::Ref<platform::GameObject> shinyEffect;

    // State.
    std::shared_ptr<BoosterSkill> boosterSkill;
    platform::RoutineHandle cooldownBoosterCor;  // running exactly while the button is on cooldown

    bool IsOnCooldown() const { return cooldownBoosterCor.IsRunning(); }
    // Locked: the current level number is below the booster's unlock level.
    bool IsLocked() const;

    // Shows a booster: locked, or unlocked with its look, no cooldown and the right click action.
    void SetView(std::shared_ptr<BoosterSkill> skill);
    // Count text or video icon, and the click action to match.
    void RefreshUI();
    // Ends a running cooldown at once (the sweep is cleared, not completed).
    void ResetBoosterCooldown();
    // The video button: a rewarded video adds one booster (BuyBooster) without casting it.
    void BuyBoosterByAds();
    void BuyBooster();
    // The use button: spends one booster and casts it.
    void ActiveBoosterNormal();
    void ActiveBooster();
    platform::Routine CooldownBooster();

private:
    void ShowToast(const char* text);
};
