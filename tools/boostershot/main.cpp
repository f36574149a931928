// boostershot: drives the game scene offscreen with simulated taps and writes a PNG after
// each step: the booster tutorial of level 3 (the fight frozen, Thunder lifted above the
// shade, Heal and Shield locked), then at level 10 the bar (a count, a video icon), the
// Thunder bolts falling, the heal burst with a cooldown sweeping, and the shield bubbles;
// last the opponent's strike in a PvP fight.
// usage: boostershot [OUT] [WIDTH] [HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "battle/hud/BattleHud.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/UIBoosterItem.h"
#include "foundation/LocalData.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "tools/common/ShotBook.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/media/EngineHost.h"
#include "platform/media/Presenter.h"
#include "platform/media/ui/RectTransform.h"
#include "progression/UserData.h"

using namespace platform;

namespace {

ShotBook g_book;

void Frames(int n) { g_book.Frames(n); }

void Shoot(const std::string& name) {
    std::string file;
    const bool ok = g_book.Shoot(name, file);
    std::printf("%s %s  (time scale %.2f)\n", ok ? "wrote" : "FAILED", file.c_str(), Time::timeScale());
}

void TapItem(int index) {
    UIBoosterItem* item = BoosterActiveManager::I()->uIBoosterItems[static_cast<size_t>(index)].get();
    glm::vec2 p = item->GetComponent<RectTransform>()->ScreenRect().center();
    Input::InjectPointerMove(p);
    Input::InjectPointerDown(p);
    g_book.engine->Frame();
    Input::InjectPointerUp(p);
    g_book.engine->Frame();
}

// A record at a campaign level with a squad and booster counts; the scene is built afresh.
void StartAt(int levelIndex, std::vector<int32_t> boosters, bool tutorialDone, bool reload) {
    {
        auto user = UserData::Load();
        user->level = levelIndex;
        user->boosterRemaining = std::move(boosters);
        user->isTutoBooster = tutorialDone;
        using T = MonsterType;
        user->units = {{T::Melee, 3, {-1, 2}}, {T::Melee, 3, {0, 2}}, {T::Melee, 2, {1, 2}},
                       {T::Ranged, 3, {-1, 0}}, {T::Ranged, 2, {1, 0}}};
        user->Save();
    }
    if (reload) {
        g_book.engine->ReloadScene();
        g_book.engine->Frame();
    } else {
        g_book.engine->BuildScene();
    }
    GameManager* gm = GameManager::I();
    Frames(2);
    g_book.engine->RunUntil([gm] { return !gm->IsSettingUp(); }, 600);
    Frames(20);
}

}  // namespace

int main(int argc, char** argv) {
    const ShotTool tool{"boostershot",
                        "Plays the booster bar with simulated taps offscreen and writes a PNG after each step:\n"
                        "the level-3 tutorial, the bar with counts and video icons, each booster's effect, a\n"
                        "cooldown toast and the opponent's strike.", 540, 960, 11};
    int exitCode = 0;
    auto host = StartShotTool(g_book, tool, argc, argv, exitCode);
    if (!host) return exitCode;
    Engine& engine = host->engine();
    Tessera::LocalData::ResetSession();
    engine.SetSceneBuilder(BuildPlayableGameScene);
    BattleDev::openLevelAtStart = true;  // each start sets the level up, the campaign map slid out

    // Level 3, tutorial not done: the fight freezes under the shade until Thunder is pressed.
    StartAt(2, {1, 0, 0}, false, false);
    BattleDev::StartFightNow(*GameManager::I());
    Frames(30);
    Shoot("tutorial_level3");
    TapItem(0);
    Frames(12);
    Shoot("tutorial_thunder_cast");

    // Level 10: everything unlocked; Thunder 2, Heal 1, Shield 1.
    StartAt(9, {2, 1, 1}, true, true);
    BattleDev::StartFightNow(*GameManager::I());
    Frames(40);
    Shoot("bar_level10");
    TapItem(0);
    Frames(14);
    Shoot("thunder_bolts");
    Frames(60);
    TapItem(1);
    Frames(10);
    Shoot("heal_cooldowns_video");
    TapItem(2);
    Frames(30);
    Shoot("shield");
    TapItem(0);
    Frames(10);
    Shoot("thunder_on_cooldown_toast");

    // The opponent's strike: cast as the opponent would, onto the player's units.
    BoosterActiveManager::I()->boosterSkills[0]->UseSkill(false);
    Frames(16);
    Shoot("opponent_thunder");

    return g_book.ok ? 0 : 1;
}
