/*
 * Drives one booster button from display to cast. SetView stores the skill and dresses the button;
 * for an unlocked booster it then clears the cooldown and lets RefreshUI choose the click action
 * from the stock. With stock, a press goes through ActiveBoosterNormal, which spends one, to
 * ActiveBooster, which casts, refreshes and starts the cooldown routine. With none,
 * BuyBoosterByAds asks for a video whose completion adds one and refreshes. The routine handle is
 * the shared cooldown state: both press handlers refuse while it runs.
 */
#include "boosters/UIBoosterItem.h"

#include <string>

#include "battle/hud/UIManager.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterIcons.h"
#include "boosters/BoosterServices.h"
#include "boosters/BoosterSkill.h"
#include "boosters/BoosterStock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UITweens.h"
#include "progression/UserData.h"
#include "battle/replay/ReplayRecorder.h"

using namespace platform;

namespace {
void SetActive(const Ref<GameObject>& g, bool active) {
    if (GameObject* o = g.get()) o->SetActive(active);
}
}  // namespace

// The stored level is one below the level number: levelUnlock 3 opens at a stored level of 2. An
// item without a skill counts as locked.
bool UIBoosterItem::IsLocked() const {
    // In 64 bits: a damaged record's level may be the 32-bit maximum.
    return !boosterSkill || int64_t{UserData::Cache()->level} + 1 < boosterSkill->levelUnlock;
}

void UIBoosterItem::SetView(std::shared_ptr<BoosterSkill> skill) {
    boosterSkill = std::move(skill);
    if (!boosterSkill) return;
    // The booster's look shows under the lock too, so the player sees what is coming.
    const BoosterType type = boosterSkill->type;
    if (Text* t = boosterNameTxt.get()) t->text = BoosterTypeName(type);
    if (Image* i = boosterIconImg.get()) i->sprite = BoosterIcons::GetBoosterIcon(type);
    if (Image* i = boosterIconBGImg.get()) i->sprite = BoosterIcons::GetBoosterBGIcon(type);
    if (Image* i = boosterBGImg.get()) {
        i->SetSprite(BoosterIcons::GetBoosterBG(type));
        i->color = BoosterIcons::BoosterColor(type);
    }
    if (IsLocked()) {
        SetActive(boosterNotUnlockImg, true);
        if (Text* t = boosterUnlockRequiredTxt.get()) t->text = "Reach Lvl " + std::to_string(boosterSkill->levelUnlock);
        SetActive(adsImg, false);
        if (Text* t = boosterRemainingTxt.get()) t->gameObject()->SetActive(false);
        if (Text* t = boosterNameTxt.get()) t->gameObject()->SetActive(false);  // the lock's text takes its place
        SetActive(shinyEffect, false);
        return;  // not rewired: the lock takes the press, and a locked booster cannot be used
    }
    SetActive(shinyEffect, true);
    SetActive(boosterNotUnlockImg, false);
    if (Text* t = boosterNameTxt.get()) t->gameObject()->SetActive(true);
    if (Image* c = boosterCooldownImg.get()) c->fillAmount = 0.f;
    ResetBoosterCooldown();
    RefreshUI();
}

void UIBoosterItem::RefreshUI() {
    if (!boosterSkill) return;
    const int32_t count = BoosterStock::Count(boosterSkill->type);
    Button* button = activeBtn.get();
    // Old listeners go first; otherwise a press after the count changed would run both the use and
    // the video action.
    if (button) button->onClick.RemoveAllListeners();
    if (count <= 0) {
        if (button) button->onClick.AddListener([this] { BuyBoosterByAds(); });
        SetActive(adsImg, true);
        if (Text* t = boosterRemainingTxt.get()) t->gameObject()->SetActive(false);
    } else {
        if (button) button->onClick.AddListener([this] { ActiveBoosterNormal(); });
        SetActive(adsImg, false);
        if (Text* t = boosterRemainingTxt.get()) {
            t->gameObject()->SetActive(true);
            t->text = "X" + std::to_string(count);
        }
    }
}

void UIBoosterItem::ResetBoosterCooldown() {
    Image* fill = boosterCooldownImg.get();
    if (cooldownBoosterCor.IsRunning()) {
        // The tween is killed before the fill is cleared, or it would go on writing fillAmount
        // over the 0 set below.
        if (fill) Tweens::Kill(fill, false);
        StopRoutine(cooldownBoosterCor);
    }
    cooldownBoosterCor = RoutineHandle();
    if (fill) fill->fillAmount = 0.f;
}

void UIBoosterItem::ShowToast(const char* text) {
    if (UIManager* ui = UIManager::I()) ui->ShowToastText(text);
    else Log::Info(std::string("ShowToastText ") + text);
}

void UIBoosterItem::BuyBoosterByAds() {
    // Noted before the checks, so refused presses are noted too.
    if (boosterSkill) ReplayRecorder::Note("boosterVideo", static_cast<int>(boosterSkill->type));
    if (IsLocked()) return;  // a stale action of an item that has been locked since
    BoosterServices::PlayClick();
    if (IsOnCooldown()) {
        ShowToast(COOLDOWN_TOAST);
        return;
    }
    if (!BoosterServices::ShowRewardedAd([this] { BuyBooster(); }, "BuyBooster")) ShowToast(NO_VIDEO_TOAST);
}

void UIBoosterItem::BuyBooster() {
    if (!boosterSkill) return;
    BoosterStock::Add(boosterSkill->type, +1);
    RefreshUI();
}

void UIBoosterItem::ActiveBoosterNormal() {
    if (boosterSkill) ReplayRecorder::Note("booster", static_cast<int>(boosterSkill->type));
    if (IsLocked()) return;  // a stale action of an item that has been locked since
    BoosterServices::PlayClick();
    if (IsOnCooldown()) {
        ShowToast(COOLDOWN_TOAST);
        return;
    }
    // The count is read again at the press, since the listener reflects the count at the last
    // RefreshUI.
    if (!boosterSkill || BoosterStock::Count(boosterSkill->type) <= 0) return;
    // Spent before ActiveBooster, whose RefreshUI then sees the lowered count: from 1 to 0 the
    // button turns into the video button.
    BoosterStock::Add(boosterSkill->type, -1);
    ActiveBooster();
}

void UIBoosterItem::ActiveBooster() {
    if (UserData::Cache()->IsNotTutoBooster()) {
        auto user = UserData::Load();
        user->isTutoBooster = true;
        user->Save();
        if (BoosterActiveManager* manager = BoosterActiveManager::I()) manager->DoneTutoBooster();
        // Normal speed returns before the cast and the cooldown sweep, which runs in game time.
        Time::SetTimeScale(1.f);
    }
    boosterSkill->UseSkill(true);
    RefreshUI();
    cooldownBoosterCor = StartRoutine(CooldownBooster());
}

Routine UIBoosterItem::CooldownBooster() {
    Image* fill = boosterCooldownImg.get();
    const float duration = boosterSkill ? boosterSkill->cooldownTime : 0.f;
    // Without a fill image or a positive cooldownTime the routine ends here and the item is ready
    // again at once.
    if (!fill || duration <= 0.f) co_return;
    fill->fillAmount = 1.f;
    TweenPtr sweep = UITweens::FillAmount(fill, 0.f, duration)->SetEase(Ease::Linear);  // game time
    // The routine lives as long as the sweep, so IsOnCooldown turns false when the fill reaches 0.
    // With 10 seconds the fill is 0.5 after 5.
    co_await WaitTween(sweep);
}
