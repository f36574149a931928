#pragma once
// The new-unit popup: a unit level the squad did not have yet, on its card and turning on
// the 3D stage, with a coin gift (five battle rewards) that is free the first time and
// afterwards paid for a rewarded video. The way out ("NO THANKS") shows after 2 s of real
// time. The gift's rules are NewUnitReward's (progression/).
#include "battle/GameTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Text;
}  // namespace platform
class CardItem;

class NewUnitPopup : public PopupSingleton<NewUnitPopup> {
public:
    static constexpr float CLOSE_DELAY = 2.f;  // real seconds before the way out shows

    platform::Ref<CardItem> card;
    platform::Ref<platform::Text> rewardNumber, closeTxt;
    platform::Ref<platform::Text> heroName;  // "WARRIOR LV 4"
    platform::Ref<platform::GameObject> adsGO, freeGO;  // the claim button's video and free looks
    platform::Ref<platform::Button> claimButton, closeButton;

    // Fills the popup for that unit; nothing for a melee unit of level 1.
    void Show(MonsterType type, int level);
    // The claim button.
    void OnShowVideoClick();
    void OnRewardVideoCompleted();
    void HidePopup() override;
    // The way out is shown (and tappable).
    bool CanClose() const;

    void Start() override;
    static PopupTemplate<NewUnitPopup> Template();

protected:
    void LoadData() override;

private:
    platform::Routine DelayAllowClose();
    void SetCloseVisible(bool visible);
    platform::RoutineHandle closeDelay_;
};
