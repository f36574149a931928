#pragma once
// The campaign map (scene singleton): the screen between battles. It shows the campaign as
// level groups of five (passed, current, locked) with an arrow on the current one, "LEVEL n/N",
// a five-step progress bar through the current group and two ways into a battle: the current
// campaign level, or a versus match (open once ten levels are cleared). The map slides out to
// the left when a battle starts and back in after a versus match, from the HUD's map button, or
// when a level group is completed, in which case it animates the change of group.
//
// The layout is built in code by BuildCampaignMap (CampaignMapBuild.h), which wires the
// references below.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Object.h"
#include "platform/media/Color.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform
class LevelGroup;

class CampaignMapManager : public Tessera::Singleton<CampaignMapManager> {
public:
    static constexpr int LEVEL_AMOUNT_PER_POINT = 5;  // levels per group
    static constexpr int LEVEL_UNLOCK_PVP = 10;       // versus matches open at this level index
    static constexpr int PROGRESS_STEPS = 6;          // five levels and the group's goal
    static constexpr float SLIDE_X = -2000.f;         // the map's place while hidden (canvas units)
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float ARROW_TIME = 1.f;
    static constexpr const char* UNLOCK_PVP_TOAST = "Unlock After Level {0}";
    static constexpr const char* LEVEL_FORMAT = "LEVEL {0}/{1}";

    // State.
    int previousGroupLevel = 0;  // the group that the map last showed as current

    // View (wired by the builder).
    platform::Ref<platform::RectTransform> map;                // the sliding panel
    platform::Ref<platform::RectTransform> currentLevelArrow;  // points at the current group
    std::vector<platform::Ref<LevelGroup>> levelGroups;        // index = group number
    platform::Ref<platform::Button> campaignBtn, pvpBtn;
    platform::Ref<platform::GameObject> pvpLockIcon;           // on the versus button while it is locked
    platform::Ref<platform::GameObject> tutorialHandCampaign, tutorialHandPvp;
    platform::Ref<platform::Text> levelTxt;
    std::vector<platform::Ref<platform::Image>> arrProgressBarIcon;
    // Step colours: [0] done, [1] current, [2] ahead, [3] the group's goal (the sixth step).
    std::vector<platform::Color> arrProgressBarColor;
    std::vector<platform::Ref<platform::Text>> arrProgressBarText;  // the level numbers on the first five steps
    // Builds levelGroups for a campaign of `groups` groups: called as the scene starts, once the
    // campaign's levels are loaded.
    std::function<void(CampaignMapManager&, int groups)> buildGroups;

    // The player record's level index over five.
    static int CurrentLevelGroupID();
    // "Unlock After Level 10".
    static std::string UnlockPvpText();
    // The colour index of progress step `step` while campaign level number `levelNumber` is current.
    static int ProgressColorIndex(int step, int levelNumber);
    // The group type (LevelGroup::PASSED, CURRENT, LOCKED) of group `group` while `current` is current.
    static int GroupTypeFor(int group, int current);

    // Whether the map is on screen and waits for a button (slid in, buttons on).
    bool IsShown() const;

    void SetAllView();
    void SetView();
    void SetLevelUI();
    void ChangeCurrentLevelArrowPos(LevelGroup* levelGroup, bool isAnim);
    void OnLevelChange();
    void ClickCampaignBtn();
    void ClickPvpBtn();
    void ShowCampignMap();
    void HideCampaignMap();
    void ShowCampaignMapAnim(std::function<void()> onShowDone);
    void DisableButton();
    void EnableButton();
    // Development aid: animates the change to the next group without touching the record.
    void Test();

    void Awake() override;
    void Start() override;

private:
    // CurrentLevelGroupID within the map's groups (a record past the last level keeps the last group).
    int GroupIndex(int id) const;
    LevelGroup* Group(int id) const;
    void SetButtonsInteractable(bool on);
};
