#pragma once
// The booster assets: one JSON file per booster under assets/boosters/ ("thunder.json",
// "heal.json", "shield.json"), each an object with exactly the fields
//   {"type": "Heal", "cooldownTime": 10, "boosterValue": 0.3, "levelUnlock": 4, "price": 30}
// They are read once at start and checked: boosterValue in (0, 1] for Thunder and Heal and
// a positive number of seconds for Shield, cooldownTime a finite number of seconds (0 or
// more), levelUnlock a level number from 1, price a positive gem amount, type the name of
// the file's booster. The first fault found is reported as one line naming file and field.
#include <memory>
#include <string>
#include <vector>

#include "boosters/BoosterSkill.h"

struct BoosterAssetsResult {
    std::vector<std::shared_ptr<BoosterSkill>> skills;  // in BoosterType order (the bar's order)
    std::string error;                                  // empty when every asset is sound
    bool ok() const { return error.empty(); }
};

namespace BoosterAssets {
inline constexpr const char* FOLDER = "boosters";
// "boosters/thunder.json" and so on: the asset path of a booster under assets/.
std::string FileOf(BoosterType type);
// Parses and checks one asset; `source` names the file in the error.
BoosterAssetsResult Parse(BoosterType type, const std::string& text, const std::string& source);
// Reads and checks the three assets from the assets folder.
BoosterAssetsResult Load();
}  // namespace BoosterAssets
