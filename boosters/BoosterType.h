#pragma once
// The three boosters, by their stored index (the booster stock in the player record
// is a list indexed by this value).
#include <cstdint>

enum class BoosterType : int32_t { Thunder = 0, Heal = 1, Shield = 2 };

// Number of BoosterType values.
inline constexpr int32_t BOOSTER_TYPE_COUNT = 3;

// The value's name, which is also the booster's name on the HUD; "" for another value.
inline const char* BoosterTypeName(BoosterType type) {
    switch (type) {
        case BoosterType::Thunder: return "Thunder";
        case BoosterType::Heal: return "Heal";
        case BoosterType::Shield: return "Shield";
    }
    return "";
}
