// The HUD's layout switches, counters, toast, camera move, feature buttons and the
// rewarded-video coin button.
#include <algorithm>

#include "battle/GameManager.h"
#include "battle/hud/BattleHudParts.h"
#include "battle/hud/EarnCoinFx.h"
#include "battle/hud/HudSounds.h"
#include "battle/hud/PvpBattleHealthBar.h"
#include "battle/hud/UIManager.h"
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UITweens.h"
#include "progression/BattyReward.h"
#include "progression/IdleReward.h"
#include "progression/UserData.h"
#include "battle/replay/ReplayRecorder.h"
#include "services/AdsManager.h"
#include "ui/UIPopupShop.h"

using namespace platform;
using Tessera::Utils;

namespace {

// An unset reference is skipped, so the layout switches below can name parts that a given layout
// does not have.
void SetActive(const Ref<GameObject>& obj, bool active) {
    if (GameObject* g = obj.get()) g->SetActive(active);
}

void OpenScreen(const std::function<void()>& screen, const char* name) {
    if (screen) screen();
    else Log::Info(std::string("No ") + name + " screen in this build");
}

}  // namespace

// Read through the idle reward's own clock, so a damaged or future claim stamp shows no dot
// (the raw offset of a negative stamp would be centuries).
bool UIManager::ShowNoticeIdleReward() const { return IdleReward::AccruedSeconds(*UserData::Cache()) > 3600.0; }

void UIManager::UpdateGemText() {
    if (Text* t = gemText.get()) t->text = Utils::NumberToKMB(UserData::Cache()->Gem());
    // The reference stays set after the shop has been opened, so both the shop's object and its
    // popup must be showing before the booster view is refreshed.
    if (UIPopupShop* shop = uIPopupShop.get(); shop && shop->gameObject()->activeInHierarchy() && shop->popup &&
                                                shop->popup->activeSelf())
        shop->RefreshBoosterView();
}

void UIManager::TweenCoin(int64_t from, int64_t to) {
    TweenCounter(from, to, coinText.get(), coinContainer.get(), arrTweenCoin, earnCoinFx.get());
}

void UIManager::TweenGem(int64_t from, int64_t to) {
    TweenCounter(from, to, gemText.get(), gemContainer.get(), arrTweenGem, earnGemFx.get());
}

// The three slots of `tweens` hold the number's run, the frame's growth and its return to normal
// size. Coins and gems each pass their own array, so one counter never stops the other. Text,
// container and fx may each be null; that part is then left out.
void UIManager::TweenCounter(int64_t from, int64_t to, Text* text, GameObject* container,
                             std::array<TweenPtr, 3>& tweens, EarnCoinFx* fx) {
    // TweenCoin(0, 500) runs from 10 to 500. Only the start is raised: with `to` at 5 the number
    // runs down from 10 to 5.
    from = std::max(from, COUNTER_MIN_FROM);
    HudSounds::Play(HudSounds::REWARD);
    // An earlier run must stop first, or two tweens would write different numbers to the same
    // label and pull the frame's scale both ways.
    for (TweenPtr& t : tweens)
        if (t && t->IsActive()) t->Kill();
    // The tween outlives this call, so its callbacks share ownership of the running value and look
    // the label up again at each step instead of keeping the raw pointer.
    Ref<Text> label(text);
    auto value = std::make_shared<int64_t>(from);
    if (text) text->text = Utils::NumberToKMB(from);
    tweens[0] = Tweens::To([value] { return *value; },
                           [value, label](const int64_t& v) {
                               *value = v;
                               if (Text* t = label.get()) t->text = Utils::NumberToKMB(v);
                           },
                           to, COUNTER_TIME);
    if (text) tweens[0]->SetTarget(text->gameObject());
    if (container) {
        Transform* ct = &container->transform();
        tweens[1] = Tweens::Scale(ct, COUNTER_PULSE, COUNTER_PULSE_TIME)->SetTarget(container);
        // The frame grows during the first 0.2 s, stays at 1.2 until the number arrives at 1 s,
        // and is back at 1 by 1.2 s.
        tweens[2] = Tweens::Scale(ct, 1.f, COUNTER_PULSE_TIME)->SetDelay(COUNTER_TIME)->SetTarget(container);
    }
    if (fx) fx->Play();
}

void UIManager::SetLevelUI(int levelIndex, int maxLevel) {
    if (Text* t = levelText.get())
        t->text = "LEVEL " + std::to_string(levelIndex + 1) + "/" + std::to_string(maxLevel);
    if (Button* b = showBossButton.get()) b->gameObject()->SetActive(false);
}

// The two flags are separate because a campaign fight keeps the counters while its feature buttons
// go.
void UIManager::SetTopUI(bool active, bool isActiveFeature) {
    SetActive(topUI, active);
    SetActive(gameFeatures, isActiveFeature);
}

// The bottom bar of the other mode is hidden whatever `active` says. The versus branch returns
// early, so it leaves the level label and the boss button's container as they were.
void UIManager::SetBotUI(bool active, GameMode mode) {
    SetActive(bot, active);
    if (mode == GameMode::Pvp) {
        SetActive(campaignBotUI, false);
        SetActive(pvpBotUI, active);
        return;
    }
    SetActive(campaignBotUI, active);
    SetActive(pvpBotUI, false);
    if (Text* t = levelText.get()) t->gameObject()->SetActive(active);
    SetActive(showBossButtonContainer, active);
}


void UIManager::SetPvpUI(int64_t playerHP, int64_t enemyHP, const LeaderInfo& enemy) {
    SetBotUI(true, GameMode::Pvp);
    SetBoosterUI(false);
    SetTopUI(false, true);
    if (GameObject* bar = pvpHealthBar.get()) {
        bar->SetActive(true);
        if (auto* health = bar->GetComponent<PvpBattleHealthBar>()) health->InitUI(playerHP, enemyHP, enemy);
    }
}

void UIManager::StartFight() {
    // Noted ahead of the checks below, so a press that starts nothing is recorded too.
    ReplayRecorder::Note("fight");
    HudSounds::PlayClick();
    GameManager* gm = GameManager::I();
    if (!gm || gm->Stage != GameStage::Prepare || gm->IsSettingUp()) return;  // one start per set-up
    // Passing false with Campaign turns off both modes' bars, so this one call also serves a
    // versus fight.
    SetBotUI(false, GameMode::Campaign);
    // The stored level counts from 0: level 2 gives 3 and shows the booster bar, level 1 gives 2
    // and does not.
    if (UserData::Cache()->level + 1 >= UNLOCK_BOOSTER) SetBoosterUI(true);
    if (GameManager::GameMode == GameMode::Campaign) SetTopUI(true, false);
    else SetTopUI(false, false);
    gm->StartFight();
    MoveCamera(true);
    if (BattyReward* bat = BattyReward::I()) bat->StopBattyGO();
}

void UIManager::MoveCamera(bool fight) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = cam->transformPtr();
    // Targets are worked out from the pose at scene start, not from where the camera is now, so
    // repeated or interrupted moves never add up. Both modes share the position offset; only the
    // rotation differs.
    glm::vec3 pos = camStartPos, rot = camStartRot;
    if (fight) {
        pos += camOffsetPos;
        rot += GameManager::GameMode == GameMode::Pvp ? camOffsetRotPvp : camOffsetRot;
    }
    // Both new tweens carry this object as their target, so the Kill has to come before they are
    // created or it would end them as well.
    GameObject* owner = cam->gameObject();
    Tweens::Kill(owner);  // a move still under way gives way to the new one
    Tweens::Move(t, pos, CAMERA_MOVE_TIME)->SetTarget(owner);
    Tweens::Rotate(t, rot, CAMERA_MOVE_TIME)->SetTarget(owner);
}

void UIManager::RefreshUI() {
    GameManager* gm = GameManager::I();
    SetActive(dailyRewardRedDot, gm && gm->CanClaimDailyReward());
    SetActive(idleRewardRedDot, ShowNoticeIdleReward());
    if (Text* t = idleRewardNumber.get()) t->text = Utils::NumberToKMB(IdleReward::GetReward(*UserData::Cache()));
}

// Refreshes at once, then after each wait. The loop ends for good if the HUD is inactive when a
// wait runs out; it does not resume by itself when the HUD is shown again.
Routine UIManager::RefreshRoutine() {
    while (gameObject()->activeInHierarchy()) {
        RefreshUI();
        co_await WaitRealtime(REFRESH_PERIOD);
    }
}

void UIManager::ShowDailyRewardIcon(bool active) { SetActive(dailyRewardGroup, active); }
void UIManager::ShowIdleRewardIcon(bool active) { SetActive(idleRewardGroup, active); }
void UIManager::ShowSummonIcon(bool active) { SetActive(summonGroup, active); }
void UIManager::ShowRankIcon(bool active) { SetActive(rankButton, active); }
void UIManager::ShowMapButton(bool active) {
    SetActive(mapBtnGO, active);
    BattleHudParts::PlaceFeatures(*this, active);
}

void UIManager::ShowDailyRewardPopup() {
    HudSounds::PlayClick();
    OpenScreen(screens.dailyReward, "daily reward");
}

void UIManager::ShowIdleRewardPopup() {
    HudSounds::PlayClick();
    OpenScreen(screens.idleReward, "idle reward");
}

void UIManager::ShowBossPopup() {
    HudSounds::PlayClick();
    OpenScreen(screens.boss, "boss");
}

void UIManager::ShowInGameRewardVideo() {
    ReplayRecorder::Note("coinVideo");
    HudSounds::PlayClick();
    // The video can finish after this object has gone, so the callback holds a Ref and does
    // nothing once it is empty.
    Ref<UIManager> self(this);
    auto done = [self] {
        if (UIManager* ui = self.get()) ui->OnRewardVideoCompleted();
    };
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->ShowRewardedAd(done, "InGameButton", {})) ShowToastText(VIDEO_NOT_AVAILABLE);
}

void UIManager::OnRewardVideoCompleted() {
    std::shared_ptr<UserData> data = UserData::Load();
    // With unit prices of 80 and 120 the video pays 120, enough for either kind at that moment.
    const int64_t reward = std::max(data->CalCost(MonsterType::Melee), data->CalCost(MonsterType::Ranged));
    data->AddCoin(reward, "InGameButton");
    data->Save();
    SetCoinAndButton();
    // Runs after SetCoinAndButton, which writes the coin label itself; the tween then sets the
    // label back to the old amount and counts up. With 500 coins and a reward of 120 it runs from
    // 500 to 620.
    TweenCoin(data->Coin() - reward, data->Coin());
}
