// pvpshots: plays one versus match offscreen on a squad strong enough to win it and writes a
// PNG at each moment worth looking at: the match-making screen during the fake search and at
// the reveal of the opponent, the match set up with the health bar, the fight with the bar
// moving, and the end screen of the win with the trophy change and the rank.
//
//   SDL_VIDEODRIVER=offscreen pvpshots [OUTPUT] [WIDTH] [HEIGHT]
#include <cstdio>
#include <string>

#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/media/Presenter.h"
#include "progression/UserData.h"
#include "tools/common/ShotBook.h"
#include "ui/EndGamePopup.h"
#include "ui/PvpMatchStart.h"
#include "ui/PvpPreparePopup.h"

using namespace platform;

namespace {

constexpr int FPS = 60;

// A squad of level-4 units (shown as 5): three melee in front, three ranged behind.
void StoreStrongSquad() {
    auto user = UserData::Load();
    user->level = 10;  // the versus mode is open from here
    user->units.clear();
    for (int x : {-1, 0, 1}) {
        user->units.push_back(MonsterIngameData(MonsterType::Melee, 4, MyVector2Int(x, 2)));
        user->units.push_back(MonsterIngameData(MonsterType::Ranged, 4, MyVector2Int(x, 0)));
    }
    user->Save();
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "pvpshots";
    int width = 540, height = 960;
    CommandLine cl("pvpshots",
                   "Plays one PvP match offscreen and writes a PNG of the match-making screen (search and\n"
                   "reveal), the match with its health bar, the fight, and the end screen of the win into\n"
                   "OUTPUT (default: pvpshots).");
    cl.Positional("OUTPUT", out, "the folder for the pictures");
    cl.PositionalInt("WIDTH", width, 16, 8192, "picture width (default 540)");
    cl.PositionalInt("HEIGHT", height, 16, 8192, "picture height (default 960)");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    auto host = StartShotHost("pvpshots", out, width, height, 11);
    if (!host) return 1;
    Engine& engine = host->engine();
    Device::SetLocaleOverride("de_DE.UTF-8");
    StoreStrongSquad();
    engine.SetSceneBuilder(BuildPlayableGameScene);
    engine.BuildScene();
    engine.Frame();  // the managers start

    ShotBook book{&engine, host->presenter(), out};
    auto shoot = [&](const std::string& name) {
        book.ShootAndPrint(name + "_" + std::to_string(width) + "x" + std::to_string(height));
    };
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "pvpshots: %s\n", why);
        book.ok = false;
    };

    StartPvpMatch();
    book.Frames(FPS * 13 / 10);  // the halves are in, the search runs
    shoot("prepare_search");
    book.Frames(FPS * 13 / 10);  // 2.6 s: the opponent is named and the emblem has landed
    shoot("prepare_reveal");
    PvpPreparePopup* prepare = PvpPreparePopup::I();
    if (!engine.RunUntil([prepare] { return prepare && !prepare->popup->activeSelf(); }, FPS * 5))
        fail("the match-making screen did not close");
    book.Frames(10);
    shoot("match_ready");

    GameManager* gm = GameManager::I();
    UIManager* ui = UIManager::I();
    if (!gm || !ui) return 1;
    ui->StartFight();  // what the versus bar's FIGHT does
    book.Frames(FPS * 3);
    shoot("fight_health_bar");
    if (!engine.RunUntil([gm] { return gm->Stage == GameStage::End; }, FPS * 120)) fail("the fight was not decided");
    if (!gm->lastBattleWon) fail("the strong squad lost the match");
    if (!engine.RunUntil([] { return EndGamePopup::I() && EndGamePopup::I()->ShowFinished(); }, FPS * 10))
        fail("the end screen did not show its way out");
    shoot(gm->lastBattleWon ? "end_win" : "end_loss");

    engine.SetPresenter(nullptr);
    return book.ok ? 0 : 1;
}
