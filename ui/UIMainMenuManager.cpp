/*
 * Opens the main menu's popups and tracks which ones are active. The Show functions create a popup
 * through ShowPopup under a common anchor and, where it needs data, pass that on afterwards.
 * Separately, popups are listed and unlisted through PopupOpenList, which does nothing when no
 * manager exists; HasPopActive answers from that list.
 */
#include "ui/UIMainMenuManager.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Log.h"
#include "progression/NewUnitReward.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/BossPopup.h"
#include "ui/CardPopup.h"
#include "ui/EndGamePopup.h"
#include "ui/NewUnitPopup.h"
#include "ui/LeaderboardPopup.h"
#include "ui/UIPopupShop.h"

using namespace platform;

namespace PopupOpenList {
void Add(Component* popup) {
    if (UIMainMenuManager* host = UIMainMenuManager::I()) host->AddPopUp(popup);
}
void Remove(Component* popup) {
    if (UIMainMenuManager* host = UIMainMenuManager::I()) host->RemovePopUp(popup);
}
}  // namespace PopupOpenList

void UIMainMenuManager::AddPopUp(Component* popup) {
    // Comes before the null test, so even a call with null clears out dead entries.
    Prune();
    if (!popup) return;
    // A popup that is already listed is not added again, so one RemovePopUp is enough to unlist
    // it.
    auto listed = std::find_if(popupActived.begin(), popupActived.end(), [popup](const Ref<Component>& r) { return r.get() == popup; });
    if (listed == popupActived.end()) popupActived.emplace_back(popup);
}

void UIMainMenuManager::RemovePopUp(Component* popup) {
    // Drops entries whose reference has become empty along with the popup itself.
    std::erase_if(popupActived, [popup](const Ref<Component>& r) { return !r || r.get() == popup; });
}

// Being const, it skips empty references instead of erasing them, so a leftover entry does not
// count as an open popup.
bool UIMainMenuManager::HasPopActive() const {
    return std::any_of(popupActived.begin(), popupActived.end(), [](const Ref<Component>& r) { return static_cast<bool>(r); });
}

void UIMainMenuManager::DisableInteractive() {
    // A plain flag, not a counter: one EnableInteractive undoes several calls of this.
    if (allCanvasGroup) allCanvasGroup->interactable = false;
}

void UIMainMenuManager::EnableInteractive() {
    if (allCanvasGroup) allCanvasGroup->interactable = true;
}

void UIMainMenuManager::Prune() {
    std::erase_if(popupActived, [](const Ref<Component>& r) { return !r; });
}

// The second entry is the anchor; with fewer than two entries the result is null.
Transform* UIMainMenuManager::PopupAnchor() const { return transPopup.size() > 1 ? transPopup[1] : nullptr; }

void UIMainMenuManager::ShowPopupNewUnit(MonsterType type, int level) {
    // A melee unit's first level-up is the tutorial's own moment: no popup.
    if (!NewUnitReward::IsCelebrated(type, level)) return;
    if (NewUnitPopup* popup = ShowPopup(newUnitPopup, PopupAnchor())) popup->Show(type, level);
}

void UIMainMenuManager::ShowPopupEndGame(bool isWin) {
    UIManager* ui = UIManager::I();
    // The HUD may be absent, so ui is tested at both uses. The camera call does not depend on the
    // popup having opened.
    if (ui) ui->SetBoosterUI(false);
    EndGamePopup* popup = ShowPopup(endGamePopup, PopupAnchor());
    if (popup) popup->Show(isWin, GameManager::GameMode);
    if (ui) ui->MoveCamera(false);
}
void UIMainMenuManager::ShowPopupDailyReward() { ShowPopup(dailyRewardPopup, PopupAnchor()); }
void UIMainMenuManager::ShowPopupIdleReward() {
    if (IdleRewardPopup* popup = ShowPopup(idleRewardPopup, PopupAnchor())) popup->Show();
}
void UIMainMenuManager::ShowPopupBoss() { ShowPopup(bossPopup, PopupAnchor()); }
void UIMainMenuManager::ShowPopupSummonCard() { ShowPopup(summonCardPopup, PopupAnchor()); }
void UIMainMenuManager::ShowPopupShop() {
    UIPopupShop* shop = ShowPopup(gemShopPopup, PopupAnchor());
    // Stored even when shop is null, so the HUD does not keep a pointer from an earlier opening.
    if (UIManager* ui = UIManager::I()) ui->uIPopupShop = shop;
}
void UIMainMenuManager::ShowPopupBattyReward() { ShowPopup(battyRewardPopup, PopupAnchor()); }
void UIMainMenuManager::ShowPvpPrepare(const LeaderInfo& enemyInfo) {
    // The player's entry is dereferenced without a test, so the leaderboard data must hold it
    // before this is called.
    if (PvpPreparePopup* popup = ShowPopup(pvpPreparePopup, PopupAnchor()))
        popup->Show(*LeaderboardDatas::Cache()->PlayerInfo(), enemyInfo);
}
void UIMainMenuManager::ShowPopupLeaderboard() { ShowPopup(leaderboardPopup, PopupAnchor()); }
void UIMainMenuManager::ShowPopupSetting() { ShowPopup(settingPopup, PopupAnchor()); }
