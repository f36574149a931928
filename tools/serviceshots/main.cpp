// serviceshots: renders the service screens over the game scene offscreen, as the player
// meets them, and writes one PNG each: the game's own consent popup at a first start, the
// consent form of a device in a consent region, and a rewarded video half-way through.
//
//   SDL_VIDEODRIVER=offscreen serviceshots [output-dir] [width height]
#include <cstdio>
#include <string>

#include "battle/hud/BattleHud.h"
#include "foundation/LocalData.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/media/Presenter.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/AdCatalog.h"
#include "platform/services/desktop/ConsentFormOverlay.h"
#include "platform/services/desktop/DesktopConsent.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "platform/services/desktop/DesktopRewardedAds.h"
#include "platform/services/desktop/EventStore.h"
#include "services/AdsManager.h"
#include "services/BrambleUMP.h"
#include "services/ServicesScene.h"
#include "tools/common/ShotBook.h"
#include "ui/GDPRPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

int main(int argc, char** argv) {
    std::string out = "serviceshots";
    int width = 540, height = 960;
    CommandLine cl("serviceshots",
                   "Renders the consent popup, the consent form and a rewarded video over the game scene\n"
                   "offscreen and writes one PNG each into OUTPUT (default: serviceshots).");
    cl.Positional("OUTPUT", out, "the folder for the pictures");
    cl.PositionalInt("WIDTH", width, 16, 8192, "picture width (default 540)");
    cl.PositionalInt("HEIGHT", height, 16, 8192, "picture height (default 960)");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    auto host = StartShotHost("serviceshots", out, width, height, 7);
    if (!host) return 1;
    Engine& engine = host->engine();

    Device::SetLocaleOverride("en_US.UTF-8");  // no consent form at start: the game's popup first
    Services::SetRemoteConfig(std::make_unique<DesktopRemoteConfig>(""));
    Services::SetAnalytics(std::make_unique<EventStore>());
    Services::SetRewardedAds(std::make_unique<DesktopRewardedAds>(AdsMode::Normal, AdCatalog::LoadDefault(), 0.5f, 5.f));
    Services::SetConsent(std::make_unique<DesktopConsent>(DesktopConsent::LoadDefaultRegions()));
    engine.SetSceneBuilder([](Scene& scene) {
        BuildPlayableGameScene(scene);
        AddServicePieces(scene);
        BuildGDPRPopup(FindObjectOfType<UIMainMenuManager>());
    });
    engine.BuildScene();

    ShotBook book{&engine, host->presenter(), out};
    auto shoot = [&](const std::string& name) {
        book.ShootAndPrint(name + "_" + std::to_string(width) + "x" + std::to_string(height));
    };

    engine.StepFrames(30);
    shoot("consent_popup");
    if (GDPRPopup* gdpr = GDPRPopup::I()) gdpr->YesClick();
    engine.StepFrames(30);

    Device::SetLocaleOverride("de_DE.UTF-8");
    BrambleUMP::ShowConsentForm(nullptr);
    engine.StepFrames(10);
    shoot("consent_form");
    if (auto* form = FindObjectOfType<ConsentFormOverlay>()) form->Answer(true);
    engine.StepFrames(60);

    if (!AdsManager::I() || !AdsManager::I()->ShowRewardedAd([] {}, "EndGameXCoin", {{"isWin", 1}})) {
        std::fprintf(stderr, "serviceshots: no rewarded video was ready\n");
        book.ok = false;
    } else {
        engine.StepFrames(150);  // 2.5 s of the 5 s video
        shoot("rewarded_video");
    }
    engine.SetPresenter(nullptr);
    Services::Reset();
    return book.ok ? 0 : 1;
}
