#include "progression/RewardHud.h"

#include "battle/hud/UIManager.h"
#include "platform/core/Log.h"

void RewardHud::AfterPayment(int64_t from, int64_t to) {
    UIManager* hud = UIManager::I();
    if (!hud) return;
    hud->SetCoinAndButton();
    // A claim that paid units, not coins, leaves the counter still.
    if (to != from) hud->TweenCoin(from, to);
    hud->RefreshUI();
}

void RewardHud::Toast(const std::string& text) {
    if (UIManager* hud = UIManager::I()) hud->ShowToastText(text);
    platform::Log::Info("Toast: " + text);
}
