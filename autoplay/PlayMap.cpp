// The bot on the campaign map: between battles the map waits for one of its two buttons. When
// the versus button is open (from level 11) and the map came back for a completed level group,
// the bot presses it (the first time at level 11), otherwise (the run's start, after a match)
// the campaign button. A versus press that sets no match up is answered through the HUD's map
// button and the campaign button.
#include "autoplay/AutoplayBot.h"

#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "progression/CampaignMapManager.h"
#include "progression/UserData.h"

using namespace platform;

namespace {

constexpr int MAP_SHOW_FRAMES = 60 * 5;   // a slide in and a change of group take about 2 s
constexpr int PVP_SETUP_FRAMES = 60 * 2;  // a versus press shows its mode within this

bool Waiting(CampaignMapManager* map) { return map && map->IsShown(); }
bool Away(CampaignMapManager* map) { return !map || !map->map || !map->map->gameObject()->activeSelf(); }

}  // namespace

bool AutoplayBot::MapWaiting() const { return Waiting(CampaignMapManager::I()); }

bool AutoplayBot::PressOnMap(Button* button) {
    CampaignMapManager* map = CampaignMapManager::I();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Tap(button)) return false;
        if (!Waiting(map)) return true;
        // Something over the map took the tap: a consent question or a gift.
        AnswerConsent();
        AnswerDailyGift();
    }
    return !Waiting(map);
}

bool AutoplayBot::PlayMap() {
    CampaignMapManager* map = CampaignMapManager::I();
    if (!map) return true;  // a scene without the map sets levels up directly
    // The map slides in (after a versus match or a completed group) and waits for its buttons;
    // after any other battle it stays away and the next level is being set up.
    if (!engine_.RunUntil([map] { return Waiting(map) || Away(map); }, MAP_SHOW_FRAMES)) return false;
    if (!Waiting(map)) return true;
    const bool pvpOpen = UserData::Cache()->level >= CampaignMapManager::LEVEL_UNLOCK_PVP;
    // A campaign battle's end on the map is a completed group (the mode and the stage stay the
    // last battle's until the next set-up); at the run's start and after a match: the campaign.
    GameManager* gm = GameManager::I();
    const bool groupDone = gm && GameManager::GameMode == GameMode::Campaign && gm->Stage == GameStage::End;
    // A policy with a versus rule of its own follows it; otherwise a completed group leads to a match.
    if (pvpOpen && (PolicyHasPvpRule() ? PolicyPvpDue() : groupDone)) {
        if (!PressOnMap(map->pvpBtn.get())) return false;
        ++mapPvpPresses_;
        if (options_.print) options_.print("map: versus button pressed at level " + std::to_string(UserData::Cache()->level + 1));
        if (engine_.RunUntil([] { return GameManager::GameMode == GameMode::Pvp; }, PVP_SETUP_FRAMES)) return true;
        // No match followed: back to the map through the HUD's button.
        UIManager* ui = UIManager::I();
        Button* back = ui && ui->mapBtnGO ? ui->mapBtnGO->GetComponentInChildren<Button>() : nullptr;
        if (!engine_.RunUntil([map] { return Away(map); }, MAP_SHOW_FRAMES) || !Tap(back)) return false;
        if (!engine_.RunUntil([map] { return Waiting(map); }, MAP_SHOW_FRAMES)) return false;
    }
    return PressOnMap(map->campaignBtn.get());
}
