#include "progression/RewardHud.h"

#include "battle/hud/UIManager.h"
#include "platform/core/Log.h"

void RewardHud::AfterPayment(int64_t from, int64_t to) {
    UIManager* hud = UIManager::I();
    if (!hud) return;
    hud->SetCoinAndButton();
    platform::Log::Info("RewardHud: the coin roll " + std::to_string(from) + " -> " + std::to_string(to) +
                        " and the HUD's notice dots are not built yet");
}

void RewardHud::Toast(const std::string& text) {
    if (UIManager* hud = UIManager::I()) hud->ShowToastText(text);
    platform::Log::Info("Toast: " + text);
}
