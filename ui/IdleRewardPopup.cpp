/*
 * Shows the coins gathered while the player was away and lets them be claimed, plainly or through
 * a rewarded video. Start wires the buttons, and Show starts a loop that keeps the time and amount
 * current while the popup is visible. The amounts and their payment belong to IdleReward; this
 * class displays its texts and forwards the presses. The builder at the end fills the fields that
 * these methods use.
 */
#include "ui/IdleRewardPopup.h"

#include "platform/core/Scene.h"
#include "progression/IdleReward.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/RewardPopupKit.h"

using namespace platform;

void IdleRewardPopup::Start() {
    // Capturing this directly fits here because the claim and video buttons are built under the
    // popup's own root and go away with it.
    if (claimButton) claimButton->onClick.AddListener([this] { Claim(); });
    if (videoButton) videoButton->onClick.AddListener([this] { ClaimWithRewardVideo(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

void IdleRewardPopup::Show() {
    // Stopping the earlier loop first keeps repeated shows from running several at once.
    StopRoutine(refresh_);
    refresh_ = StartRoutine(RefreshRoutine());
    // RateText has to supply the opening bracket, as in the builder's placeholder "(+0 / 10 s)".
    // The rate is written once per show, outside the refresh loop.
    if (rewardSpeed) rewardSpeed->text = IdleReward::RateText(*UserData::Cache()) + " / 10 s)";
}

void IdleRewardPopup::Refresh() {
    const auto user = UserData::Cache();
    if (time) time->text = IdleReward::TimeText(*user);
    if (rewardNumber) rewardNumber->text = IdleReward::RewardText(*user);
}

Routine IdleRewardPopup::RefreshRoutine() {
    // The loop ends by itself once the popup is inactive, so the content must be active before the
    // first check. Waiting in real time keeps the clock moving when game time is paused.
    while (popup && popup->activeInHierarchy()) {
        Refresh();
        co_await WaitRealtime(REFRESH_SECONDS);
    }
}

void IdleRewardPopup::Claim() {
    AudioManager::PlayClick();
    IdleReward::Claim(false);
    HidePopup();
}

void IdleRewardPopup::ClaimWithRewardVideo() {
    AudioManager::PlayClick();
    // The callback may arrive after the popup is destroyed, hence the Ref. Until it comes the
    // popup stays open.
    Ref<IdleRewardPopup> self(this);
    IdleReward::ClaimWithRewardVideo([self](int64_t) {
        if (self) self->OnRewardVideoComplete();
    });
}

// The video's claim already ran (IdleReward pays the amount of this moment); close the popup.
void IdleRewardPopup::OnRewardVideoComplete() { HidePopup(); }

namespace {

GameObject* BuildIdleRewardPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("IdleRewardPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<IdleRewardPopup>();
    Transform* p = Frame(popup, root, "IDLE REWARD", {900.f, 1000.f});

    Label("Hint", p, "Coins gathered while you were away", 40.f, MUTED, {0.f, 270.f}, {780.f, 70.f});
    Image* box = UI::CreateImage("TimeBox", p, BOX, SpriteFactory::RoundedRect(32), {0.f, 150.f}, {560.f, 130.f});
    box->raycastTarget = false;
    popup->time = Label("Time", &box->transform(), "00:00:00", 72.f, Colors::white, {0.f, 0.f}, {520.f, 110.f});
    Image* coin = UI::CreateImage("CoinIcon", p, Colors::white, SpriteFactory::Icon(IconKind::Coin), {-200.f, -20.f},
                                  {130.f, 130.f});
    coin->raycastTarget = false;
    popup->rewardNumber = Label("RewardNumber", p, "0", 96.f, UIStyle::gold, {60.f, -20.f}, {420.f, 130.f});
    popup->rewardSpeed = Label("RewardSpeed", p, "(+0 / 10 s)", 44.f, MUTED, {0.f, -120.f}, {600.f, 70.f});
    popup->videoButton = IconLabelButton("VideoButton", p, "  CLAIM X2", UIStyle::go, IconKind::Video, {0.f, -270.f},
                                         {560.f, 150.f});
    popup->claimButton = UI::CreateButton("ClaimButton", p, "CLAIM", UIStyle::gold, {0.f, -420.f}, {420.f, 130.f}, 52.f);

    // Hides the content alone; the root with the component stays active.
    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<IdleRewardPopup> IdleRewardPopup::Template() {
    return PopupTemplate<IdleRewardPopup>::Of(Prefab{"IdleRewardPopup", BuildIdleRewardPopup});
}
