// uishots: drives the UI shell offscreen with simulated taps and typing and writes a PNG
// after each step: the main screen with its profile strip, the settings popup, a switch
// flipped, the player-name dialog with a typed name, the name changed (also in Chinese,
// Japanese and Korean), a popup with the
// turning unit model, the idle- and daily-reward popups, the flying bat and its popup, the leaderboard, and a
// sheet of the interface sprites and flags.
// usage: SDL_VIDEODRIVER=offscreen uishots [OUT] [WIDTH] [HEIGHT]
#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "tools/common/ShotBook.h"
#include "platform/core/Input.h"
#include "platform/media/Presenter.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/InputField.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "progression/BattyReward.h"
#include "progression/UserData.h"
#include "ui/BattyRewardPopup.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/DailyRewardPopup.h"
#include "ui/Hero3DOnUI.h"
#include "ui/IdleRewardPopup.h"
#include "ui/LeaderboardPopup.h"
#include "ui/PopupSingleton.h"
#include "ui/SettingBtn.h"
#include "ui/SettingPopup.h"
#include "ui/SpriteManager.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIProfile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

ShotBook g_book;

void Frames(int n) { g_book.Frames(n); }

void Shoot(const std::string& name) { g_book.ShootAndPrint(name); }

void Tap(Component* target) { g_book.Tap(target, "uishots"); }

// A popup made only for this picture: a panel with the turning model, the way the end-of-battle
// and new-unit popups show it.
class HeroPreviewPopup : public PopupSingleton<HeroPreviewPopup> {
protected:
    void LoadData() override { Hero3DOnUI::I()->SetHero(MonsterType::Ranged, 3, true, HeroActionType::Idle); }
};

GameObject* BuildHeroPreview(Transform* parent) {
    RectTransform* root = UI::CreateRect("HeroPreviewPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<HeroPreviewPopup>();
    RectTransform* content = UI::CreateRect("Content", &root->transform());
    content->Stretch();
    popup->popup = content->gameObject();
    UI::CreateImage("Dim", &content->transform(), Color(0.03f, 0.04f, 0.08f, 0.7f))->rectTransform()->Stretch();
    Image* panel = UI::CreatePanel("Panel", &content->transform(), UIStyle::panel, {0.f, 40.f}, {900.f, 1100.f});
    popup->transBG = &panel->transform();
    Text* title = UI::CreateText("Title", &panel->transform(), "NEW HERO", 80.f, Colors::white, {0.f, 450.f}, {700.f, 120.f});
    title->outline = true;
    Hero3DOnUI::CreateView(&panel->transform(), {0.f, 20.f}, {700.f, 700.f});
    UI::CreateButton("OkButton", &panel->transform(), "GREAT!", UIStyle::go, {0.f, -430.f}, {420.f, 150.f});
    content->gameObject()->SetActive(false);
    return root->gameObject();
}

// Every interface sprite and every flag on one dimmed page.
void BuildSpriteSheet(Transform* parent) {
    RectTransform* page = UI::CreateRect("SpriteSheet", parent);
    page->Stretch();
    UI::CreateImage("Dim", &page->transform(), Color(0.08f, 0.09f, 0.14f, 0.96f))->rectTransform()->Stretch();
    const GameSprite& s = SpriteManager::I()->gameSprite;
    float y = 780.f;
    auto row = [&](const std::vector<SpritePtr>& list, glm::vec2 size) {
        float x = -460.f + size.x * 0.5f;
        for (const SpritePtr& sp : list) {
            UI::CreateImage("Sprite", &page->transform(), Colors::white, sp, {x, y}, size);
            x += size.x + 24.f;
        }
        y -= size.y + 30.f;
    };
    row(s.buttonSprites, {200, 130});
    row(s.leaderboardBGs, {170, 110});
    row(s.levelStatusIcons, {140, 140});
    row(s.winLosePvpArrows, {140, 140});
    row(s.gemShopIcon, {150, 150});
    row(s.boosterIcon, {140, 140});
    row(s.boosterIconBG, {140, 140});
    row(s.boosterBG, {280, 140});
    const char* codes[] = {"AR", "AU", "BR", "CA", "CN", "DE", "EG", "ES", "FR", "GB", "ID", "IN", "IT", "JP", "KR",
                           "MX", "NG", "NL", "NO", "PH", "PL", "RU", "SA", "SE", "TH", "TR", "UA", "US", "VN", "ZA"};
    for (int i = 0; i < 30; ++i)
        UI::CreateImage("Flag", &page->transform(), Colors::white, SpriteManager::GetSpriteFlagCountry(codes[i]),
                        {-420.f + 120.f * static_cast<float>(i % 8), y - 90.f * static_cast<float>(i / 8)}, {90.f, 60.f});
}

}  // namespace

int main(int argc, char** argv) {
    const ShotTool tool{"uishots",
                        "Drives the UI shell (settings, name dialog, a popup with the turning unit model, the idle and\n"
                        "daily rewards, the flying bat and its popup, the leaderboard, the interface sprites) with simulated\n"
                        "taps offscreen and writes a PNG after each step.", 540, 960, 5};
    int exitCode = 0;
    auto shotHost = StartShotTool(g_book, tool, argc, argv, exitCode);
    if (!shotHost) return exitCode;
    Engine& engine = shotHost->engine();
    Tessera::LocalData::ResetSession();
    engine.SetSceneBuilder([](Scene& scene) {
        BuildGameScene(scene);
        AddSquadPieces(scene);
    });
    engine.BuildScene();
    Frames(20);
    Shoot("main_screen");

    Tap(UIProfile::I()->settingButton.get());
    Frames(8);
    Shoot("settings_opening");
    Frames(20);
    Shoot("settings");
    SettingPopup* settings = SettingPopup::I();
    Tap(settings->soundToggle->changeStatusBtn.get());
    Frames(4);
    Shoot("settings_sound_off");

    Tap(settings->changeNameButton.get());
    Frames(25);
    Shoot("name_dialog_empty");
    Tap(settings->nameInput.get());
    Input::InjectText("Zoë \"Ace\" \\o/");
    Frames(2);
    Shoot("name_dialog");
    Tap(settings->confirmChangeNameBtn.get());
    Frames(30);
    Shoot("name_changed");
    // A name in Chinese, Japanese and Korean: its glyphs come from the fallback font.
    Tap(settings->changeNameButton.get());
    Frames(25);
    Tap(settings->nameInput.get());
    Input::InjectText("张伟 さくら 김민준");
    Frames(2);
    Shoot("name_dialog_cjk");
    Tap(settings->confirmChangeNameBtn.get());
    Frames(30);
    Shoot("name_changed_cjk");
    Tap(settings->closeButton.get());
    Frames(20);

    UIMainMenuManager* host = UIMainMenuManager::I();
    auto preview = PopupTemplate<HeroPreviewPopup>::Of(Prefab{"HeroPreviewPopup", BuildHeroPreview});
    host->ShowPopup(preview, host->PopupAnchor());
    Frames(20);
    Shoot("hero_popup");
    Frames(45);
    Shoot("hero_popup_turned");
    HeroPreviewPopup::I()->HidePopup();
    Frames(20);

    // The idle reward after 1 h 23 min 45 s away, on a fixed clock so the picture never changes.
    const Tessera::DateTime shotTime(2026, 6, 1, 12, 0, 0);
    Tessera::DateTime::SetClock([shotTime] { return shotTime; });
    auto user = UserData::Load();
    user->claimIdleRewardTime = (shotTime - Tessera::TimeSpan(1, 23, 45)).Ticks();
    user->level = 4;  // the HUD's daily and idle buttons show from here
    user->dailyRewardIndex = 2;
    user->claimDailyRewardTime = (shotTime - Tessera::TimeSpan(1, 0, 0, 0)).Ticks();
    user->Save();
    // The next start of the game: the HUD of that level (no first-level tutorial hiding the top
    // bar) opens the due daily gift by itself; closed, the feature row shows both notice dots
    // and the idle amount.
    engine.ReloadScene();
    Frames(40);
    host = UIMainMenuManager::I();
    Tap(DailyRewardPopup::I()->closeButton.get());
    Frames(20);
    Shoot("reward_buttons");
    host->ShowPopupIdleReward();
    Frames(20);
    Shoot("idle_reward");
    IdleRewardPopup::I()->HidePopup();
    Frames(20);
    // Day 3 of the cycle, open for a claim.
    host->ShowPopupDailyReward();
    Frames(20);
    Shoot("daily_reward");
    DailyRewardPopup::I()->HidePopup();
    Frames(20);

    // The flying bat four seconds into its flight, then its popup: the close label still hidden,
    // then shown after 2 s; and the later visit, claimed with a video.
    BattyReward* bat = BattyReward::I();
    bat->ShowBattyGO();
    Frames(200);
    Shoot("bat_flying");
    Tap(bat->battyClickButton.get());
    Frames(20);
    Shoot("bat_reward");
    Frames(110);
    Shoot("bat_reward_closable");
    Tap(BattyRewardPopup::I()->closeButton.get());
    Frames(20);
    user = UserData::Load();
    user->isFirstBatty = true;
    user->Save();
    host->ShowPopupBattyReward();
    Frames(140);
    Shoot("bat_reward_video");
    BattyRewardPopup::I()->HidePopup();
    Frames(20);

    // The leaderboard: a new player pinned at 5000, then ranked on the board with the list
    // scrolled half-way.
    host->ShowPopupLeaderboard();
    Frames(30);
    Shoot("leaderboard");
    LeaderboardPopup::I()->HidePopup();
    Frames(20);
    LeaderboardDatas::Cache()->UpdateMyTrophy(4200);
    host->ShowPopupLeaderboard();
    Frames(30);
    LeaderboardPopup::I()->scroll->SetNormalizedPosition({0.f, 0.5f});
    Frames(2);
    Shoot("leaderboard_ranked");
    LeaderboardPopup::I()->HidePopup();
    Frames(20);

    BuildSpriteSheet(host->transNotify);
    Shoot("sprites");

    engine.SetPresenter(nullptr);
    return g_book.ok ? 0 : 1;
}
