// The bot's side of the player policies (autoplay/Policy.h): the policy decides, the bot acts
// through the buttons a person would press: the HUD's idle and daily buttons and their
// popups' claim buttons, the HUD's coin video, the end screen's claim.
#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"
#include "battle/hud/RewardButtons.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/desktop/RewardedAdOverlay.h"
#include "progression/UserData.h"
#include "ui/DailyRewardPopup.h"
#include "ui/IdleRewardPopup.h"

using namespace platform;

namespace {

constexpr int POP_FRAMES = 30;             // a popup pops in or fades out within this
constexpr int VIDEO_START_FRAMES = 10;     // a requested video shows within this
constexpr int VIDEO_FRAMES = 60 * 12;      // a video ends by itself after 5 s

template <class P>
bool PopupOpen() {
    P* p = P::I();
    return p && p->popup && p->popup->activeInHierarchy() && !p->IsHiding();
}

Button* Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy() ? b.get() : nullptr; }

}  // namespace

int AutoplayBot::WatchVideo(int adsBefore) {
    // A video plays on an overlay until it ends by itself; an instant one pays at once.
    if (engine_.RunUntil([] { return FindObjectOfType<RewardedAdOverlay>() != nullptr; }, VIDEO_START_FRAMES))
        engine_.RunUntil([] { return FindObjectOfType<RewardedAdOverlay>() == nullptr; }, VIDEO_FRAMES);
    Frames(2);  // the reward's completion runs on the main thread
    return UserData::Cache()->adsCount - adsBefore;  // the record counts every video watched to its end
}

bool AutoplayBot::PolicyBuys(MonsterType type) const {
    if (!options_.policy) return true;
    std::shared_ptr<UserData> user = UserData::Cache();
    return options_.policy->Buys(type, user->CalCost(type), user->Coin(), user->units);
}

bool AutoplayBot::PolicyClaims() const {
    if (!options_.policy) return true;
    // The first claim is free for everybody; after it the claim is a video.
    return !UserData::Cache()->isFirstWinClaim || options_.policy->multiplierVideo;
}

int AutoplayBot::PolicyBeforePrepare() {
    const PlayerPolicy* policy = options_.policy;
    if (!policy) return 0;
    int videos = 0;
    if (policy->returnEveryBattles > 0 && ++battlesSinceBreak_ >= policy->returnEveryBattles) {
        battlesSinceBreak_ = 0;
        MovePlayClock(policy->awayHours);
        Frames(60 * 6);  // the HUD's refresh (every 5 s) shows the dots and the idle amount
        RewardButtons* rewards = FindObjectOfType<RewardButtons>();
        if (Button* idle = rewards ? Shown(rewards->idleButton) : nullptr; idle && Tap(idle)) {
            Frames(POP_FRAMES);
            if (PopupOpen<IdleRewardPopup>()) {
                IdleRewardPopup* p = IdleRewardPopup::I();
                Button* claim = Shown(p->claimButton);
                if (!(claim && claim->interactable && Tap(claim))) Tap(p->closeButton.get());
                Frames(POP_FRAMES);
            }
        }
        if (Button* daily = rewards ? Shown(rewards->dailyButton) : nullptr;
            daily && rewards->dailyDot && rewards->dailyDot->activeSelf() && Tap(daily)) {
            Frames(POP_FRAMES);
            AnswerDailyGift();
        }
    }
    if (policy->coinVideo) {
        UIManager* ui = UIManager::I();
        GameObject* group = ui ? ui->videoCoinButton.get() : nullptr;
        Button* button = group && group->activeInHierarchy() ? group->GetComponentInChildren<Button>() : nullptr;
        const int adsBefore = UserData::Cache()->adsCount;
        if (button && Tap(button)) videos += WatchVideo(adsBefore);
    }
    return videos;
}
