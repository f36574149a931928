#pragma once
// One unit card: the avatar of a unit level with its hit points and damage from the unit
// sheets, or a black silhouette with "?" while the player has not reached that level.
//
//   card->SetUI(3, UserData::Cache()->GetMaxLevel(MonsterType::Ranged), MonsterType::Ranged, true);
#include <cstdint>
#include <optional>

#include "battle/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class CardItem : public platform::Component {
public:
    platform::Ref<platform::Image> imgAvatar;
    platform::Ref<platform::Text> txtHP, txtDamage;
    bool isInitialized = false;
    int level = 0;
    MonsterType type = MonsterType::Melee;

    // Initialises the card for (level, type) when it never was or when cache is false, then
    // shows it locked (maxLevelUnlocked below level) or with its numbers.
    virtual void SetUI(int level, int maxLevelUnlocked, MonsterType type, bool cache);
    // The avatar of the card's kind and level, and its numbers from the unit sheet.
    virtual void Init();

    // The level's numbers; none when the sheet has no row for it (logged once by Init).
    const std::optional<int64_t>& Hp() const { return hp_; }

protected:
    bool Unlocked(int maxLevelUnlocked) const { return maxLevelUnlocked >= level; }

private:
    std::optional<int64_t> hp_;
    std::optional<int32_t> damage_;
};
