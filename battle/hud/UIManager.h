#pragma once
// The battle screen's overlay (scene singleton): the coin counter, the bottom bar's buy
// groups (one per unit kind), and the toast line. Buying and upgrading units lives here
// because the buttons start it; the board side is GameManager::SpawnMonster.
//
// The layout is built in code by BuildBattleHud (BattleHud.h), which wires the references.
#include <array>
#include <cstdint>
#include <string>

#include "battle/GameTypes.h"
#include "battle/MonsterIngameData.h"
#include "foundation/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace platform {
class Image;
class Text;
class Button;
class Transform;
}  // namespace platform
class BuyUnitButton;
class UserData;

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
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::GameObject> coinContainer;  // the counter's frame (pulsed by coin tweens)
    platform::Ref<platform::GameObject> topUI;
    platform::Ref<platform::GameObject> bot;
    platform::Ref<platform::GameObject> campaignBotUI;
    std::array<SpawnGroupUI, 2> spawnGroupUIs;
    platform::Ref<platform::Text> toastText;
    platform::Ref<platform::GameObject> boosterActive;  // the booster bar (its pieces live in boosters/)

    // State.
    platform::TweenPtr toastTextTween;  // the running toast sequence

    // Coin counter from the cached record, then both buy groups.
    void SetCoinAndButton();
    // Shows or hides the booster bar; showing it clears the booster cooldowns (the bar's own
    // component does that when it becomes active).
    void SetBoosterUI(bool active);
    // Shows a short message that fades in and drifts up; a new toast replaces the old one.
    void ShowToastText(const std::string& text);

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
    // Levels up the player's unit on a cell (no save); false, with a toast, at the highest level.
    bool LevelUpOnCell(const CellPos& cell);
};
