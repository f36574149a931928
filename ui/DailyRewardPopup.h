#pragma once
// The daily-reward popup: seven day slots (claimed mark before today, highlight on today
// while a claim is open, the day's unit avatars) and the free and video claim buttons,
// interactable only while a claim is open. The cycle and the claim are DailyReward's
// (progression/).
#include <array>
#include <vector>

#include "battle/MonsterIngameData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progression/DailyReward.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

// One day slot of the popup.
class DailyRewardUnit : public platform::Component {
public:
    platform::Ref<platform::GameObject> check;       // the claimed mark
    platform::Ref<platform::GameObject> itemBorder;  // the highlight of the day claimable now
    std::vector<platform::Ref<platform::Image>> avatars;

    void SetClaimed(bool claimed);
    void SetBorderActive(bool active);
    // Avatar j shows the portrait of entry j's kind and level (hidden when the list is shorter).
    void SetAvatar(const std::vector<MonsterIngameData>& list);
};

class DailyRewardPopup : public PopupSingleton<DailyRewardPopup> {
public:
    std::array<platform::Ref<DailyRewardUnit>, DailyReward::DAY_COUNT> units;
    std::vector<platform::Ref<platform::Button>> claimButtons;  // [0] free, [1] video
    platform::Ref<platform::Button> closeButton;

    void Refresh();
    void Claim();
    void ClaimWithRewardVideo();
    void OnRewardVideoComplete();

    void Start() override;
    static PopupTemplate<DailyRewardPopup> Template();

protected:
    void LoadData() override { Refresh(); }
};
