// The bot at the gem and video screens: the new-unit popup after a merge, and before each
// fight the summon popup's booster shop (each booster the bot has none of, for gems or else
// for a video) and then its unit cards (the dearest the gems reach, while a cell is free).
// Everything goes through the screens' buttons; a video is watched to its end on the ad
// overlay (WatchVideo), only while AutoplayOptions::watchVideos is on.
#include <algorithm>
#include <string>

#include "autoplay/AutoplayBot.h"
#include "battle/Cell.h"
#include "battle/hud/UIManager.h"
#include "boosters/BoosterStock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Selectable.h"
#include "progression/UserData.h"
#include "ui/CardPopup.h"
#include "ui/NewUnitPopup.h"
#include "ui/SummonCard.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIPopupShop.h"

using namespace platform;

namespace {

constexpr int POP_IN_FRAMES = 20;        // a popup has popped in
constexpr int VIDEOS_PER_VISIT = 1;      // boosters bought for a video per shop visit
constexpr int MAX_CARDS_PER_VISIT = 15;  // no more than the cells of the player's half
constexpr int SETTLE_FRAMES = 30;        // bought units have grown in

template <class P>
bool Showing(P* p) {
    return p && p->popup && p->popup->activeInHierarchy() && !p->IsHiding();
}

}  // namespace

std::string AutoplayBot::ShopLine() const {
    const AutoplayReport::ShopPlay& s = shopPlay_;
    if (s.cardsBought + s.boostersBought + s.newUnitClaims + s.videosWatched == 0) return "";
    auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    return "shop: " + count(s.cardsBought, "card") + ", " + count(s.boostersBought, "booster") + ", " +
           count(s.newUnitClaims, "new-unit gift") + ", " + count(s.videosWatched, "video");
}

void AutoplayBot::AnswerNewUnit() {
    NewUnitPopup* p = NewUnitPopup::I();
    if (!Showing(p)) return;
    Frames(POP_IN_FRAMES);
    const int64_t before = UserData::Cache()->Coin();
    const bool free = p->freeGO && p->freeGO->activeSelf();
    if ((free || options_.watchVideos) && Tap(p->claimButton.get())) {
        if (!free && WatchVideo()) ++shopPlay_.videosWatched;
        Frames(POP_IN_FRAMES);
    }
    if (UserData::Cache()->Coin() > before) ++shopPlay_.newUnitClaims;
    if (!Showing(p)) return;
    // No video to watch: the way out shows after its delay.
    engine_.RunUntil([p] { return p->CanClose(); }, 60 * 3);
    Tap(p->closeButton.get());
    Frames(POP_IN_FRAMES);
}

int AutoplayBot::BuyCards(SummonPopup& popup) {
    int bought = 0;
    for (int guard = 0; guard < MAX_CARDS_PER_VISIT; ++guard) {
        auto user = UserData::Cache();
        if (user->units.size() >= Cell::AllMyPos().size()) break;
        // The dearest card the gems reach, of either kind (its tab shown first).
        SummonCard* pick = nullptr;
        bool ranged = false;
        for (bool r : {false, true})
            for (const auto& ref : r ? popup.arrRangeCardItem : popup.arrWarriorCardItem) {
                auto* card = dynamic_cast<SummonCard*>(ref.get());
                if (!card || !card->isInitialized || !card->mainButton || !card->mainButton->interactable) continue;
                if (card->price < 0 || card->price > user->Gem()) continue;
                if (!pick || card->price > pick->price) pick = card, ranged = r;
            }
        if (!pick) break;
        if (popup.ShownType() != (ranged ? MonsterType::Ranged : MonsterType::Melee))
            Tap(ranged ? popup.tabRanger.get() : popup.tabWarrior.get());
        const size_t units = user->units.size();
        if (!Tap(pick) || UserData::Cache()->units.size() != units + 1) break;
        ++bought;
    }
    return bought;
}

int AutoplayBot::BuyBoosters() {
    UIPopupShop* shop = UIPopupShop::I();
    if (!Showing(shop)) return 0;
    int bought = 0, videos = 0;
    for (const auto& ref : shop->boosterUnits) {
        UIBoosterShopItem* row = ref.get();
        if (!row || !row->boosterSkill || row->IsLocked() || !row->buyBtn) continue;
        if (BoosterStock::Count(row->boosterSkill->type) > 0) continue;  // one in stock is enough
        if (!row->OffersVideo()) {
            if (Tap(row->buyBtn.get()) && BoosterStock::Count(row->boosterSkill->type) > 0) ++bought;
        } else if (options_.watchVideos && videos < VIDEOS_PER_VISIT) {
            ++videos;
            if (Tap(row->buyBtn.get())) {
                if (WatchVideo()) ++shopPlay_.videosWatched;
                if (BoosterStock::Count(row->boosterSkill->type) > 0) ++bought;
            }
        }
    }
    return bought;
}

void AutoplayBot::VisitShop() {
    UIManager* ui = UIManager::I();
    if (!ui || !ui->summonGroup || !ui->summonGroup->activeInHierarchy()) return;
    if (!Tap(ui->summonGroup->GetComponentInChildren<Button>())) return;
    Frames(POP_IN_FRAMES);
    auto* popup = dynamic_cast<SummonPopup*>(CardPopup::I());
    if (!Showing(popup)) return;
    // One of each booster first, then cards with the gems left.
    if (Tap(popup->shopButton.get())) {
        Frames(POP_IN_FRAMES);
        shopPlay_.boostersBought += BuyBoosters();
        if (UIPopupShop* shop = UIPopupShop::I(); Showing(shop)) Tap(shop->closeButton.get());
        Frames(POP_IN_FRAMES);
    }
    shopPlay_.cardsBought += BuyCards(*popup);
    Tap(popup->closeButton.get());
    UIMainMenuManager* host = UIMainMenuManager::I();
    engine_.RunUntil([host] { return !host || !host->HasPopActive(); }, 60);
    Frames(SETTLE_FRAMES);
}
