#pragma once
// The battle screen's overlay (scene singleton): the top bar (coin and gem counters, the
// feature buttons, the rewarded-video coin button), the bottom bar (buy groups, fight button,
// level label, boss button), the booster bar's place, toasts, the animated counters with
// their flying coins, the camera move between preparation and fight, and the first level's
// tutorial. Buying and upgrading units lives here because the buttons start it; the board
// side is GameManager::SpawnMonster.
//
//   UIManager.cpp          start-up, buying and upgrading
//   UIManagerLayout.cpp    bars, counters, toast, camera, feature buttons, video coin button
//   UIManagerTutorial.cpp  the first level's tutorial
//
// The layout is built in code by BuildBattleHud (BattleHud.h), which wires the references.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "battle/GameTypes.h"
#include "battle/MonsterIngameData.h"
#include "foundation/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace platform {
class Image;
class Text;
class Button;
class Transform;
}  // namespace platform
class BuyUnitButton;
class EarnCoinFx;
class UIPopupShop;
class UserData;
struct LeaderInfo;

class UIManager : public Tessera::Singleton<UIManager> {
public:
    static constexpr float TOAST_TEXT_ANIM = 0.3f;  // seconds of the toast's fade-in
    static constexpr int AUTO_BUY_MIN_LEVEL = 4;    // lowest level the direct buy offers
    static constexpr int UNLOCK_BOOSTER = 3;        // level number from which fights show the booster bar
    // Toast placement (canvas units, relative to the toast's anchor) and its drift.
    static constexpr float TOAST_START_Y = 350.f;
    static constexpr float TOAST_END_Y = 500.f;
    static constexpr float TOAST_MOVE_TIME = 1.2f;

    static constexpr const char* NOT_ENOUGH_GOLD = "NOT ENOUGH GOLD";
    static constexpr const char* NOT_ENOUGH_SPACE = "NOT ENOUGH SPACE";
    static constexpr const char* MAX_LEVEL_REACHED = "HERO HAS REACHED MAXIMUM LEVEL";
    static constexpr const char* VIDEO_NOT_AVAILABLE = "REWARD VIDEO NOT AVAILABLE";
    static constexpr const char* LEVEL_FORMAT = "LEVEL {0}/{1}";
    static constexpr float CAMERA_MOVE_TIME = 1.f;
    static constexpr float COUNTER_TIME = 1.f;         // seconds of a counter's run
    static constexpr float COUNTER_PULSE = 1.2f;        // the counter frame's scale while it runs
    static constexpr float COUNTER_PULSE_TIME = 0.2f;
    static constexpr int64_t COUNTER_MIN_FROM = 10;     // a counter never runs up from below this
    static constexpr float REFRESH_PERIOD = 5.f;        // real seconds between RefreshUI calls
    static constexpr float SAFE_AREA_MIN_STRIP = 0.02f; // top unsafe strip that moves the top bar
    static constexpr float SAFE_AREA_TOP_OFFSET = -40.f;

    // Screens that the UI shell opens (it sits above the battle and sets these); a button
    // whose screen is not in the build logs that and does nothing else.
    struct Screens {
        std::function<void()> dailyReward, idleReward, boss, summon, leaderboard, map;
    };
    static inline Screens screens;

    // One buy group of the bottom bar; spawnGroupUIs[k] buys MonsterType k.
    struct SpawnGroupUI {
        platform::Ref<BuyUnitButton> buyBtn;
        platform::Ref<platform::Button> buyMaxButton;  // direct high-level buy
        platform::Ref<platform::Text> buyMaxCost;
        platform::Ref<platform::Image> buyMaxAvatar;
        platform::Ref<platform::Text> buyMaxLevel;  // the offered level (shown from 1) on the direct buy
        platform::Ref<platform::Image> buyAvatar;  // level-0 portrait of the kind on the main button
    };

    // Scene references.
    platform::Ref<platform::Text> coinText, gemText;
    platform::Ref<platform::GameObject> coinContainer;  // the counters' frames (pulsed by the counter tweens)
    platform::Ref<platform::GameObject> gemContainer;
    platform::Ref<EarnCoinFx> earnCoinFx, earnGemFx;
    platform::Ref<platform::GameObject> topUI;
    platform::Ref<platform::GameObject> gameFeatures;
    platform::Ref<platform::GameObject> dailyRewardGroup, dailyRewardRedDot;
    platform::Ref<platform::GameObject> idleRewardGroup, idleRewardRedDot;
    platform::Ref<platform::Text> idleRewardNumber;
    platform::Ref<platform::GameObject> summonGroup;
    platform::Ref<platform::GameObject> rankButton;
    platform::Ref<platform::GameObject> mapBtnGO;
    platform::Ref<platform::GameObject> videoCoinButton;  // the rewarded-video coin button
    platform::Ref<platform::GameObject> bot;
    platform::Ref<platform::GameObject> campaignBotUI, pvpBotUI;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Button> showBossButton;
    platform::Ref<platform::GameObject> showBossButtonContainer;
    platform::Ref<platform::Button> startFightBtn;
    platform::Ref<platform::Button> pvpStartFightBtn;  // the fight button of versus mode's bottom bar
    std::array<SpawnGroupUI, 2> spawnGroupUIs;
    platform::Ref<platform::GameObject> boosterActive;  // the booster bar's place in the fight layout
    platform::Ref<platform::GameObject> pvpHealthBar;   // versus mode's health bar (with that mode)
    platform::Ref<platform::Text> toastText;
    platform::Ref<UIPopupShop> uIPopupShop;  // the booster shop, once opened: refreshed with the gem counter
    platform::Ref<platform::GameObject> dragTutorial, clickHandTutorial;

    // State.
    glm::vec3 camStartPos{0.f}, camStartRot{0.f};  // the main camera at scene start (degrees)
    glm::vec3 camOffsetPos{0.f}, camOffsetRot{0.f}, camOffsetRotPvp{0.f};  // the fight's camera change
    std::array<platform::TweenPtr, 3> arrTweenCoin, arrTweenGem;
    platform::TweenPtr toastTextTween;  // the running toast sequence

    // More than an hour of idle reward waiting in the cached record.
    bool ShowNoticeIdleReward() const;

    // Coin counter from the cached record, then both buy groups.
    void SetCoinAndButton();
    // Gem counter from the cached record.
    void UpdateGemText();
    // Counters that run from `from` (at least 10) to `to` in 1 s with a pulse and flying coins.
    void TweenCoin(int64_t from, int64_t to);
    void TweenGem(int64_t from, int64_t to);
    // Shows a short message that fades in and drifts up; a new toast replaces the old one.
    void ShowToastText(const std::string& text);
    // "LEVEL 3/40"; the boss button hides.
    void SetLevelUI(int levelIndex, int maxLevel);
    void SetTopUI(bool active, bool isActiveFeature);
    void SetBotUI(bool active, GameMode mode);
    // Shows or hides the booster bar (a fight from level 3 on).
    void SetBoosterUI(bool active);
    // Versus layout: its bottom bar, no booster bar, no top bar; the health bar shown (still
    // transparent until the preparation screen fades it in) with both sides' totals and the opponent.
    void SetPvpUI(int64_t playerHP, int64_t enemyHP, const LeaderInfo& enemy);
    // The fight button: the fight layout, the battle's start and the camera move.
    void StartFight();
    // The camera to the fight view (true) or back to the preparation view (false) in 1 s.
    void MoveCamera(bool fight);
    // Notice dots and the idle reward waiting.
    void RefreshUI();
    void ShowDailyRewardIcon(bool active);
    void ShowIdleRewardIcon(bool active);
    void ShowSummonIcon(bool active);
    void ShowRankIcon(bool active);
    // The campaign board's map button; with it shown (the board, not the map) the feature
    // buttons stand in the columns beside the board instead of their row.
    void ShowMapButton(bool active);
    void ShowDailyRewardPopup();
    void ShowIdleRewardPopup();
    void ShowBossPopup();
    // The rewarded-video coin button: pays the price of the dearer next unit after a video.
    void ShowInGameRewardVideo();
    void OnRewardVideoCompleted();
    // Starts the tutorial on the first level.
    void CheckAndShowTutorial();
    bool TutorialRunning() const { return tutorialRoutine_.IsRunning(); }

    void OnMeleeClick() { OnSpawnClick(MonsterType::Melee); }
    void OnRangedClick() { OnSpawnClick(MonsterType::Ranged); }
    // The main buy button: buy a level-0 unit, or upgrade the weakest unit when the squad is full.
    void OnSpawnClick(MonsterType type);
    // Pays for and places a unit; false when the coins do not reach the price (or, with
    // nothing charged, while the level set-up is placing units).
    bool BuyUnit(MonsterType type, int level, UserData& userData);
    // Pays for and levels up a placed unit; false when the coins do not reach the price.
    bool UpgradeUnit(MonsterIngameData unit);
    // Levels up the unit on a cell and saves the squad; false (with a toast) at the highest level.
    bool UpgradeMonster(const CellPos& cell);
    // Refreshes one buy group: price, upgrade mode and the direct high-level buy.
    void SetSpawnButtonUI(MonsterType type);
    // The main buy button and the direct buy do nothing while the level set-up is placing units.

    void Start() override;

private:
    void TweenCounter(int64_t from, int64_t to, platform::Text* text, platform::GameObject* container,
                      std::array<platform::TweenPtr, 3>& tweens, EarnCoinFx* fx);
    platform::Routine RefreshRoutine();
    platform::Routine TutorialRoutine();
    void ApplySafeArea();
    platform::RoutineHandle refreshRoutine_;
    platform::RoutineHandle tutorialRoutine_;
    // Levels up the player's unit on a cell (no save); false, with a toast, at the highest level.
    bool LevelUpOnCell(const CellPos& cell);
};
