#pragma once
// Unit cards bought for gems: the price of each unit level (SummonDataSheet) and the
// purchase, which places a unit of that kind and level on a free cell of the player's half.
//
//   if (auto price = SummonPurchase::Price(level)) ...             // the card's price, if offered
//   SummonPurchase::Buy(MonsterType::Ranged, 2);                   // the card's buy button
//
// The gems and the new unit reach the record in one save (GameManager::SpawnMonster saves
// the record whole), so a failed save never keeps the gems without the unit: the store
// keeps both in memory, retries with the next save and tells the player on screen.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/GameTypes.h"

class SummonPurchase {
public:
    static constexpr const char* NOT_ENOUGH_GEMS = "NOT ENOUGH GEMS";

    // Gem price of a unit of that level; none (with one error line naming the level) when
    // the sheet has no row for it: such a card is not offered.
    static std::optional<int64_t> Price(int level);
    // "Buy" + the kind's name + the level: the gems' reason text.
    static std::string Reason(MonsterType type, int level);

    enum class Result {
        Bought,
        NotEnoughSpace,  // every cell of the player's half is taken
        NotEnoughGems,
        NotOffered,      // no price for that level
        Busy,            // no board, a set-up still placing units, or not the preparation stage
    };
    // Reloads the record; refuses a full squad ("NOT ENOUGH SPACE"), then too few gems
    // ("NOT ENOUGH GEMS"); otherwise takes the price and places the unit, and refreshes the
    // HUD's gem counter. Nothing is taken in any refusal.
    static Result Buy(MonsterType type, int level);
};
