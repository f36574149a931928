#include "boosters/BoosterFightFlow.h"

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "boosters/BoosterActiveManager.h"
#include "platform/core/GameObject.h"
#include "progression/UserData.h"

namespace BoosterFightFlow {

void OnFightStarted(GameManager& /*gm*/) {
    BoosterActiveManager* manager = BoosterActiveManager::I();
    if (!manager) return;
    UIManager* ui = UIManager::I();
    if (ui) {
        // The buy groups give their place to the booster bar while the fight lasts.
        if (platform::GameObject* bot = ui->campaignBotUI.get()) bot->SetActive(false);
        if (int64_t{UserData::Cache()->level} + 1 >= UIManager::UNLOCK_BOOSTER) ui->SetBoosterUI(true);
    }
    if (GameManager::GameMode == GameMode::Pvp) manager->RandomEnemyCastSkill();
    manager->SetView();
}

void OnLevelReady() {
    UIManager* ui = UIManager::I();
    if (!ui) return;
    ui->SetBoosterUI(false);
    // Versus mode's bottom bar has no buy groups: its set-up leaves the campaign's hidden.
    if (GameManager::GameMode == GameMode::Pvp) return;
    if (platform::GameObject* bot = ui->campaignBotUI.get()) bot->SetActive(true);
}

void Install() {
    BattleDev::onFightStarted = [](GameManager& gm) { OnFightStarted(gm); };
    if (GameManager* gm = GameManager::I()) {
        std::function<void()> previous = gm->onLevelReady;
        gm->onLevelReady = [previous] {
            if (previous) previous();
            OnLevelReady();
        };
    }
}

}  // namespace BoosterFightFlow
