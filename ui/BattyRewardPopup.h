#pragma once
// The bat popup, opened by a tap on the flying bat: the bat's bonus of twelve battle rewards,
// claimed free the first time and afterwards for a rewarded video. The close label fades in
// and the popup can be closed only after its first 2 seconds; taking the reward closes it
// at once. Closing it sends the bat away.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class BattyRewardPopup : public PopupSingleton<BattyRewardPopup> {
public:
    static constexpr float CLOSE_DELAY = 2.f;  // real seconds before the close label works

    platform::Ref<platform::Text> coin;       // the amount
    platform::Ref<platform::Text> closeTxt;   // the close label (transparent while closing is not allowed)
    platform::Ref<platform::GameObject> adsGO, freeGO;  // the video claim and the free claim
    platform::Ref<platform::Button> closeButton;        // the close label's button
    bool isCanClose = false;

    void SetView();
    // The claim button (free or video, whichever is shown).
    void ShowVideo();
    void GetBattyReward();
    void ShowPopup(platform::Transform* bgParent = nullptr, bool isPauseTime = true) override;
    // Ignored until closing is allowed; then the bat leaves and the popup hides.
    void HidePopup() override;

    void Start() override;
    static PopupTemplate<BattyRewardPopup> Template();

protected:
    void LoadData() override;

private:
    platform::Routine DelayAllowClose();
    void SetCloseVisible(bool visible);
    platform::RoutineHandle allowClose_;
};
