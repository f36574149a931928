/*
 * Asks the player for ad consent and applies the answer. Start reads the stored value and either
 * opens the question or carries on with that value, while Answer is the common end of both
 * buttons. Both routes hand consent to the ad service before calling the ad manager's Init, and
 * that order must stay so that Init runs with the choice already made. The builder creates the
 * widgets in code and puts the component on the outer rect.
 */
#include "ui/GDPRPopup.h"

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/services/Services.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

namespace {
// Without a rewarded-ad service nothing is passed on; the answer stays in the preferences for a
// later Start.
void PassConsent(bool consent) {
    if (IRewardedAds* sdk = Services::RewardedAds()) sdk->SetConsent(consent);
}
void InitAds() {
    if (AdsManager* ads = AdsManager::I()) ads->Init();
}
}  // namespace

void GDPRPopup::Start() {
    const int value = Prefs::GetInt(PREF_KEY, NOT_ASKED);
    if (value == NOT_ASKED) {
        ShowPopup(nullptr, true);
        return;
    }
    if (popup) popup->SetActive(false);
    // Consent is true for the stored value 1 alone: 2, or an unexpected number such as 3, passes
    // false.
    PassConsent(value == AGREED);
    InitAds();
}

void GDPRPopup::Answer(int value) {
    Prefs::SetInt(PREF_KEY, value);
    PassConsent(value == AGREED);
    InitAds();
    HidePopup();
}

void GDPRPopup::YesClick() { Answer(AGREED); }
void GDPRPopup::NoClick() { Answer(DECLINED); }

GDPRPopup* BuildGDPRPopup(UIMainMenuManager* host) {
    Transform* anchor = host ? host->PopupAnchor() : nullptr;
    // A missing host or anchor gives null, so callers must check the result.
    if (!anchor) {
        Log::Error("GDPRPopup: no popup anchor to build on");
        return nullptr;
    }
    RectTransform* root = UI::CreateRect("GDPRPopup", anchor);
    root->Stretch();
    auto* self = root->gameObject()->AddComponent<GDPRPopup>();
    RectTransform* content = UI::CreateRect("Content", &root->transform());
    content->Stretch();
    // Content is a child of its own so that Start can switch the view off while the root, which
    // carries the component, stays active.
    self->popup = content->gameObject();
    self->popAlpha = content->gameObject()->AddComponent<CanvasGroup>();
    Transform* c = &content->transform();
    UI::CreateImage("Dim", c, Color{0.f, 0.f, 0.f, 0.6f})->rectTransform()->Stretch();

    Image* panel = UI::CreatePanel("Panel", c, UIStyle::panel, {0, 0}, {920, 1080});
    self->transBG = &panel->transform();
    Transform* p = &panel->transform();
    // A padlock on a gem-coloured disc: privacy, drawn in code like the game's other icons.
    UI::CreateImage("Badge", p, UIStyle::gem, SpriteFactory::Circle(128), {0, 380}, {180, 180});
    // The ring spans y 363 to 447 and the lock body, drawn over it, 317 to 393, so the body covers
    // the ring's lowest 30 units and leaves a shackle.
    UI::CreateImage("Shackle", p, Colors::white, SpriteFactory::Ring(128, 22), {0, 405}, {84, 84});
    UI::CreateImage("Lock", p, Colors::white, SpriteFactory::RoundedRect(16), {0, 355}, {104, 76});
    UI::CreateImage("Keyhole", p, UIStyle::gem, SpriteFactory::Circle(64), {0, 358}, {22, 22});
    Text* title = UI::CreateText("Title", p, "Ads and your data", 68, Colors::white, {0, 220}, {820, 110});
    title->outline = true;
    UI::CreateText("Body", p,
                   "Videos in this game are always your choice. May our ad partners use data from this "
                   "device to show you ads that fit your interests?",
                   42, Color{0.92f, 0.94f, 1.f, 1.f}, {0, 20}, {800, 260});
    self->yesButton = UI::CreateButton("Yes", p, "YES, I AGREE", UIStyle::go, {0, -230}, {640, 150}, 56);
    self->noButton = UI::CreateButton("No", p, "NO, THANKS", Color{0.55f, 0.58f, 0.64f, 1}, {0, -400}, {640, 130}, 48);
    // The listeners hold a Ref, so a press after the popup is destroyed does no more than play the
    // click.
    Ref<GDPRPopup> ref(self);
    self->yesButton->onClick.AddListener([ref] {
        AudioManager::PlayClick();
        if (ref) ref->YesClick();
    });
    self->noButton->onClick.AddListener([ref] {
        AudioManager::PlayClick();
        if (ref) ref->NoClick();
    });
    return self;
}
