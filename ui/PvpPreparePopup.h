#pragma once
// The match-making screen of a versus match: the player's half slides in from the left and
// the opponent's from the right, the opponent's plate runs through 20 made-up names with
// their flags for 2 s, then shows the real opponent and the battle emblem lands on the
// middle; half a second later both halves slide out, the match health bar fades in and the
// popup closes itself (about 3.6 s from Show). It runs on real time. Built by Template().
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/DataSheets.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "pvp/LeaderInfo.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class PvpPreparePopup : public PopupSingleton<PvpPreparePopup> {
public:
    static constexpr float SITE_OFFSET = 1500.f;  // local x of a half outside the screen
    static constexpr float SLIDE_IN_TIME = 0.3f;
    static constexpr float SEARCH_TIME = 2.f;
    static constexpr int FAKE_NAMES = 20;
    static constexpr float EMBLEM_TIME = 0.3f;
    static constexpr float EMBLEM_START_SCALE = 4.f;
    static constexpr float HOLD_TIME = 0.5f;       // the revealed opponent stays this long
    static constexpr float SLIDE_OUT_TIME = 0.5f;
    static constexpr float CLOSE_DELAY = 0.5f;
    static constexpr const char* UNKNOWN_NAME = "Unknown";

    platform::Ref<platform::Image> battleImg;
    platform::Ref<platform::Text> playerNameTxt, enemyNameTxt;
    platform::Ref<platform::Image> playerRegionFlagImg, enemyRegionFlagImg;
    platform::Ref<platform::RectTransform> playerInfoTR, enemyInfoTR;
    platform::Ref<platform::Image> playerInfoBG, enemyInfoBG;
    platform::Ref<platform::RectTransform> enemyInfoRect;
    platform::Ref<platform::Image> shadow;
    platform::Ref<platform::RectTransform> playerSite, enemySite;
    bool init = false;
    glm::vec2 playerInitPos{0.f}, enemyInitPos{0.f};
    // The names of the fake search: filled at the first match, kept while the app runs.
    static inline std::vector<Ledgerline::RandomNameDataSheet> cacheFakeList;
    platform::TweenPtr fakeFindEnemy;

    void Show(const LeaderInfo& player, const LeaderInfo& enemy);
    void ShowAnim(const LeaderInfo& enemy);
    void FakeRandomName(const LeaderInfo& enemy);
    void HideAnim();
    platform::Routine HideRoutine();
    platform::Routine DelayHide();
    // Development aid: plays the show animation again for the last opponent.
    void Test();

    // True from Show until the popup has closed itself.
    bool Running() const { return running_; }

    static PopupTemplate<PvpPreparePopup> Template();

protected:
    void LoadData() override;

private:
    // The fake search's names: up to 20 sheet rows in random order, without the opponent's name.
    static std::vector<Ledgerline::RandomNameDataSheet> PickFakeNames(const std::string& opponent);
    LeaderInfo lastEnemy_;
    platform::RoutineHandle hideRoutine_, delayHide_;
    bool running_ = false;
};
