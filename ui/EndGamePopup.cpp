/*
 * Runs the end-of-battle screen from the result to the set-up of the next level. Show fills in the
 * texts and rows for the game mode, then starts ShowRoutine, which animates hero, panel and coin
 * count, moves a won campaign on to its next level and finally reveals the way out. Meanwhile
 * Update sweeps the needle and keeps xReward equal to the base reward times the factor under it,
 * until a claim sets showVideoClicked and freezes it. The claim and way-out handlers end in Hide,
 * which refreshes the main interface and leaves the next set-up in onHide.
 */
#include "ui/EndGamePopup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/GameManager.h"
#include "battle/MonsterResource.h"
#include "battle/hud/UIManager.h"
#include "foundation/DateTime.h"
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UITweens.h"
#include "progression/BattyReward.h"
#include "ui/BossPopup.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"
#include "ui/Hero3DOnUI.h"
#include "ui/SpriteManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;
using Tessera::Utils;

namespace {

void SetActive(const Ref<GameObject>& g, bool active) {
    if (GameObject* o = g.get()) o->SetActive(active);
}

// The coin and gem rows side by side when both show; a row alone sits in the middle (a
// campaign loss pays no gem, a versus match no coins).
void PlaceRewardRows(const Ref<GameObject>& coin, const Ref<GameObject>& gem) {
    // Reads the rows' active flags, so Show must switch the rows on or off before calling this.
    const bool both = coin && gem && coin->activeSelf() && gem->activeSelf();
    auto place = [both](const Ref<GameObject>& row, float x) {
        if (GameObject* o = row.get())
            if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition.x = both ? x : 0.f;
    };
    place(coin, EndGamePopup::COIN_ROW_X);
    place(gem, EndGamePopup::GEM_ROW_X);
}

// The squad's unit to show: highest level first, then the prioritised kind, then saved order.
const MonsterIngameData* PickHero(const std::vector<MonsterIngameData>& units, MonsterType prioritised) {
    std::vector<const MonsterIngameData*> order;
    // The pointers lead into the caller's vector, which must outlive the result; ShowRoutine keeps
    // its own copy of the squad for this. With Ranged prioritised, Melee 3, Melee 5 and Ranged 5
    // give Ranged 5.
    for (const MonsterIngameData& u : units) order.push_back(&u);
    std::stable_sort(order.begin(), order.end(), [prioritised](const MonsterIngameData* a, const MonsterIngameData* b) {
        if (a->level != b->level) return a->level > b->level;
        return (a->type == prioritised) && (b->type != prioritised);
    });
    return order.empty() ? nullptr : order.front();
}

}  // namespace

// With five segments over 500 units each is 100 wide: 250 gives segment 2, factor 10. Only the far
// end, exactly 500, gives 5, which Update wraps when it looks up the factor.
int EndGamePopup::SegmentAt(float p) { return static_cast<int>(std::floor(p * arrXReward.size() / NEEDLE_LENGTH)); }

float EndGamePopup::NeedlePosition(double seconds) {
    const double t = seconds * NEEDLE_SPEED;
    const double period = 2.0 * NEEDLE_LENGTH;
    // The remainder within a there-and-back trip of 1000 units, which takes 4 seconds. At 1 s the
    // needle is at 250, at 2 s at 500, and at 3 s, where r is 750, back at 250.
    const double r = t - std::floor(t / period) * period;
    return static_cast<float>(NEEDLE_LENGTH - std::abs(r - NEEDLE_LENGTH));
}

void EndGamePopup::SetHero(MonsterType type, int level, HeroActionType action) {
    if (Hero3DOnUI* stage = Hero3DOnUI::I()) {
        stage->SetHero(type, level, false, action);
        return;
    }
    Image* icon = heroIcon.get();
    GameManager* gm = GameManager::I();
    if (!icon || !gm || !gm->monsterResource) return;
    const auto& avatars = type == MonsterType::Melee ? gm->monsterResource->meleeAvatars : gm->monsterResource->rangedAvatars;
    // An empty list must leave here, because the clamp below would otherwise get an upper bound of
    // -1. A level past the last portrait shows the last one, and a negative level the first.
    if (avatars.empty()) return;
    icon->sprite = avatars[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(avatars.size()) - 1))];
}

void EndGamePopup::PlaceGemRow(bool alone) {
    GameObject* row = rewardGemGroup.get();
    RectTransform* rt = row ? row->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // The built position is stored once, on the first call, before the row is ever moved; later
    // calls would read a place that a previous show had set.
    if (!gemRowPlaced_) {
        gemRowX_ = rt->anchoredPosition.x;
        gemRowPlaced_ = true;
    }
    rt->anchoredPosition.x = alone ? 0.f : gemRowX_;
}

void EndGamePopup::ShowPvpStanding(bool win) {
    // The battle end has already applied the trophy change (GameManager::SavePvpResult).
    const int rank = LeaderboardDatas::Cache()->PlayerInfo()->rank;
    const Color green(0.f, 1.f, 0.f, 1.f), red(1.f, 0.f, 0.f, 1.f), white(1.f, 1.f, 1.f, 1.f);
    Text* change = scorePvpChangeTxt.get();
    Text* rankText = rankPvpTxt.get();
    Image* arrow = arrowWinLosePvpImg.get();
    // Switched on again each time, since an earlier unranked loss may have left the arrow
    // disabled.
    if (arrow) arrow->SetEnabled(true);
    if (win) {
        if (change) change->text = "+" + std::to_string(LeaderboardDatas::WIN_TROPHY);
        if (change) change->color = green;
        if (rankText) rankText->color = green;
    } else {
        if (change) change->text = "-" + std::to_string(LeaderboardDatas::LOSE_TROPHY);
        if (change) change->color = red;
        // DEFAULT_RANK stands for a player without a rank. The number is still written below, only
        // in white and without an arrow.
        const bool unranked = rank == LeaderboardDatas::DEFAULT_RANK;
        if (rankText) rankText->color = unranked ? white : red;
        if (arrow && unranked) arrow->SetEnabled(false);
    }
    if (arrow)
        if (SpriteManager* sprites = SpriteManager::I())
            if (SpritePtr s = sprites->GetArrowPvp(win)) arrow->sprite = s;
    if (rankText) rankText->text = std::to_string(rank);
}

void EndGamePopup::Show(bool win, GameMode gameMode) {
    isWin = win;
    showVideoClicked = false;
    shown_ = false;
    // Black for a win and dark red for a loss, both fully transparent at first; ShowRoutine fades
    // the tint in.
    if (Image* bg = bgHero.get()) bg->color = win ? Color(0.f, 0.f, 0.f, 0.f) : Color(0.6f, 0.f, 0.f, 0.f);
    if (Button* b = noThankButton.get()) b->gameObject()->SetActive(false);
    std::shared_ptr<UserData> user = UserData::Cache();
    PlaceGemRow(gameMode == GameMode::Pvp);
    if (gameMode == GameMode::Pvp) {
        SetActive(rewardCoinGroup, false);
        SetActive(rewardGemGroup, true);
        SetActive(campaignBotUI, false);
        SetActive(pvpBotUI, true);
        if (Text* t = gemRewardNumber.get()) t->text = "+" + std::to_string(win ? WIN_PVP_REWARD : LOSE_PVP_REWARD);
        if (Text* t = noThanksTxt.get()) t->text = "Back To Home";
        ShowPvpStanding(win);
    } else {
        SetActive(rewardGemGroup, win);
        SetActive(rewardCoinGroup, true);
        if (Text* t = coinRewardNumber.get()) t->text = "+0";
        if (Text* t = gemRewardNumber.get()) t->text = "+1";
        SetActive(campaignBotUI, true);
        SetActive(pvpBotUI, false);
        // The base reward is worked out again here for display and for the multiplier; no coins
        // are credited at this point. A won boss level adds its bonus, so the multiplier covers
        // that too.
        reward = user->GetReward(win);
        GameManager* gm = GameManager::I();
        if (win && gm && gm->IsBossLevel) reward += BossPopup::GetBossReward();
        // The free layout needs both a win and an unused first claim; any other campaign result
        // shows the video layout.
        const bool free = win && !user->isFirstWinClaim;
        SetActive(freeCampaignGO, free);
        SetActive(adsCampaignGO, !free);
        if (Text* t = videoRewardNumber.get()) t->text = std::to_string(reward);
        if (Text* t = noThanksTxt.get()) t->text = "No Thanks";
    }
    PlaceRewardRows(rewardCoinGroup, rewardGemGroup);
    SetActive(winBg, win);
    SetActive(loseBg, !win);
    GameManager* gm = GameManager::I();
    if (Text* t = saveFailedText.get()) t->gameObject()->SetActive(gm && gm->lastSaveFailed);
    // A routine left from an earlier Show would animate the same panel and could reach
    // OnShowAnimComplete a second time.
    if (showRoutine_.IsRunning()) StopRoutine(showRoutine_);
    showRoutine_ = StartRoutine(ShowRoutine(gameMode));
}

Routine EndGamePopup::ShowRoutine(GameMode) {
    GameManager* gm = GameManager::I();
    // Odd levels prefer a ranged hero and even ones a melee hero. The level is read before
    // OnShowAnimComplete calls NextLevel, so it is the one just played.
    const MonsterType prioritised = gm && gm->Level() % 2 == 1 ? MonsterType::Ranged : MonsterType::Melee;
    const std::vector<MonsterIngameData> squad = UserData::Cache()->units;
    // An empty squad shows the starter hero: the next set-up gives the player one again.
    const HeroActionType action = isWin ? HeroActionType::Victory : HeroActionType::Idle;
    if (const MonsterIngameData* hero = PickHero(squad, prioritised)) SetHero(hero->type, hero->level, action);
    else SetHero(MonsterType::Melee, 0, action);
    GameObject* panel = main.get();
    Image* icon = heroIcon.get();
    // Panel and hero shrink to nothing here, so the pops below can grow them to full size one
    // after the other.
    if (panel) panel->transform().SetLocalScale(glm::vec3(0.f));
    if (icon) icon->transform().SetLocalScale(glm::vec3(0.f));
    if (Button* b = claimButton.get()) b->gameObject()->SetActive(true);
    co_await WaitFrame();

    if (Image* bg = bgHero.get()) UITweens::Fade(bg, 0.5f, 0.9f)->SetTarget(bg->gameObject());
    if (icon) {
        TweenPtr pop = Tweens::Scale(&icon->transform(), 1.f, ANIM_TIME)->SetEase(Ease::OutQuad)->SetTarget(icon->gameObject());
        co_await WaitTween(pop);
    }
    co_await WaitFrame();
    co_await WaitRealtime(1.f);
    if (panel) {
        TweenPtr pop = Tweens::Scale(&panel->transform(), 1.f, ANIM_TIME)->SetEase(Ease::OutQuad)->SetTarget(panel);
        co_await WaitTween(pop);
    }
    co_await WaitFrame();

    if (Text* t = coinRewardNumber.get()) {
        Ref<Text> label(t);
        // The count-up is not awaited and runs for 1.5 s while the routine goes on after 0.3 s.
        // Its value is therefore shared and its label held by a Ref, so neither depends on this
        // block still being alive.
        auto value = std::make_shared<int64_t>(0);
        Tweens::To([value] { return *value; },
                   [value, label](const int64_t& v) {
                       *value = v;
                       if (Text* l = label.get()) l->text = "+" + Utils::NumberToKMB(v);
                   },
                   reward, 1.5f)
            ->SetTarget(t->gameObject());
    }
    co_await WaitSeconds(0.3f);
    // Comes before noThankButton appears, so a player who leaves that way after a campaign win
    // does so with NextLevel already called.
    OnShowAnimComplete();
    co_await WaitFrame();

    if (Button* b = noThankButton.get()) {
        b->gameObject()->SetActive(true);
        b->transform().SetLocalScale(glm::vec3(0.f));
        TweenPtr pop = Tweens::Scale(&b->transform(), 1.f, ANIM_TIME)->SetTarget(b->gameObject());
        co_await WaitTween(pop);
    }
    shown_ = true;
}

void EndGamePopup::OnShowAnimComplete() {
    // A loss keeps the level, so the InitLevel call after closing sets up the same one again;
    // versus matches leave the campaign level alone.
    if (isWin && GameManager::GameMode == GameMode::Campaign)
        if (GameManager* gm = GameManager::I()) gm->NextLevel();
}

void EndGamePopup::Update() {
    if (showVideoClicked || !popup || !popup->activeInHierarchy()) return;
    const float p = NeedlePosition(Time::timeAsDouble());
    // Moves the range 0 to 500 to -250 to +250 around the bar's centre.
    if (RectTransform* arrow = spinArrow.get()) arrow->anchoredPosition.x = p - NEEDLE_LENGTH * 0.5f;
    z2 = SegmentAt(p);
    // The amount and its text change only when the needle enters another segment, not on every
    // frame.
    if (z2 == z2Old) return;
    z2Old = z2;
    // A base reward of 120 in segment 1 shows 120 * 8 = 960. Segment 5, at the very end of the
    // bar, wraps to 0; both end segments pay factor 5, so the amount doesn't jump there.
    xReward = reward * arrXReward[static_cast<size_t>(z2) % arrXReward.size()];
    if (Text* t = videoRewardNumber.get()) t->text = Utils::NumberToKMB(xReward);
}

void EndGamePopup::OnShowVideoClick() {
    std::shared_ptr<UserData> user = UserData::Load();
    if (!user->isFirstWinClaim) {
        if (showVideoClicked) return;
        showVideoClicked = true;
        // The first claim is free and skips the video. Its flag is saved before
        // OnRewardVideoCompleted loads the user data for itself and pays.
        user->isFirstWinClaim = true;
        user->Save();
        OnRewardVideoCompleted();
        return;
    }
    if (showVideoClicked) return;
    showVideoClicked = true;  // the needle stops: xReward stays the amount shown
    // The video can outlast this popup, so the callback checks a Ref before paying.
    Ref<EndGamePopup> self(this);
    auto done = [self] {
        if (EndGamePopup* p = self.get()) p->OnRewardVideoCompleted();
    };
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->ShowRewardedAd(done, "EndGameXCoin", {{"isWin", isWin ? 1 : 0}}))
        if (UIManager* ui = UIManager::I()) ui->ShowToastText(VIDEO_NOT_AVAILABLE);
}

void EndGamePopup::OnRewardVideoCompleted() {
    std::shared_ptr<UserData> user = UserData::Load();
    // The base reward was credited at the battle's end, so only the difference is added: base 100
    // at factor 8 adds 700. The second argument records whether a win or a loss paid it.
    user->AddCoin(xReward - reward, isWin ? "WinGameXCoin" : "LoseGameXCoin");
    user->Save();
    Hide();
}

void EndGamePopup::OnNoThanksClick() {
    AudioManager::PlayClick();
    Hide();
}

void EndGamePopup::OnBackToHomeClick() {
    AudioManager::PlayClick();
    Hide();
}

void EndGamePopup::Hide() {
    // A second press during the closing must not repeat the steps below, which would restart the
    // counters and wrap onHide once more.
    if (IsHiding()) return;
    shown_ = false;
    SetHero(MonsterType::Melee, 1, HeroActionType::Idle);
    GameManager* gm = GameManager::I();
    const int level = gm ? gm->Level() : 1;
    // The bat is called after every loss, but after a win only when the current level divides by
    // 3, such as 6 but not 7.
    if (!isWin || level % 3 == 0)
        if (BattyReward* bat = BattyReward::I()) bat->ShowBattyGO();
    UIManager* ui = UIManager::I();
    std::shared_ptr<UserData> user = UserData::Load();
    const bool pvp = GameManager::GameMode == GameMode::Pvp;
    if (ui) {
        ui->SetCoinAndButton();
        // The gems are already in the balance, so the counter starts below it: with 120 gems after
        // a versus win it runs from 110 to 120.
        if (pvp) ui->TweenGem(user->Gem() - (isWin ? WIN_PVP_REWARD : LOSE_PVP_REWARD), user->Gem());
        else ui->TweenCoin(user->Coin() - reward, user->Coin());
    }
    // Features that the new level unlocks.
    if (user->claimDailyRewardTime == 0 && user->level == 3) {
        if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupDailyReward();
        if (ui) ui->ShowDailyRewardIcon(true);
    }
    if (user->level == 1 && ui) ui->ShowSummonIcon(true);
    if (user->level > 9 && ui) ui->ShowRankIcon(true);
    if (user->claimIdleRewardTime == 0 && user->level == 4) {
        // Dating the last claim one hour back gives the idle reward a starting time, and the
        // value, no longer zero, keeps this block from running again.
        user->claimIdleRewardTime = (Tessera::DateTime::UtcNow() - Tessera::TimeSpan::FromHours(1)).Ticks();
        user->Save();
        if (ui) {
            ui->ShowIdleRewardIcon(true);
            ui->RefreshUI();
        }
    }
    if (pvp) {
        // A versus match replaces onHide outright, while the campaign branch below keeps the
        // earlier callback and runs it first.
        onHide = [] {
            // The way back from a match is the campaign map; until the map is in the build,
            // the current campaign level is set up in its place.
            Log::Info("CampaignMapManager.ShowCampignMap: the campaign map is not in this build; the campaign level is set up");
            if (UIManager* hud = UIManager::I())
                if (GameObject* bar = hud->pvpHealthBar.get()) bar->SetActive(false);
            if (GameManager* g = GameManager::I()) g->InitLevel(false);
        };
    } else {
        std::function<void()> previous = onHide;
        // Decided now and captured by value, so the callback doesn't depend on the user data as it
        // stands when the popup has closed.
        const bool toMap = isWin && user->level % 5 == 0;
        onHide = [previous, toMap] {
            if (previous) previous();
            // A new level group opens on the campaign map once the map exists; until then
            // the next level is set up directly.
            if (toMap) Log::Info("The campaign map's level-group change is not in this build");
            if (GameManager* g = GameManager::I()) g->InitLevel(false);
        };
    }
    // Comes last so that onHide is already in place when the closing begins.
    HidePopup();
}
