#pragma once
// What the reward claims tell the HUD: the coin counter after a payment, and toasts.
// Both do nothing when no HUD is in the scene (tools, tests without a board).
#include <cstdint>
#include <string>

class RewardHud {
public:
    static constexpr const char* NO_VIDEO = "REWARD VIDEO NOT AVAILABLE";
    static constexpr const char* NOT_ENOUGH_SPACE = "NOT ENOUGH SPACE";

    // The coin counter and buy buttons from the record, the counter's roll from `from` to
    // `to` (when they differ), and the HUD's notice dots and idle amount.
    static void AfterPayment(int64_t from, int64_t to);
    static void Toast(const std::string& text);
};
