/*
 * Sells a unit card for gems, working on one loaded record from the first check to the spawn. Buy
 * tests space, price, gems and board state before it touches the balance, so those refusals have
 * nothing to undo. Only a failed spawn needs a refund.
 */
#include "progression/SummonPurchase.h"

#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "data/DataSheets.h"
#include "platform/core/Log.h"
#include "progression/RewardHud.h"
#include "progression/UserData.h"

using Ledgerline::DefaultReturnKind;

std::optional<int64_t> SummonPurchase::Price(int level) {
    // Asks for null on a missing row, so an unknown level becomes "not offered" here.
    const Ledgerline::SummonDataSheet* row = Ledgerline::SummonDataSheet::Get(level, DefaultReturnKind::Null);
    if (!row) {
        platform::Log::Error("SummonDataSheet has no row for unit level " + std::to_string(level) +
                             ": that unit card is not offered");
        return std::nullopt;
    }
    return row->price;
}

std::string SummonPurchase::Reason(MonsterType type, int level) {
    return std::string("Buy") + MonsterTypeName(type) + std::to_string(level);
}

SummonPurchase::Result SummonPurchase::Buy(MonsterType type, int level) {
    ReplayRecorder::Note("summon", static_cast<int>(type), level);
    auto user = UserData::Load();
    // Uses >= so that a record holding more units than there are cells is refused too.
    if (user->units.size() >= Cell::AllMyPos().size()) {
        RewardHud::Toast(RewardHud::NOT_ENOUGH_SPACE);
        return Result::NotEnoughSpace;
    }
    const std::optional<int64_t> price = Price(level);
    if (!price) return Result::NotOffered;
    if (user->Gem() < *price) {
        RewardHud::Toast(NOT_ENOUGH_GEMS);
        return Result::NotEnoughGems;
    }
    GameManager* board = GameManager::I();
    if (!board || board->IsSettingUp() || board->Stage != GameStage::Prepare) {
        platform::Log::Info("SummonPurchase: a unit card is bought only while the squad is prepared");
        return Result::Busy;
    }
    // Must come before SpawnMonster, which saves this same record: with 50 gems and a price of 30,
    // it is saved holding 20 and the new unit. Charging afterwards would leave the deduction out
    // of that save.
    user->AddGem(-*price, Reason(type, level));
    if (!board->SpawnMonster(type, *user, level)) {
        // A cell the record did not know of was taken: nothing was saved, the gems go back.
        user->AddGem(*price, Reason(type, level));
        RewardHud::Toast(RewardHud::NOT_ENOUGH_SPACE);
        return Result::NotEnoughSpace;
    }
    if (UIManager* hud = UIManager::I()) hud->UpdateGemText();
    return Result::Bought;
}
