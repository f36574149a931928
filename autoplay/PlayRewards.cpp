// The bot's rewards outside the battles: after each set-up it claims what the HUD offers
// (the idle reward once its notice dot shows, the daily gift while its dot shows or when the
// start-up opened it) and catches
// a flying bat, all through their buttons. Where a video doubles a claim or is the only way
// to it, the bot watches the video on the ad overlay to its end when options_.watchVideos
// allows, and otherwise takes the free claim or closes the popup.
#include "autoplay/AutoplayBot.h"

#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/desktop/RewardedAdOverlay.h"
#include "progression/BattyReward.h"
#include "progression/UserData.h"
#include "ui/BattyRewardPopup.h"
#include "ui/DailyRewardPopup.h"
#include "ui/IdleRewardPopup.h"

using namespace platform;

namespace {

constexpr int POP_IN_FRAMES = 30;        // a popup opens and pops in within this
constexpr int VIDEO_START_FRAMES = 10;   // the overlay appears this soon after the request
constexpr int VIDEO_EXTRA_FRAMES = 120;  // beyond the overlay's own length
constexpr int REWARD_FRAMES = 6;         // the reward arrives a frame after the video's end
constexpr int BAT_WAIT_FRAMES = 60 * 12; // more than one crossing of the screen

template <class P>
bool Shown(P* p) {
    return p && p->popup && p->popup->activeInHierarchy() && !p->IsHiding();
}
template <class P>
bool Gone(P* p) {
    return !p || !p->popup || !p->popup->activeSelf();
}

bool Visible(GameObject* g) { return g && g->activeInHierarchy(); }

Button* ButtonOf(GameObject* g) { return g ? g->GetComponent<Button>() : nullptr; }

// Whether the element's centre lies on the screen (the bat flies out at both edges).
bool CentreOnScreen(Component* c) {
    if (!c || !c->gameObject()->activeInHierarchy()) return false;
    const glm::vec2 p = c->GetComponent<RectTransform>()->ScreenRect().center();
    return p.x > 0.f && p.y > 0.f && p.x < static_cast<float>(Screen::width()) && p.y < static_cast<float>(Screen::height());
}

}  // namespace

bool AutoplayBot::WatchVideo() {
    auto overlay = [] { return FindObjectOfType<RewardedAdOverlay>(); };
    if (!engine_.RunUntil([&overlay] { return overlay() != nullptr; }, VIDEO_START_FRAMES)) {
        Frames(REWARD_FRAMES);  // no overlay: none was shown, or the backend paid at once
        return false;
    }
    const int length = static_cast<int>(overlay()->duration * 60.f) + VIDEO_EXTRA_FRAMES;
    // The video ends by itself with the reward when its countdown is over.
    if (!engine_.RunUntil([&overlay] { return overlay() == nullptr; }, length)) {
        if (RewardedAdOverlay* stuck = overlay()) Tap(stuck->closeButton);  // a video that never ends: closed, unpaid
        return false;
    }
    Frames(REWARD_FRAMES);
    return true;
}

int AutoplayBot::ClaimRewards(AutoplayReport& report) {
    int claimed = 0;
    auto paid = [&](const char* what, int64_t before, bool video) {
        const int64_t gain = UserData::Cache()->Coin() - before;
        if (video) ++report.videosWatched;
        if (options_.print)
            options_.print(std::string("reward: ") + what + (gain > 0 ? " +" + std::to_string(gain) + " coins" : "") +
                           (video ? " (video)" : ""));
        ++claimed;
    };
    UIManager* ui = UIManager::I();
    if (!ui) return 0;

    // The daily gift: already open (the start-up opens it when due), or while its notice dot shows.
    DailyRewardPopup* daily = DailyRewardPopup::I();
    if (Shown(daily) || (Visible(ui->dailyRewardRedDot.get()) && Tap(ButtonOf(ui->dailyRewardGroup.get())))) {
        Frames(POP_IN_FRAMES);
        DailyRewardPopup* p = DailyRewardPopup::I();
        const size_t units = UserData::Cache()->units.size();
        bool video = false;
        if (Shown(p) && options_.watchVideos && p->claimButtons.size() > 1 && p->claimButtons[1]->interactable &&
            Tap(p->claimButtons[1].get()))
            video = WatchVideo();  // the doubled claim; the popup stays open, the day marked
        if (Shown(p) && !video && !p->claimButtons.empty() && p->claimButtons[0]->interactable)
            Tap(p->claimButtons[0].get());
        Frames(POP_IN_FRAMES);
        if (Shown(p)) Tap(p->closeButton.get());
        engine_.RunUntil([p] { return Gone(p); }, POP_IN_FRAMES);
        if (UserData::Cache()->units.size() > units) paid("daily gift", UserData::Cache()->Coin(), video);
    }

    // The idle reward once more than an hour has gathered (its notice dot).
    if (Visible(ui->idleRewardRedDot.get()) && Tap(ButtonOf(ui->idleRewardGroup.get()))) {
        Frames(POP_IN_FRAMES);
        IdleRewardPopup* p = IdleRewardPopup::I();
        const int64_t before = UserData::Cache()->Coin();
        bool video = false;
        if (Shown(p) && options_.watchVideos && Tap(p->videoButton.get())) video = WatchVideo();
        if (Shown(p) && !video) Tap(p->claimButton.get());  // no video to watch: the free claim
        engine_.RunUntil([p] { return Gone(p); }, POP_IN_FRAMES);
        if (UserData::Cache()->Coin() > before) paid("idle", before, video);
    }

    // A bat in flight: wait until it is on screen, tap it, take its bonus.
    BattyReward* bat = BattyReward::I();
    if (bat && bat->IsFlying()) {
        Button* target = bat->battyClickButton.get();
        if (engine_.RunUntil([target] { return CentreOnScreen(target); }, BAT_WAIT_FRAMES) && Tap(target)) {
            Frames(POP_IN_FRAMES);
            BattyRewardPopup* p = BattyRewardPopup::I();
            const int64_t before = UserData::Cache()->Coin();
            bool video = false;
            if (Shown(p) && Visible(p->freeGO.get())) Tap(ButtonOf(p->freeGO.get()));
            else if (Shown(p) && options_.watchVideos && Tap(ButtonOf(p->adsGO.get()))) video = WatchVideo();
            if (Shown(p)) {  // not taken: close once closing is allowed
                engine_.RunUntil([p] { return p->isCanClose; }, static_cast<int>(BattyRewardPopup::CLOSE_DELAY * 60) + 30);
                Tap(p->closeButton.get());
            }
            engine_.RunUntil([p] { return Gone(p); }, POP_IN_FRAMES);
            if (UserData::Cache()->Coin() > before) paid("bat", before, video);
        }
    }
    report.rewardsClaimed += claimed;
    return claimed;
}
