/*
 * Runs the battle HUD: sets it up at start, shows coins, prices and toasts, and turns taps on the
 * spawn buttons into purchases or upgrades. OnSpawnClick reloads the player record, then buys a
 * level 0 unit while the squad has room or upgrades one of the weakest units when it is full.
 * SetSpawnButtonUI repeats that choice to show the matching price, so the two must change
 * together. SetCoinAndButton has to run after each change of coins or squad; purchases are refused
 * while GameManager is still setting up the level.
 */
#include "battle/hud/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/core/Input.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UITweens.h"
#include "progression/SettingData.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/HudSounds.h"
#include "battle/hud/UnitPortraits.h"
#include "battle/replay/ReplayRecorder.h"

using namespace platform;

namespace {

using HudSounds::PlayClick;

size_t PlayerCellCount() { return Cell::AllMyPos().size(); }

// Whether the level set-up is still placing units: purchases wait for the whole squad.
bool BoardBusy() {
    GameManager* gm = GameManager::I();
    return gm && gm->IsSettingUp();
}

// The smallest level among the units (both kinds); the list is not empty.
int32_t MinLevel(const std::vector<MonsterIngameData>& units) {
    // An empty list would return the int32_t maximum, so callers test for empty first.
    int32_t m = std::numeric_limits<int32_t>::max();
    for (const MonsterIngameData& u : units) m = std::min(m, u.level);
    return m;
}

const std::vector<SpritePtr>* Portraits(MonsterType type) {
    GameManager* gm = GameManager::I();
    if (!gm || !gm->monsterResource) return nullptr;
    return type == MonsterType::Melee ? &gm->monsterResource->meleeAvatars : &gm->monsterResource->rangedAvatars;
}

}  // namespace

void UIManager::ApplySafeArea() {
    const float h = static_cast<float>(Screen::height());
    const SafeArea safe = Screen::safeArea();
    if (h <= 0.f || safe.height <= 0.f) return;
    // The left side is what remains above the safe area when y counts from the bottom: a 2400 high
    // screen with y 60 and height 2240 leaves 100. A strip no larger than the minimum fraction
    // needs no shift.
    if (h - safe.height - safe.y <= SAFE_AREA_MIN_STRIP * h) return;
    Log::Info("Move UI to safeArea");
    if (GameObject* top = topUI.get())
        if (auto* rt = top->GetComponent<RectTransform>()) {
            glm::vec2 offset = rt->offsetMax();
            rt->SetOffsetMax({offset.x, SAFE_AREA_TOP_OFFSET});
        }
}

void UIManager::Start() {
    ApplySafeArea();
    if (Camera* cam = Camera::main()) {
        camStartPos = cam->transform().position();
        glm::vec3 e = cam->transform().eulerAngles();
        // Brings each angle into 0 to 360, 360 excluded: fmod keeps the sign, so -30 becomes 330
        // after adding 360, and the outer fmod turns the 390 from an input of 30 back into 30.
        for (int i = 0; i < 3; ++i) e[i] = std::fmod(std::fmod(e[i], 360.f) + 360.f, 360.f);
        camStartRot = e;
    }
    const int L = UserData::Cache()->level;
    if (GameObject* g = gameFeatures.get()) g->SetActive(L > 0);
    if (GameObject* g = pvpHealthBar.get()) g->SetActive(false);
    ShowDailyRewardIcon(L > 2);
    ShowIdleRewardIcon(L > 3);
    ShowSummonIcon(L > 0);
    ShowRankIcon(L > 9);
    refreshRoutine_ = StartRoutine(RefreshRoutine());
    for (size_t k = 0; k < spawnGroupUIs.size(); ++k)
        if (BuyUnitButton* b = spawnGroupUIs[k].buyBtn.get()) b->type = static_cast<MonsterType>(k);
    if (GameManager* gm = GameManager::I()) {
        if (gm->monsterResource) BuildUnitPortraits(*gm->monsterResource);
        // Every set-up ends with fresh counters and buttons (the starter squad brings coins).
        std::function<void()> previous = gm->onLevelReady;
        // The earlier callback is kept and run first, and UIManager is looked up at call time, so
        // GameManager holds no pointer to this HUD.
        gm->onLevelReady = [previous] {
            if (previous) previous();
            if (UIManager* ui = UIManager::I()) ui->SetCoinAndButton();
        };
    }
    for (MonsterType type : {MonsterType::Melee, MonsterType::Ranged}) {
        const std::vector<SpritePtr>* portraits = Portraits(type);
        Image* avatar = spawnGroupUIs[static_cast<size_t>(type)].buyAvatar.get();
        if (avatar && portraits && !portraits->empty()) avatar->sprite = portraits->front();
    }
    SetCoinAndButton();
    UpdateGemText();
}

void UIManager::SetCoinAndButton() {
    if (Text* t = coinText.get()) t->text = Tessera::Utils::NumberToKMB(UserData::Cache()->Coin());
    SetSpawnButtonUI(MonsterType::Melee);
    SetSpawnButtonUI(MonsterType::Ranged);
}

void UIManager::SetBoosterUI(bool active) {
    if (GameObject* bar = boosterActive.get()) bar->SetActive(active);
}

void UIManager::ShowToastText(const std::string& text) {
    Log::Info("ShowToastText " + text);
    // The old sequence is stopped before the toast is reused; otherwise it would go on changing
    // the text's alpha and position and hide the new message when it ends.
    if (toastTextTween && toastTextTween->IsActive()) toastTextTween->Kill();
    toastTextTween.reset();
    Text* toast = toastText.get();
    if (!toast) return;
    toast->gameObject()->SetActive(true);
    toast->transform().SetAsLastSibling();
    toast->text = text;
    toast->color = Color(1.f, 1.f, 1.f, 0.f);
    RectTransform* rt = toast->rectTransform();
    if (rt) rt->anchoredPosition = {0.f, TOAST_START_Y};
    SequencePtr seq = Tweens::NewSequence();
    seq->Append(UITweens::Fade(toast, 1.f, TOAST_TEXT_ANIM));
    if (rt) seq->Insert(0.f, UITweens::AnchorPosY(rt, TOAST_END_Y, TOAST_MOVE_TIME)->SetEase(Ease::OutQuad));
    Ref<Text> target(toast);
    seq->OnComplete([target] {
        if (Text* t = target.get()) t->gameObject()->SetActive(false);
    });
    toastTextTween = seq;
}

void UIManager::OnSpawnClick(MonsterType type) {
    ReplayRecorder::Note("buy", static_cast<int>(type));
    PlayClick();
    if (BoardBusy()) return;
    std::shared_ptr<UserData> userData = UserData::Load();
    if (userData->units.size() < PlayerCellCount()) {
        // False here means too few coins, since the busy case has already returned; a board
        // without a free cell gives true because BuyUnit shows its own toast.
        if (BuyUnit(type, 0, *userData)) return;
        ShowToastText(NOT_ENOUGH_GOLD);
        return;
    }
    // A full squad: the unit to upgrade is chosen among the units on the board, with their
    // cells there (units held back for want of a cell are owned but stand nowhere).
    const std::vector<MonsterIngameData> board = Monster::PlayerUnitsOnBoard();
    if (board.empty()) {
        ShowToastText(NOT_ENOUGH_SPACE);
        return;
    }
    // The minimum covers both kinds, so only a unit at the board's lowest level can be upgraded.
    // With melee units at 1 and 2 and a ranged unit at 0, a melee tap finds none, while a ranged
    // tap picks the level 0 unit.
    const int32_t minLevel = MinLevel(board);
    const MonsterIngameData* unit = nullptr;
    for (const MonsterIngameData& u : board)
        if (u.type == type && u.level == minLevel) {
            unit = &u;
            break;
        }
    if (!unit) {
        // The weakest units are all of the other kind.
        ShowToastText(NOT_ENOUGH_SPACE);
        return;
    }
    if (UpgradeUnit(*unit)) return;
    ShowToastText(NOT_ENOUGH_GOLD);
}

bool UIManager::BuyUnit(MonsterType type, int level, UserData& userData) {
    if (BoardBusy()) return false;  // nothing is bought until the set-up is over
    const int64_t price = userData.CalCost(type, level);
    if (userData.Coin() < price) return false;
    userData.AddCoin(-price, std::string("Buy") + MonsterTypeName(type));
    GameManager* gm = GameManager::I();
    if (!gm || !gm->SpawnMonster(type, userData, level)) {
        // The record had room but the board has no free cell: undo the unsaved charge
        // (reload the last saved state) instead of leaving it in memory.
        UserData::Load();
        ShowToastText(NOT_ENOUGH_SPACE);
        SetCoinAndButton();
        return true;
    }
    SetCoinAndButton();
    return true;
}

// One action on the record: the click reloaded it; the level-up, the charge and the new
// squad are then saved together, once (a kill cannot come between the squad and the coins).
bool UIManager::UpgradeUnit(MonsterIngameData unit) {
    std::shared_ptr<UserData> userData = UserData::Cache();
    // Priced at the level before the upgrade, the same cost SetSpawnButtonUI puts on the button.
    const int64_t price = userData->CalCost(unit.type, unit.level);
    if (userData->Coin() < price) return false;
    if (!LevelUpOnCell(unit.xzPos)) return true;  // nothing charged; the toast has been shown
    userData->AddCoin(-price, std::string("Upgrade") + MonsterTypeName(unit.type));
    userData->units = GameManager::OwnedSquad();
    userData->Save();
    SetCoinAndButton();
    return true;
}

// Levels up without charging, and saves only on success.
bool UIManager::UpgradeMonster(const CellPos& cell) {
    const bool ok = LevelUpOnCell(cell);
    if (ok) Monster::SaveAllMonsterData();
    return ok;
}

// False covers two cases: no player unit on the cell, which is only logged, and a refused
// level-up, which shows the toast.
bool UIManager::LevelUpOnCell(const CellPos& cell) {
    Monster* m = Monster::GetMonster(cell);
    if (!m || m->IsEnemy) {
        Log::Error("No player unit on cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") to upgrade");
        return false;
    }
    const bool ok = m->LevelUp();
    if (!ok) ShowToastText(MAX_LEVEL_REACHED);
    return ok;
}

void UIManager::SetSpawnButtonUI(MonsterType type) {
    const size_t k = static_cast<size_t>(type);
    if (k >= spawnGroupUIs.size()) return;
    SpawnGroupUI& group = spawnGroupUIs[k];
    std::shared_ptr<UserData> user = UserData::Cache();
    const std::vector<MonsterIngameData> board = Monster::PlayerUnitsOnBoard();
    // Counts owned units, including those without a cell, as OnSpawnClick does; if the board is
    // empty the plain buy price stays.
    const bool full = user->units.size() >= PlayerCellCount();

    int64_t cost = user->CalCost(type);
    bool isUpgrade = false;
    if (full && !board.empty()) {  // the unit OnSpawnClick would upgrade
        const int32_t minLevel = MinLevel(board);
        for (const MonsterIngameData& u : board)
            if (u.type == type && u.level == minLevel) {
                cost = user->CalCost(type, minLevel);
                isUpgrade = true;
                break;
            }
    }
    if (BuyUnitButton* b = group.buyBtn.get()) b->SetUI(cost, isUpgrade);

    // Direct buy of the highest affordable level, from AUTO_BUY_MIN_LEVEL up to the last portrait.
    const std::vector<SpritePtr>* portraits = Portraits(type);
    const int n = portraits ? static_cast<int>(portraits->size()) : 0;
    // L stops at the first level that is too dear or has no portrait, and the decrement steps back
    // to the last good one. If level 6 is the first too dear, L becomes 5 and the label shows 6.
    // If the starting level already fails, L ends below the minimum and the button is hidden.
    int L = AUTO_BUY_MIN_LEVEL;
    while (L < n && user->Coin() >= user->CalCost(type, L)) ++L;
    --L;
    Button* maxButton = group.buyMaxButton.get();
    if (!maxButton) return;
    if (L >= AUTO_BUY_MIN_LEVEL && !full) {
        maxButton->gameObject()->SetActive(true);
        if (Text* t = group.buyMaxCost.get()) t->text = Tessera::Utils::NumberToKMB(user->CalCost(type, L));
        // L is below the portrait count here, so portraits is not null and the index is in range.
        if (Image* avatar = group.buyMaxAvatar.get()) avatar->sprite = (*portraits)[static_cast<size_t>(L)];
        if (Text* t = group.buyMaxLevel.get()) t->text = std::to_string(L + 1);
        // Each refresh binds a new L, so the old listener is removed; otherwise one tap would run
        // several purchases at different levels.
        maxButton->onClick.RemoveAllListeners();
        maxButton->onClick.AddListener([this, type, L] {
            ReplayRecorder::Note("buyLevel", static_cast<int>(type), L);
            PlayClick();
            // The record is reloaded at tap time, and BuyUnit checks the price against it again; a
            // shortfall shows no toast here.
            if (!BoardBusy()) BuyUnit(type, L, *UserData::Load());
        });
    } else {
        maxButton->gameObject()->SetActive(false);
    }
}
