#pragma once
// The one popup host of the game: holds the template of every popup, offers one
// operation per popup that opens it (under transPopup[1], no dim-background parent) and
// hands it its arguments, and keeps the list of open popups and the switch that blocks
// or allows input to the whole interface. A new popup adds its template field here and
// its opening operation in UIMainMenuManager.cpp.
#include <vector>

#include "battle/GameTypes.h"
#include "platform/core/Object.h"
#include "platform/media/ui/CanvasGroup.h"
#include "ui/BattyRewardPopup.h"
#include "ui/DailyRewardPopup.h"
#include "ui/IdleRewardPopup.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplate.h"
#include "ui/PvpPreparePopup.h"
#include "ui/SettingPopup.h"

struct LeaderInfo;
class BossPopup;
class CardPopup;
class EndGamePopup;
class NewUnitPopup;
class UIPopupShop;
class LeaderboardPopup;

class UIMainMenuManager : public PopupManager<UIMainMenuManager> {
public:
    std::vector<platform::Transform*> ignoreSafeAreaPos;  // not read by the game

    // Popup templates.
    PopupTemplate<SettingPopup> settingPopup;
    PopupTemplate<IdleRewardPopup> idleRewardPopup;
    PopupTemplate<DailyRewardPopup> dailyRewardPopup;
    PopupTemplate<BattyRewardPopup> battyRewardPopup;

    // Open-popup bookkeeping.
    std::vector<platform::Ref<platform::Component>> popupActived;  // open popups, in opening order
    platform::Ref<platform::CanvasGroup> allCanvasGroup;          // over the whole interface

    // Popup templates.
    PopupTemplate<EndGamePopup> endGamePopup;
    PopupTemplate<NewUnitPopup> newUnitPopup;
    PopupTemplate<CardPopup> summonCardPopup;  // a SummonPopup, opened as its CardPopup base
    PopupTemplate<UIPopupShop> gemShopPopup;
    PopupTemplate<BossPopup> bossPopup;
    PopupTemplate<PvpPreparePopup> pvpPreparePopup;
    PopupTemplate<LeaderboardPopup> leaderboardPopup;

    void AddPopUp(platform::Component* popup);
    void RemovePopUp(platform::Component* popup);
    bool HasPopActive() const;
    void DisableInteractive();
    void EnableInteractive();

    // One operation per popup.
    void ShowPopupNewUnit(MonsterType type, int level);
    void ShowPopupEndGame(bool isWin);
    void ShowPopupDailyReward();
    void ShowPopupIdleReward();
    void ShowPopupBoss();
    void ShowPopupSummonCard();
    void ShowPopupShop();
    void ShowPopupBattyReward();
    void ShowPopupLeaderboard();
    void ShowPvpPrepare(const LeaderInfo& enemyInfo);
    void ShowPopupSetting();

    // The anchor popups open under (transPopup[1]); null when the host has no anchors.
    platform::Transform* PopupAnchor() const;

private:
    // Drops entries whose popup no longer exists.
    void Prune();
};
