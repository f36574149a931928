// The bot's side of versus matches: it waits for the match-making screen to close itself,
// presses the versus bar's FIGHT, and leaves the end screen through "Back To Home" (the
// ordinary end-screen handling). It reads the match health bar's names and the leaderboard
// record only to report them.
#include <cstdio>

#include "autoplay/AutoplayBot.h"
#include "battle/GameManager.h"
#include "battle/hud/PvpBattleHealthBar.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/PvpPreparePopup.h"

using namespace platform;

namespace {

constexpr int PREPARE_FRAMES = 60 * 8;  // the screen closes itself about 3.8 s after it opens

bool PreparingMatch() {
    PvpPreparePopup* p = PvpPreparePopup::I();
    return p && p->popup && p->popup->activeSelf();
}

}  // namespace

Component* AutoplayBot::FightButton() const {
    UIManager* ui = UIManager::I();
    if (!ui) return nullptr;
    if (GameManager::GameMode == GameMode::Pvp) return ui->pvpStartFightBtn.get();
    return ui->startFightBtn.get();
}

bool AutoplayBot::WaitForPvpPrepare() {
    if (!PreparingMatch()) return true;
    return engine_.RunUntil([] { return !PreparingMatch(); }, PREPARE_FRAMES);
}

void AutoplayBot::NotePvpMatch(AutoplayBattle& b) {
    b.pvp = GameManager::GameMode == GameMode::Pvp;
    if (!b.pvp) return;
    PvpBattleHealthBar* bar = PvpBattleHealthBar::I();
    if (bar && bar->enemyNameTxt) b.opponent = bar->enemyNameTxt->text;
}

void AutoplayBot::NotePvpResult(AutoplayBattle& b) {
    if (!b.pvp) return;
    std::shared_ptr<LeaderInfo> me = LeaderboardDatas::Cache()->PlayerInfo();
    b.trophies = me->trophy;
    b.rank = me->rank;
}

std::string AutoplayBot::PvpText(const AutoplayBattle& b) {
    if (!b.pvp) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf, "PvP vs %s, trophies %d, rank %d, at ", b.opponent.c_str(), b.trophies, b.rank);
    return buf;
}
