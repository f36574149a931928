/*
 * Assembles the menu layer in code: sound and sprite managers, the bat, then the popup host with
 * its templates, anchors, profile strip and loading overlay. The host's children are created in
 * drawing order, so moving a call changes what covers what. Outside code reaches the host through
 * static callbacks on UIManager and GameManager, which are set here and find the host again each
 * time they run.
 */
#include "ui/MainMenuBuild.h"

#include "battle/hud/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "battle/GameManager.h"
#include "ui/EndGamePopup.h"
#include "progression/BattyReward.h"
#include "ui/LeaderboardPopup.h"
#include "ui/AudioManager.h"
#include "ui/BossPopup.h"
#include "ui/CardPopup.h"
#include "ui/NewUnitPopup.h"
#include "ui/UIPopupShop.h"
#include "ui/Hero3DOnUI.h"
#include "ui/LoadingManager.h"
#include "ui/SpriteArt.h"
#include "ui/SpriteManager.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIProfile.h"

using namespace platform;

namespace {

const Color STRIP{0.10f, 0.12f, 0.20f, 0.78f};
const Color SETTINGS_BUTTON{0.26f, 0.36f, 0.62f, 1.f};

// Makes an empty rect stretched over its parent. It draws nothing and serves as a layer to parent
// popups or notices to.
Transform* Anchor(const char* name, Transform* parent) {
    RectTransform* rt = UI::CreateRect(name, parent);
    rt->Stretch();
    return &rt->transform();
}

// Makes a left-aligned, one-line label for the profile strip. Long names shrink, down to size 36,
// rather than wrap onto the line below.
Text* StripText(const char* name, Transform* parent, float size, Color color, glm::vec2 at, glm::vec2 box) {
    Text* t = UI::CreateText(name, parent, "", size, color, at, box);
    t->alignment = TextAnchor::MiddleLeft;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    t->outline = true;
    return t;
}

// Top right of the main screen, level with the coin counter: the profile strip (flag, name,
// region) and the settings button beside it.
void BuildProfileStrip(Transform* parent) {
    // Stretched over the whole parent, so the children anchored at {1, 1} measure their offsets
    // from the top right corner. It also carries the UIProfile component, whose fields are filled
    // below.
    RectTransform* corner = UI::CreateRect("MainScreen", parent);
    corner->Stretch();
    GameObject* profileObj = corner->gameObject();
    auto* profile = profileObj->AddComponent<UIProfile>();

    Image* strip = UI::CreateImage("ProfileStrip", &corner->transform(), STRIP, SpriteFactory::RoundedRect(40));
    // The strip's right edge lies 200 from the screen edge. The settings button covers 40 to 176
    // from that edge, which leaves a gap of 24 between them; changing either size or offset needs
    // the other checked.
    strip->rectTransform()->Place({1.f, 1.f}, {-200.f, -52.f}, {440.f, 120.f}, {1.f, 1.f});
    strip->raycastTarget = false;
    Transform* s = &strip->transform();
    Image* flag = UI::CreateImage("Flag", s, Colors::white, nullptr);
    flag->rectTransform()->Place({0.f, 0.5f}, {20.f, 0.f}, {96.f, 64.f}, {0.f, 0.5f});
    flag->raycastTarget = false;
    profile->regionFlagImg = flag;
    profile->playerNameTxt = StripText("PlayerName", s, 44.f, Colors::white, {0, 0}, {300.f, 60.f});
    // Place overrides the position and size given to StripText, so these are the values to edit.
    // The name sits 22 above the strip's middle and the region 28 below it, both starting at x =
    // 130, clear of the flag that ends at 116.
    profile->playerNameTxt->rectTransform()->Place({0.f, 0.5f}, {130.f, 22.f}, {290.f, 60.f}, {0.f, 0.5f});
    profile->regionNameTxt = StripText("RegionName", s, 36.f, Color(0.78f, 0.82f, 0.9f, 1.f), {0, 0}, {300.f, 46.f});
    profile->regionNameTxt->rectTransform()->Place({0.f, 0.5f}, {130.f, -28.f}, {290.f, 46.f}, {0.f, 0.5f});

    Button* settings = UI::CreateButton("SettingButton", &corner->transform(), "", SETTINGS_BUTTON);
    settings->rectTransform()->Place({1.f, 1.f}, {-40.f, -46.f}, {136.f, 136.f}, {1.f, 1.f});
    Image* gear = UI::CreateImage("Gear", &settings->transform(), Colors::white, SpriteArt::Gear(), {0.f, 6.f}, {84.f, 84.f});
    // The icon takes no pointer events, so a tap on it lands on the button beneath.
    gear->raycastTarget = false;
    profile->settingButton = settings;
}

// The loading overlay: a full-screen cover with a progress bar, hidden as the scene starts.
void BuildLoadingOverlay(Transform* parent) {
    // The component sits on this holder and not on the cover it hides, so the holder itself stays
    // active when the cover is switched off.
    GameObject* holder = CreateObject("LoadingManager", parent);
    holder->AddComponent<RectTransform>()->Stretch();
    auto* loading = holder->AddComponent<LoadingManager>();
    Image* cover = UI::CreateImage("Loading", &holder->transform(), UIStyle::panel);
    cover->rectTransform()->Stretch();
    Image* bar = UI::CreateImage("RootBar", &cover->transform(), Color(0, 0, 0, 0.4f), SpriteFactory::RoundedRect(24), {0.f, -600.f}, {700.f, 48.f});
    Image* fill = UI::CreateImage("FillBar", &bar->transform(), UIStyle::go, SpriteFactory::RoundedRect(20), {0.f, 0.f}, {700.f, 48.f});
    // The bar and its fill are descendants of the cover, so switching off this one object hides
    // them too.
    loading->popup = cover->gameObject();
    loading->rootBar = bar->rectTransform();
    loading->fillBar = fill->rectTransform();
}

}  // namespace

// Should run once the HUD exists: its toast text is moved to the Notify anchor near the end, and
// that step is skipped when there is no UIManager yet.
UIMainMenuManager* BuildMainMenu(Canvas* canvas) {
    if (!canvas) canvas = Canvas::Create("Menu Canvas", 0);
    GameObject* canvasObj = canvas->gameObject();
    // One group on the canvas object covers everything under it. An existing group is reused so
    // that the canvas does not get a second one.
    auto* everything = canvasObj->GetComponent<CanvasGroup>();
    if (!everything) everything = canvasObj->AddComponent<CanvasGroup>();

    // The presentation managers first: the host's pieces read sprites and sounds as they start.
    {
        // The braces close the build scope here, before the bat and the host are created.
        Scene::BuildScope build(*Scene::Current());
        CreateObject("AudioManager")->AddComponent<AudioManager>()->LoadDefaultClips();
        CreateObject("SpriteManager")->AddComponent<SpriteManager>()->gameSprite = SpriteArt::DrawGameSprite();
        Hero3DOnUI::BuildStage();
    }

    // The flying bat over the board; its tap target sits over the HUD and under every popup.
    BattyReward::Build(canvas);

    // Created after the bat on the same canvas, since later siblings draw on top.
    GameObject* hostObj = CreateObject("UIMainMenuManager", &canvas->transform());
    hostObj->AddComponent<RectTransform>()->Stretch();
    auto* host = hostObj->AddComponent<UIMainMenuManager>();
    host->allCanvasGroup = everything;
    host->settingPopup = SettingPopup::Template();
    host->idleRewardPopup = IdleRewardPopup::Template();
    host->dailyRewardPopup = DailyRewardPopup::Template();
    host->battyRewardPopup = BattyRewardPopup::Template();
    // Made before the popup anchors, so an open popup covers the profile strip and the settings
    // button.
    BuildProfileStrip(&hostObj->transform());
    // The order matters: PopupsBack is created first and lies under Popups, and Notify follows to
    // lie over both.
    host->transPopup = {Anchor("PopupsBack", &hostObj->transform()), Anchor("Popups", &hostObj->transform())};
    host->transNotify = Anchor("Notify", &hostObj->transform());
    host->endGamePopup = PopupTemplate<EndGamePopup>::Of(EndGamePopupPrefab());
    host->newUnitPopup = NewUnitPopup::Template();
    host->summonCardPopup = SummonPopup::Template();
    host->gemShopPopup = UIPopupShop::Template();
    host->bossPopup = BossPopup::Template();
    // The HUD's summon and boss buttons open their popups through these.
    UIManager::screens.summon = [] {
        // The callbacks are static and may outlive this menu. Each one looks the host up when it
        // is called and does nothing if there is none; a captured host pointer could dangle after
        // a scene change.
        if (UIMainMenuManager* h = UIMainMenuManager::I()) h->ShowPopupSummonCard();
    };
    UIManager::screens.boss = [] {
        if (UIMainMenuManager* h = UIMainMenuManager::I()) h->ShowPopupBoss();
    };
    host->pvpPreparePopup = PvpPreparePopup::Template();
    host->leaderboardPopup = LeaderboardPopup::Template();
    UIManager::screens.leaderboard = [] {
        // Of the callbacks set here, this is the one that plays the click itself.
        AudioManager::PlayClick();
        if (UIMainMenuManager* h = UIMainMenuManager::I()) h->ShowPopupLeaderboard();
    };
    // The battle sits below the UI shell: it reaches the end-of-battle screen through this.
    GameManager::showPopupEndGame = [](bool isWin) {
        if (UIMainMenuManager* h = UIMainMenuManager::I()) h->ShowPopupEndGame(isWin);
    };
    UIManager::screens.dailyReward = [] {
        if (UIMainMenuManager* h = UIMainMenuManager::I()) h->ShowPopupDailyReward();
    };
    UIManager::screens.idleReward = [] {
        if (UIMainMenuManager* h = UIMainMenuManager::I()) h->ShowPopupIdleReward();
    };
    // Toasts are notices: over every popup (a name change is told with the settings open).
    if (UIManager* hud = UIManager::I(); hud && hud->toastText)
        hud->toastText->transform().SetParent(host->transNotify, false);
    // Added as the host's last child, so while active the cover draws over the popups and notices
    // as well.
    BuildLoadingOverlay(&hostObj->transform());
    return host;
}
