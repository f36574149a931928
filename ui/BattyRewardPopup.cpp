/*
 * Runs the bat popup from showing to payout and builds its widgets. LoadData picks the free or the
 * video button from the saved isFirstBatty flag, and both buttons lead to ShowVideo, which checks
 * the flag again and either pays at once or waits for the ad's callback. Both ways end in
 * GetBattyReward, which pays and then hides. isCanClose gates HidePopup: the routine started by
 * ShowPopup clears it and sets it again after the delay, while a payout sets it at once.
 */
#include "ui/BattyRewardPopup.h"

#include "foundation/Utils.h"
#include "platform/core/Scene.h"
#include "progression/BattyReward.h"
#include "progression/RewardHud.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"
#include "ui/RewardPopupKit.h"
#include "ui/SpriteArt.h"

using namespace platform;

void BattyRewardPopup::Start() {
    Ref<BattyRewardPopup> self(this);
    // One handler serves both buttons: ShowVideo chooses the path from the record, not from the
    // button pressed.
    auto claim = [self] {
        if (self) self->ShowVideo();
    };
    for (GameObject* go : {adsGO.get(), freeGO.get()})
        if (go)
            if (auto* b = go->GetComponent<Button>()) b->onClick.AddListener(claim);
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (!self) return;
            AudioManager::PlayClick();
            self->HidePopup();
        });
}

void BattyRewardPopup::LoadData() {
    const bool used = UserData::Cache()->isFirstBatty;
    if (adsGO) adsGO->SetActive(used);
    if (freeGO) freeGO->SetActive(!used);
    SetView();
}

void BattyRewardPopup::SetView() {
    if (coin) coin->text = "+" + Tessera::Utils::NumberToKMB(BattyReward::RewardFor(*UserData::Cache()));
}

void BattyRewardPopup::ShowPopup(Transform* bgParent, bool isPauseTime) {
    PopupSingleton::ShowPopup(bgParent, isPauseTime);
    // A countdown left from an earlier showing is stopped first. If the popup were shown again 1.5
    // seconds into it, the old routine would allow closing after only 0.5 seconds.
    StopRoutine(allowClose_);
    allowClose_ = StartRoutine(DelayAllowClose());
}

Routine BattyRewardPopup::DelayAllowClose() {
    SetCloseVisible(false);
    isCanClose = false;
    // Waits in real time, as the popup can be shown with game time paused.
    co_await WaitRealtime(CLOSE_DELAY);
    SetCloseVisible(true);
    isCanClose = true;
}

void BattyRewardPopup::SetCloseVisible(bool visible) {
    if (!closeTxt) return;
    Color c = closeTxt->color;
    // Only the label's alpha changes. The button under it stays active, so an early press still
    // makes the click sound, but HidePopup ignores it.
    c.a = visible ? 1.f : 0.f;
    closeTxt->color = c;
}

void BattyRewardPopup::ShowVideo() {
    AudioManager::PlayClick();
    auto user = UserData::Load();
    if (!user->isFirstBatty) {
        // The flag is saved before the payout, so the free claim is already used up when the coins
        // are paid.
        user->isFirstBatty = true;
        user->Save();
        GetBattyReward();
        return;
    }
    Ref<BattyRewardPopup> self(this);
    auto paid = [self] {
        if (self) self->GetBattyReward();
    };
    AdsManager* ads = AdsManager::I();
    // With no ads manager, or when the ad is refused, the player gets a toast and the popup stays
    // open for another try.
    if (!ads || !ads->ShowRewardedAd(paid, BattyReward::VIDEO_PLACEMENT, {})) RewardHud::Toast(RewardHud::NO_VIDEO);
}

void BattyRewardPopup::GetBattyReward() {
    // Must come before HidePopup, which returns early while closing is not allowed: a claim within
    // the delay would otherwise pay and leave the popup open.
    isCanClose = true;
    StopRoutine(allowClose_);
    BattyReward::PayReward();
    HidePopup();
}

void BattyRewardPopup::HidePopup() {
    if (!isCanClose) return;
    if (BattyReward* bat = BattyReward::I()) bat->StopBattyGO();
    PopupSingleton::HidePopup();
}

namespace {

GameObject* BuildBattyRewardPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("BattyRewardPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<BattyRewardPopup>();
    Transform* p = Frame(popup, root, "LUCKY BAT", {900.f, 1000.f});
    // Only the close label below closes this popup (once allowed): no corner button.
    if (Button* corner = popup->closeButton.get()) corner->gameObject()->SetActive(false);

    Image* glow = UI::CreateImage("Glow", p, Color(1.f, 0.82f, 0.3f, 0.55f), SpriteFactory::SoftCircle(256), {0.f, 170.f},
                                  {640.f, 560.f});
    glow->raycastTarget = false;
    Image* bat = UI::CreateImage("Bat", p, Colors::white, SpriteArt::Bat(), {0.f, 165.f}, {660.f, 440.f});
    bat->raycastTarget = false;
    bat->preserveAspect = true;
    Label("Hint", p, "You caught the bat! Its coins are yours", 40.f, MUTED, {0.f, -85.f}, {800.f, 70.f});
    Image* box = UI::CreateImage("CoinBox", p, BOX, SpriteFactory::RoundedRect(32), {0.f, -195.f}, {560.f, 130.f});
    box->raycastTarget = false;
    Image* icon = UI::CreateImage("CoinIcon", &box->transform(), Colors::white, SpriteFactory::Icon(IconKind::Coin),
                                  {-190.f, 0.f}, {100.f, 100.f});
    icon->raycastTarget = false;
    popup->coin = Label("Coin", &box->transform(), "+0", 84.f, UIStyle::gold, {40.f, 0.f}, {400.f, 116.f});

    Button* free = UI::CreateButton("FreeButton", p, "CLAIM", UIStyle::gold, {0.f, -365.f}, {480.f, 150.f}, 56.f);
    // The two claim buttons share one position, since LoadData shows exactly one of them.
    popup->freeGO = free->gameObject();
    Button* video = IconLabelButton("VideoButton", p, "  CLAIM", UIStyle::go, IconKind::Video, {0.f, -365.f}, {480.f, 150.f});
    popup->adsGO = video->gameObject();

    // The close label under the panel: a wide, quiet target that fades in when closing is allowed.
    Button* close = UI::CreateButton("CloseButton", &popup->popup->transform(), "", Colors::clear, {0.f, -560.f},
                                     {520.f, 130.f});
    popup->closeTxt = Label("CloseLabel", &close->transform(), "NO, THANKS", 48.f, Colors::white, {0.f, 0.f}, {500.f, 110.f});
    popup->closeTxt->raycastTarget = false;
    // Takes the place of the corner button in closeButton, so Start wires the close handler to
    // this one.
    popup->closeButton = close;

    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<BattyRewardPopup> BattyRewardPopup::Template() {
    return PopupTemplate<BattyRewardPopup>::Of(Prefab{"BattyRewardPopup", BuildBattyRewardPopup});
}
