#pragma once
// The end-of-battle screen: win or loss, the squad's best hero, what the battle paid, and in
// a campaign battle the reward multiplier (a needle sweeping over five segments; the claim
// button pays the segment's factor after a rewarded video, or free the very first time); in a
// versus match the gems, the trophy change and the new rank. Closing it sets up what follows:
// the next level, the same level again, or the campaign map.
//
// The battle end (GameManager::CheckEndgame) has already credited the coins and gems and, in a
// versus match, applied the trophies; this screen pays only the multiplier's extra coins. Built by EndGamePopupPrefab (EndGamePopupBuild.cpp).
#include <array>
#include <cstdint>

#include "battle/GameTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "ui/PopupSingleton.h"

class EndGamePopup : public PopupSingleton<EndGamePopup> {
public:
    static constexpr int64_t WIN_PVP_REWARD = 10;
    static constexpr int64_t LOSE_PVP_REWARD = 5;
    static constexpr float ANIM_TIME = 0.3f;
    static constexpr std::array<int, 5> arrXReward{5, 8, 10, 7, 5};
    static constexpr float NEEDLE_SPEED = 250.f;   // bar units per second
    // The reward rows' places in the panel: side by side, or the one row shown in the middle.
    static constexpr float COIN_ROW_X = -200.f, GEM_ROW_X = 230.f;
    static constexpr float NEEDLE_LENGTH = 500.f;  // the bar's width; the needle sweeps -250 … +250
    static constexpr const char* VIDEO_NOT_AVAILABLE = "REWARD VIDEO NOT AVAILABLE";
    static constexpr const char* SAVE_FAILED_NOTICE = "YOUR PROGRESS COULD NOT BE SAVED";

    // State.
    bool isWin = false;
    int64_t reward = 0;   // the campaign battle's base coin reward (as the battle end paid it)
    int64_t xReward = 0;  // reward times the factor under the needle
    bool showVideoClicked = false;
    int z2 = 0;
    int z2Old = -1;

    // View (wired by the prefab).
    platform::Ref<platform::GameObject> main;
    platform::Ref<platform::Image> bgHero, heroIcon;
    platform::Ref<platform::GameObject> rewardCoinGroup, rewardGemGroup, winBg, loseBg;
    platform::Ref<platform::Text> coinRewardNumber, gemRewardNumber, videoRewardNumber;
    platform::Ref<platform::GameObject> adsCampaignGO, freeCampaignGO;
    platform::Ref<platform::RectTransform> spinArrow;
    platform::Ref<platform::Button> claimButton, noThankButton;
    platform::Ref<platform::Text> noThanksTxt;
    platform::Ref<platform::GameObject> campaignBotUI, pvpBotUI;
    platform::Ref<platform::Text> scorePvpChangeTxt, rankPvpTxt;
    platform::Ref<platform::Image> arrowWinLosePvpImg;
    platform::Ref<platform::Text> saveFailedText;  // shown when the battle's rewards were not saved

    // The segment under the needle for a ping-pong position p (0 … 500): 5 wraps to 0.
    static int SegmentAt(float p);
    // The needle's ping-pong position at a time.
    static float NeedlePosition(double seconds);

    void Show(bool isWin, GameMode gameMode);
    platform::Routine ShowRoutine(GameMode gameMode);
    void OnShowAnimComplete();
    void OnShowVideoClick();
    void OnRewardVideoCompleted();
    void OnNoThanksClick();
    void OnBackToHomeClick();
    void Hide();
    // True once the show routine has ended (the way out is shown).
    bool ShowFinished() const { return shown_; }

    void Update() override;

protected:
    void LoadData() override {}

private:
    // The trophy change (+32 green, -15 red) and the rank after it, with the up or down arrow;
    // an unranked loser's rank is white and has no arrow.
    void ShowPvpStanding(bool win);
    // The gem row in the middle when it is the only reward row (versus), else beside the coins.
    void PlaceGemRow(bool alone);
    float gemRowX_ = 0.f;
    bool gemRowPlaced_ = false;
    // The hero on the popups' 3D stage; the unit's portrait where the scene has no stage.
    void SetHero(MonsterType type, int level, HeroActionType action);
    platform::RoutineHandle showRoutine_;
    bool shown_ = false;
};

// The screen's view as a popup template for the host.
const platform::Prefab& EndGamePopupPrefab();
