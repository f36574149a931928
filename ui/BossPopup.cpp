/*
 * Offers the next boss fight in return for a rewarded video. Show picks the boss, fills the reward
 * and hint texts and puts that boss on the 3D stage; OnAttackClick asks for the ad, whose callback
 * starts the fight through GameManager and hides the popup. bossId carries the choice from Show to
 * the callback, so Show has to run first.
 */
#include "ui/BossPopup.h"

#include "battle/GameManager.h"
#include "foundation/Utils.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/RewardHud.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"
#include "ui/Hero3DOnUI.h"
#include "ui/RewardPopupKit.h"

using namespace platform;

int64_t BossPopup::GetBossReward() { return BossReward::Amount(*UserData::Cache()); }

// The saved level counts from 0, so 1 is added to get the level number the player sees: a saved 4
// asks from level 5 on.
int BossPopup::GetBossID() { return BossReward::NextBossId(UserData::Cache()->level + 1); }

void BossPopup::Start() {
    if (attackButton) attackButton->onClick.AddListener([this] { OnAttackClick(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

void BossPopup::Show() {
    bossId = GetBossID();
    if (Text* t = rewardText.get()) t->text = "+" + Tessera::Utils::NumberToKMB(GetBossReward());
    if (Text* t = hintText.get())
        t->text = "The level " + std::to_string(bossId * NUMBER_LEVEL_PER_BOSS) + " boss: beat it for extra coins";
    // The stage is optional; without one the texts are still filled.
    if (Hero3DOnUI* stage = Hero3DOnUI::I()) stage->SetBoss(bossId, true, HeroActionType::Idle);
}

void BossPopup::OnAttackClick() {
    AudioManager::PlayClick();
    Ref<BossPopup> self(this);
    // The popup may be gone when the video ends, so the callback holds a Ref and does nothing in
    // that case.
    auto done = [self] {
        if (BossPopup* p = self.get()) p->OnRewardVideoCompleted();
    };
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->ShowRewardedAd(done, VIDEO_PLACEMENT, {})) RewardHud::Toast(RewardHud::NO_VIDEO);
}

void BossPopup::OnRewardVideoCompleted() {
    // Starts the boss stored by Show instead of working it out again, so the fight matches the
    // offer on screen.
    if (GameManager* gm = GameManager::I()) gm->InitBoss(bossId);
    HidePopup();
}

namespace {

GameObject* BuildBossPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("BossPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<BossPopup>();
    Transform* p = Frame(popup, root, "BOSS FIGHT", {920.f, 1300.f});
    Hero3DOnUI::CreateView(p, {0.f, 200.f}, {680.f, 680.f});
    popup->hintText = Label("Hint", p, "", 44.f, MUTED, {0.f, -190.f}, {780.f, 70.f});
    Image* coin = UI::CreateImage("CoinIcon", p, Colors::white, SpriteFactory::Icon(IconKind::Coin), {-160.f, -300.f},
                                  {110.f, 110.f});
    coin->raycastTarget = false;
    popup->rewardText = Label("Reward", p, "+0", 90.f, UIStyle::gold, {60.f, -300.f}, {340.f, 120.f});
    popup->attackButton = IconLabelButton("AttackButton", p, "   ATTACK", UIStyle::warning, IconKind::Video,
                                          {0.f, -470.f}, {520.f, 150.f});
    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<BossPopup> BossPopup::Template() {
    return PopupTemplate<BossPopup>::Of(Prefab{"BossPopup", BuildBossPopup});
}
