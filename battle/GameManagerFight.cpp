// The fight start and the battle end: deciding the battle once, paying it at once, and the
// feedback and end screen that follow in game time.
#include <vector>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "battle/Monster.h"
#include "battle/hud/HudSounds.h"
#include "battle/hud/UIManager.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/LocalData.h"
#include "platform/core/Log.h"
#include "platform/media/Audio.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "ui/BossPopup.h"
#include "progression/SettingData.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "services/ServicesManager.h"

using namespace platform;
using Tessera::ExtensionMethods::Delay;

void GameManager::StartFight() {
    Stage = GameStage::Fight;
    // The opponent's booster casting (versus mode) and the booster buttons' reset.
    if (BattleDev::onFightStarted) BattleDev::onFightStarted(*this);
    if (cellMark) cellMark->gameObject()->SetActive(false);
    // A copy: a unit's first fight step may already change the list.
    std::vector<Monster*> units = Monster::All;
    for (Monster* m : units) m->StartFight();
}

namespace {

void PlayWinFx(GameObject* fx) {
    if (!fx) return;
    fx->SetActive(true);
    for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true)) ps->Play(false);
}

}  // namespace

void GameManager::SavePvpResult(bool isWin) {
    std::shared_ptr<LeaderboardDatas> board = LeaderboardDatas::Load();
    if (isWin) {
        if (board->firstThreeWinCount >= 1) --board->firstThreeWinCount;
        ++board->winStreak;
    } else {
        board->winStreak = 0;
    }
    // The trophies move with the gems, in the same moment: leaving the game before the end
    // screen opens must not dodge a loss. UpdateMyTrophy saves the record and re-ranks the board.
    board->UpdateMyTrophy(isWin ? LeaderboardDatas::WIN_TROPHY : -LeaderboardDatas::LOSE_TROPHY);
}

void GameManager::CheckEndgame() {
    if (Stage == GameStage::End) return;  // a battle is decided once
    bool playerAlive = false, enemyAlive = false;
    for (Monster* m : Monster::All) {
        if (m->Hp <= 0) continue;
        (m->IsEnemy ? enemyAlive : playerAlive) = true;
    }
    if (playerAlive && enemyAlive) return;
    Stage = GameStage::End;
    // No unit alive on either side counts as a loss.
    const bool isWin = playerAlive && !enemyAlive;
    lastBattleWon = isWin;
    std::shared_ptr<UserData> data = UserData::Load();

    if (isWin) {
        Ref<GameObject> fx = winFx;
        Delay(this, WIN_FEEDBACK_DELAY, [fx] {
            PlayWinFx(fx.get());
            if (SettingData::VibrationEnable()) Handheld::Vibrate();
            HudSounds::Play(HudSounds::WIN);
        });
    } else {
        Delay(this, LOSE_FEEDBACK_DELAY, [] {
            if (SettingData::VibrationEnable()) Handheld::Vibrate();
            HudSounds::Play(HudSounds::LOSE);
        });
    }

    const bool pvp = GameMode == ::GameMode::Pvp;
    data->AddCoin(data->GetReward(isWin), isWin ? "WinBattle" : "LoseBattle");
    if (isWin) {
        if (IsBossLevel) data->AddCoin(BossPopup::GetBossReward(), "WinBoss");
        data->AddGem(pvp ? PVP_WIN_REWARD : 1, pvp ? "WinPvp" : "WinBattle");
    } else if (pvp) {
        data->AddGem(PVP_LOSE_REWARD, "LosePvp");
    }
    data->Save();
    if (pvp) SavePvpResult(isWin);
    lastSaveFailed = Tessera::LocalData::SaveFailing();
    if (isWin)
        if (UIManager* ui = UIManager::I()) ui->UpdateGemText();
    // The rewards stay in memory and go out with the next save; the store's notice tells the
    // player at once, and the end screen says it again beside the rewards.
    if (lastSaveFailed) Log::Error("The battle's rewards could not be saved");
    ReplayRecorder::EndBattle();

    Delay(this, END_SCREEN_DELAY, [isWin] {
        if (showPopupEndGame) showPopupEndGame(isWin);
        else Log::Info("No end-of-battle screen in this scene (" + std::string(isWin ? "win" : "loss") + ")");
    });
    if (Level() >= REPORT_FROM_LEVEL)
        ServicesManager::LogEvent(isWin ? "win" : "lose", {{"level", Level()}, {"adsCount", data->adsCount}});
}
