// A full squad: the buy buttons upgrade the weakest unit on the board (by one level, when it
// is of the button's kind). The bot presses the button of the weakest unit's kind while the
// coins allow, so a full board of units that no longer pair up still grows.
#include <algorithm>

#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"
#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/MonsterResource.h"
#include "battle/Monster.h"
#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/UIManager.h"
#include "progression/UserData.h"

namespace {
constexpr int MAX_UPGRADES = 24;  // per prepare stage: enough to lift a whole board a level

int MaxUnitLevel(MonsterType type) {
    GameManager* gm = GameManager::I();
    const UnitTemplate* t = gm && gm->monsterResource ? gm->monsterResource->FindTemplate(type) : nullptr;
    return t ? t->levelCount - 1 : 0;
}
}  // namespace

int AutoplayBot::UpgradeWhileFull() {
    UIManager* ui = UIManager::I();
    if (!ui) return 0;
    int upgrades = 0;
    for (int guard = 0; guard < MAX_UPGRADES; ++guard) {
        std::shared_ptr<UserData> user = UserData::Cache();
        if (user->units.size() < Cell::AllMyPos().size()) break;  // room left: buying, not upgrading
        const std::vector<MonsterIngameData> board = Monster::PlayerUnitsOnBoard();
        if (board.empty()) break;
        const MonsterIngameData weakest = *std::min_element(
            board.begin(), board.end(), [](const MonsterIngameData& a, const MonsterIngameData& b) { return a.level < b.level; });
        if (weakest.level >= MaxUnitLevel(weakest.type)) break;  // every unit at its top: nothing to buy
        const int64_t price = user->CalCost(weakest.type, weakest.level);
        if (user->Coin() < price) break;
        if (options_.policy && !options_.policy->Buys(weakest.type, price, user->Coin(), user->units)) break;
        const int64_t before = user->Coin();
        if (!Tap(ui->spawnGroupUIs[static_cast<size_t>(weakest.type)].buyBtn.get())) break;
        if (UserData::Cache()->Coin() >= before) break;  // the tap upgraded nothing
        ++upgrades;
    }
    return upgrades;
}
