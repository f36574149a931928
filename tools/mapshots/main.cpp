// mapshots: the campaign map offscreen, a PNG after each step: a new player's first frame, the
// map at level numbers 1, 5, 6, 11 and 30, the animated change of level group after level 5 is won, the toast of the
// locked versus button (tapped), and the slide into the battle after the campaign button
// (tapped) with the HUD's map button showing.
// usage: SDL_VIDEODRIVER=offscreen mapshots [OUT] [WIDTH] [HEIGHT]
#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "foundation/LocalData.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/media/Presenter.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "progression/CampaignMapManager.h"
#include "progression/UserData.h"
#include "tools/common/ShotBook.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

ShotBook g_book;

void Shoot(const std::string& name) { g_book.ShootAndPrint(name); }

void Tap(Component* target) { g_book.Tap(target, "mapshots"); }

// The player record and the battle at a campaign level index, as after playing up to it.
void SetLevel(int index) {
    auto user = UserData::Load();
    user->level = index;
    user->isTutoPvp = false;
    user->Save();
    GameManager::I()->levelIndex = index;
}

}  // namespace

int main(int argc, char** argv) {
    const ShotTool tool{"mapshots",
                        "The campaign map offscreen at several levels, its change of level group, the locked versus\n"
                        "button and the slide into a battle, as PNGs.", 540, 960, 5};
    int exitCode = 0;
    auto host = StartShotTool(g_book, tool, argc, argv, exitCode);
    if (!host) return exitCode;
    Engine& engine = host->engine();
    Tessera::LocalData::ResetSession();
    engine.SetSceneBuilder([](Scene& scene) { BuildPlayableGameScene(scene); });
    engine.BuildScene();
    g_book.Frames(1);
    CampaignMapManager* map = CampaignMapManager::I();
    if (!map) {
        std::fprintf(stderr, "mapshots: the scene has no campaign map\n");
        return 1;
    }
    Shoot("map_first_frame");  // a new player's counters already show the starter coins
    g_book.Frames(29);
    Shoot("map_level1");

    for (int index : {4, 5, 10, 29}) {
        SetLevel(index);
        map->ShowCampignMap();
        g_book.Frames(70);
        Shoot("map_level" + std::to_string(index + 1));
    }

    // Level 5 won: the map slides in and moves on to the second group.
    SetLevel(4);
    map->ShowCampignMap();
    g_book.Frames(40);
    SetLevel(5);
    map->OnLevelChange();
    g_book.Frames(15);
    Shoot("group_change_sliding");
    g_book.Frames(35);
    Shoot("group_change_badge");
    g_book.Frames(40);
    Shoot("group_change_arrow");
    g_book.Frames(60);
    Shoot("group_change_done");

    // The versus button below level 11: a toast, no match.
    SetLevel(8);
    map->ShowCampignMap();
    g_book.Frames(40);
    Tap(map->pvpBtn.get());
    g_book.Frames(20);
    Shoot("pvp_locked_toast");

    // The campaign button: the map slides out, the level is set up, the map button shows.
    g_book.Frames(90);
    Tap(map->campaignBtn.get());
    g_book.Frames(12);
    Shoot("play_sliding_out");
    g_book.Frames(90);
    Shoot("battle_with_map_button");

    engine.SetPresenter(nullptr);
    return g_book.ok ? 0 : 1;
}
