/*
 * Presents a newly gained hero with its gift of coins. Show fills in the hero, card and amount,
 * while LoadData picks the free or the video look of the claim button and starts the delay before
 * the popup may be declined. A claim goes through NewUnitReward, whose callback closes the popup.
 * The close button's interactable flag is the single record of whether closing is allowed.
 */
#include "ui/NewUnitPopup.h"

#include <climits>
#include <string>

#include "foundation/Utils.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/NewUnitReward.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/CardItem.h"
#include "ui/Hero3DOnUI.h"
#include "ui/RewardPopupKit.h"

using namespace platform;

void NewUnitPopup::Start() {
    // One handler serves both looks of the button; whether the claim is free is not decided here.
    if (claimButton) claimButton->onClick.AddListener([this] { OnShowVideoClick(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

void NewUnitPopup::Show(MonsterType type, int level) {
    // For a unit that is not celebrated nothing is written, and the widgets keep their earlier
    // content.
    if (!NewUnitReward::IsCelebrated(type, level)) return;
    if (CardItem* c = card.get()) c->SetUI(level, INT32_MAX, type, false);
    // Levels count from zero inside the game and from one on screen: a Ranged unit of level 4
    // reads "RANGER LV 5".
    if (Text* t = heroName.get())
        t->text = std::string(type == MonsterType::Ranged ? "RANGER" : "WARRIOR") + " LV " + std::to_string(level + 1);
    // The hero is set on the shared stage, not on a widget owned by this popup.
    if (Hero3DOnUI* stage = Hero3DOnUI::I()) stage->SetHero(type, level, true, HeroActionType::Idle);
    if (Text* t = rewardNumber.get()) t->text = Tessera::Utils::NumberToKMB(NewUnitReward::Amount(*UserData::Cache()));
}

void NewUnitPopup::LoadData() {
    const bool free = NewUnitReward::IsFree(*UserData::Cache());
    if (GameObject* g = freeGO.get()) g->SetActive(free);
    if (GameObject* g = adsGO.get()) g->SetActive(!free);
    // A delay left from an earlier opening would otherwise run out early and show the close button
    // too soon.
    StopRoutine(closeDelay_);
    closeDelay_ = StartRoutine(DelayAllowClose());
}

void NewUnitPopup::SetCloseVisible(bool visible) {
    if (Text* t = closeTxt.get()) {
        // Hides the label through alpha and keeps its object active. The outline has a colour of
        // its own and must follow, or it would stay visible around clear text.
        t->color.a = visible ? 1.f : 0.f;
        t->outlineColor.a = t->color.a;
    }
    // An invisible button could still be pressed, so interaction is switched along with the label.
    if (Button* b = closeButton.get()) b->interactable = visible;
}

bool NewUnitPopup::CanClose() const {
    const Button* b = closeButton.get();
    // Reads back the flag set by SetCloseVisible. With no close button the answer is false.
    return b && b->interactable;
}

Routine NewUnitPopup::DelayAllowClose() {
    SetCloseVisible(false);
    // Waits in real time, so the delay runs out even when the popup has paused the game.
    co_await WaitRealtime(CLOSE_DELAY);
    SetCloseVisible(true);
}

void NewUnitPopup::OnShowVideoClick() {
    AudioManager::PlayClick();
    // The claim may finish after the popup is gone. The callback therefore holds a Ref and checks
    // it, where a captured this could dangle.
    Ref<NewUnitPopup> self(this);
    NewUnitReward::Claim([self] {
        if (NewUnitPopup* p = self.get()) p->OnRewardVideoCompleted();
    });
}

// The gift is paid by NewUnitReward before this runs; the popup closes.
void NewUnitPopup::OnRewardVideoCompleted() { HidePopup(); }

void NewUnitPopup::HidePopup() { PopupSingleton<NewUnitPopup>::HidePopup(); }

namespace {

GameObject* BuildNewUnitPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("NewUnitPopup", parent);
    root->Stretch();
    // The component must exist before Frame, which receives it and sets up its common parts. The
    // widgets made afterwards are stored in its fields for Show and LoadData to use.
    auto* popup = root->gameObject()->AddComponent<NewUnitPopup>();
    Transform* p = Frame(popup, root, "NEW HERO", {920.f, 1380.f});
    // The frame's corner cross is not the way out here: the delayed "NO THANKS" is.
    if (popup->closeButton) popup->closeButton->gameObject()->SetActive(false);

    popup->heroName = Label("HeroName", p, "", 50.f, UIStyle::gold, {0.f, 480.f}, {600.f, 70.f});
    Hero3DOnUI::CreateView(p, {0.f, 190.f}, {560.f, 560.f});

    // The card strip: level, hit points and damage of the new unit.
    Image* strip = UI::CreateImage("Card", p, BOX, SpriteFactory::RoundedRect(30), {0.f, -115.f}, {700.f, 110.f});
    strip->raycastTarget = false;
    // The card component goes on the strip itself and gets just the avatar, hit points and damage
    // widgets; the "?" texts are placeholders until Show calls SetUI.
    auto* card = strip->gameObject()->AddComponent<CardItem>();
    Image* avatar = UI::CreateImage("Avatar", &strip->transform(), Colors::white, nullptr, {-290.f, 0.f}, {96.f, 96.f});
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    card->imgAvatar = avatar;
    Image* heart = UI::CreateImage("HpIcon", &strip->transform(), Colors::white, SpriteFactory::Icon(IconKind::Heart),
                                   {-170.f, 0.f}, {60.f, 60.f});
    heart->raycastTarget = false;
    card->txtHP = Label("HP", &strip->transform(), "?", 48.f, Colors::white, {-60.f, 0.f}, {160.f, 70.f});
    Image* star = UI::CreateImage("DamageIcon", &strip->transform(), Colors::white, SpriteFactory::Icon(IconKind::Star),
                                  {80.f, 0.f}, {60.f, 60.f});
    star->raycastTarget = false;
    card->txtDamage = Label("Damage", &strip->transform(), "?", 48.f, Colors::white, {200.f, 0.f}, {160.f, 70.f});
    popup->card = card;

    Image* coin = UI::CreateImage("CoinIcon", p, Colors::white, SpriteFactory::Icon(IconKind::Coin), {-150.f, -260.f},
                                  {110.f, 110.f});
    coin->raycastTarget = false;
    popup->rewardNumber = Label("RewardNumber", p, "0", 90.f, UIStyle::gold, {60.f, -260.f}, {320.f, 120.f});

    Button* claim = UI::CreateButton("ClaimButton", p, "", UIStyle::go, {0.f, -420.f}, {520.f, 150.f});
    popup->claimButton = claim;
    Text* freeLabel = Label("Free", &claim->transform(), "CLAIM", 60.f, Colors::white, {0.f, 4.f}, {460.f, 110.f});
    // The free label and the video look are two children of the same button, in the same place.
    // LoadData activates one and hides the other, so both have to be stored.
    popup->freeGO = freeLabel->gameObject();
    RectTransform* videoLook = UI::CreateRect("Video", &claim->transform(), {0.f, 4.f}, {460.f, 110.f});
    Image* video = UI::CreateImage("Icon", &videoLook->transform(), Colors::white, SpriteFactory::Icon(IconKind::Video),
                                   {-150.f, 0.f}, {80.f, 80.f});
    video->raycastTarget = false;
    Label("Label", &videoLook->transform(), "CLAIM", 60.f, Colors::white, {40.f, 0.f}, {300.f, 110.f});
    popup->adsGO = videoLook->gameObject();

    // The background is fully transparent: the player sees the text alone, while the button keeps
    // its 420 x 120 area.
    Button* close = UI::CreateButton("NoThanksButton", p, "", Color(0.f, 0.f, 0.f, 0.f), {0.f, -580.f}, {420.f, 120.f});
    popup->closeTxt = Label("Text", &close->transform(), "NO THANKS", 46.f, MUTED, {0.f, 0.f}, {400.f, 90.f});
    // Replaces the frame's corner cross in this field, so the listener from Start and the delayed
    // unlocking both act on "NO THANKS".
    popup->closeButton = close;

    // The window starts hidden, but the root with the component stays active.
    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<NewUnitPopup> NewUnitPopup::Template() {
    return PopupTemplate<NewUnitPopup>::Of(Prefab{"NewUnitPopup", BuildNewUnitPopup});
}
