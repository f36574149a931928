// shopshots: drives the gem and video screens offscreen with simulated taps and writes a PNG
// after each step: the summon popup's warrior and ranger tabs (owned levels, silhouettes, the
// "new" tags), a card bought onto the board, the booster shop (a locked row, a price, a video
// offer), a booster bought, the new-unit popup after a merge (free claim, then the video
// look with its way out shown after 2 s) and the boss popup with its turning boss.
// usage: shopshots [OUT] [WIDTH] [HEIGHT]
#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <string>

#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/EngineHost.h"
#include "platform/media/Presenter.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/AdCatalog.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "progression/UserData.h"
#include "services/ServicesManager.h"
#include "services/ServicesScene.h"
#include "tools/common/ShotBook.h"
#include "ui/BossPopup.h"
#include "ui/CardPopup.h"
#include "ui/NewUnitPopup.h"
#include "ui/SummonCard.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIPopupShop.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

ShotBook g_book;

void Frames(int n) { g_book.Frames(n); }

void Shoot(const std::string& name) { g_book.ShootAndPrint(name); }

void Tap(Component* target) {
    // A shop step taps only what is on screen: a hidden button is a step that went wrong.
    g_book.Tap(target && target->gameObject()->activeInHierarchy() ? target : nullptr, "shopshots");
}

}  // namespace

int main(int argc, char** argv) {
    const ShotTool tool{"shopshots",
                        "Drives the summon cards, the booster shop, the new-unit popup and the boss popup with\n"
                        "simulated taps offscreen and writes a PNG after each step.", 540, 960, 7};
    int exitCode = 0;
    auto host = StartShotTool(g_book, tool, argc, argv, exitCode);
    if (!host) return exitCode;
    Engine& engine = host->engine();
    Tessera::LocalData::ResetSession();
    {
        // Level 6: Thunder and Heal open in the shop, Shield locked; 60 gems.
        auto user = UserData::Load();
        user->level = 5;
        user->isTutoBooster = true;
        user->isFirstWinClaim = true;
        user->claimDailyRewardTime = Tessera::DateTime::UtcNow().Ticks();  // no daily gift over the HUD
        user->AddGem(60, "Shot");
        using T = MonsterType;
        user->units = {{T::Melee, 3, {-1, 2}}, {T::Melee, 2, {0, 2}}, {T::Melee, 2, {1, 2}}, {T::Ranged, 1, {-1, 0}}};
        user->Save();
    }
    // Videos are paid at once: the pictures show what a watched video gives.
    Services::SetRewardedAds(std::make_unique<DesktopRewardedAds>(AdsMode::Instant, AdCatalog::LoadDefault(), 0.f, 0.f));
    Services::SetRemoteConfig(std::make_unique<DesktopRemoteConfig>(""));
    engine.SetSceneBuilder([](Scene& scene) {
        BuildPlayableGameScene(scene);
        AddServicePieces(scene);
    });
    engine.BuildScene();
    GameManager* gm = GameManager::I();
    for (int i = 0; i < 600 && !(ServicesManager::I() && ServicesManager::I()->ServicesInitialized()); ++i) {
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(2);
    engine.RunUntil([gm] { return !gm->IsSettingUp(); }, 600);
    Frames(30);

    UIMainMenuManager* menu = UIMainMenuManager::I();
    Tap(UIManager::I()->summonGroup->GetComponentInChildren<Button>());
    Frames(25);
    Shoot("summon_warriors");
    auto* summon = dynamic_cast<SummonPopup*>(CardPopup::I());
    Tap(summon->tabRanger.get());
    Frames(5);
    Shoot("summon_rangers");
    // The level-2 ranger card: 18 gems, placed on the back row.
    Tap(summon->arrRangeCardItem[1].get());
    Frames(10);
    summon->HidePopup();
    Frames(40);
    Shoot("card_bought_on_board");

    menu->ShowPopupSummonCard();
    Frames(25);
    Tap(summon->shopButton.get());
    Frames(25);
    Shoot("booster_shop");
    UIPopupShop* shop = UIPopupShop::I();
    Tap(shop->boosterUnits[0]->buyBtn.get());  // Thunder for 30 of the 42 gems left: then a video offer
    Frames(10);
    Shoot("booster_bought");
    shop->HidePopup();
    summon->HidePopup();
    Frames(25);

    // Two level-3 melee units merge into the squad's first level 4.
    menu->ShowPopupNewUnit(MonsterType::Melee, 3);
    Frames(25);
    Shoot("new_unit_free");
    Tap(NewUnitPopup::I()->claimButton.get());
    Frames(40);
    menu->ShowPopupNewUnit(MonsterType::Ranged, 4);
    Frames(25);
    Shoot("new_unit_video_closing_hidden");
    Frames(120);
    Shoot("new_unit_video_close_shown");
    NewUnitPopup::I()->HidePopup();
    Frames(25);

    menu->ShowPopupBoss();
    Frames(25);
    Shoot("boss");
    Frames(40);
    Shoot("boss_turned");
    engine.Frame();
    Services::Reset();
    return g_book.ok ? 0 : 1;
}
