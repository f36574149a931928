#pragma once
// The idle-reward popup: the time accrued (at most 02:00:00), the amount and the rate,
// refreshed once a second while it is open; claim free or doubled with a video. The
// amounts and the claim are IdleReward's (progression/).
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class IdleRewardPopup : public PopupSingleton<IdleRewardPopup> {
public:
    static constexpr float REFRESH_SECONDS = 1.f;

    platform::Ref<platform::Text> time, rewardNumber, rewardSpeed;
    platform::Ref<platform::Button> claimButton, videoButton, closeButton;

    // Starts the once-a-second refresh and fills the rate; the host calls it after opening.
    void Show();
    void Claim();
    void ClaimWithRewardVideo();
    void OnRewardVideoComplete();

    void Start() override;
    static PopupTemplate<IdleRewardPopup> Template();

protected:
    void LoadData() override {}

private:
    void Refresh();
    platform::Routine RefreshRoutine();
    platform::RoutineHandle refresh_;
};
