// battleshot: sets a campaign level up with a given squad, renders it offscreen, starts
// the fight and renders it again while it runs.
//
//   build/<dir>/tools/battleshot/battleshot --level 12 --out /tmp/shots
//       [--fight-seconds 2.5] [--width 1080] [--height 1920] [--squad mixed|starter|strong|top]
// Writes <out>/level<N>_setup.png and <out>/level<N>_fight.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/Monster.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/media/EngineHost.h"

namespace {

// Places a chosen squad on a campaign level, takes a picture once the set-up has finished, lets
// the fight run for a set time and takes another. This function turns the squad's name into units,
// each with a kind, a level and a grid position; any name it does not single out gets the mixed
// squad. main puts that squad into the in-memory record before the scene is built, then steps the
// engine by hand, so the order of its steps decides what the pictures show.
std::vector<MonsterIngameData> Squad(const std::string& kind) {
    using T = MonsterType;
    if (kind == "starter") return {{T::Melee, 0, {0, 2}}};
    if (kind == "strong")
        return {{T::Melee, 6, {0, 2}}, {T::Melee, 5, {-1, 2}}, {T::Melee, 5, {1, 2}}, {T::Ranged, 5, {0, 0}},
                {T::Ranged, 4, {-1, 0}}, {T::Ranged, 3, {1, 0}}, {T::Melee, 2, {2, 2}}, {T::Ranged, 2, {2, 0}}};
    // top: the highest looks, whose badges show two digits.
    if (kind == "top")
        return {{T::Melee, 11, {0, 2}}, {T::Melee, 10, {-1, 2}}, {T::Melee, 9, {1, 2}},
                {T::Ranged, 11, {0, 0}}, {T::Ranged, 10, {-1, 0}}, {T::Ranged, 9, {1, 0}}};
    // mixed: every look from level 0 to 8, both kinds.
    return {{T::Melee, 0, {-2, 2}}, {T::Melee, 1, {-1, 2}}, {T::Melee, 4, {0, 2}}, {T::Melee, 2, {1, 2}},
            {T::Melee, 8, {2, 2}},  {T::Ranged, 0, {-2, 0}}, {T::Ranged, 1, {-1, 0}}, {T::Ranged, 2, {0, 0}},
            {T::Ranged, 5, {1, 0}}, {T::Ranged, 7, {2, 0}},  {T::Melee, 3, {0, 1}}};
}

}  // namespace

// Returns 1 when the renderer, the start-up or the set-up fails, or when either picture could not
// be written. The outcome of the fight does not affect the exit code.
int main(int argc, char** argv) {
    int level = 12, width = 1080, height = 1920;
    double fightSeconds = 2.5;
    std::string out = ".", squad = "mixed";
    platform::CommandLine cl("battleshot",
                             "Sets a campaign level up with a given squad, renders it offscreen, starts the fight\n"
                             "and renders it again while it runs.");
    cl.Int("--level", level, 1, 100000, "N", "the campaign level (default 12)");
    cl.String("--out", out, "DIR", "the folder for <DIR>/level<N>_setup.png and _fight.png (default .)");
    cl.Double("--fight-seconds", fightSeconds, 0, 3600, "S", "game seconds of fight before the second picture");
    cl.Int("--width", width, 16, 8192, "W", "picture width (default 1080)");
    cl.Int("--height", height, 16, 8192, "H", "picture height (default 1920)");
    cl.Choice("--squad", squad, {"mixed", "starter", "strong", "top"}, "the player's squad (default mixed)");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    std::filesystem::create_directories(out);
    platform::Files::SetAssetsDir(ASSETS_DIR);

    platform::HostOptions ho;
    ho.engine.headless = true;  // stepped clock: the same pictures every run
    // A fixed seed, so that runs with the same options can be compared picture by picture.
    ho.engine.seed = 7;
    ho.engine.dataDir = (std::filesystem::temp_directory_path() / "battleshot_data").string();
    std::filesystem::create_directories(ho.engine.dataDir);
    ho.display = platform::Display::Pictures;
    ho.width = width;
    ho.height = height;
    std::string error;
    auto host = platform::EngineHost::Start(ho, error);
    if (!host) {
        std::fprintf(stderr, "battleshot: %s\n", error.c_str());
        return 1;
    }
    platform::Engine& engine = host->engine();
    platform::MediaPresenter* presenter = host->presenter();

    // The squad and level come from the in-memory record, not the player's files.
    GameManager::loadRecord = nullptr;
    // Both hooks are cleared before the scene is built, as GameManager must not load or save
    // through them here.
    GameManager::saveRecord = nullptr;
    // The record counts levels from 0 and the option from 1: --level 12 is stored as 11.
    GameManager::MemoryRecord().level = level - 1;
    GameManager::MemoryRecord().units = Squad(squad);
    // Set before BuildScene so that the level is opened at the start.
    BattleDev::openLevelAtStart = true;
    engine.SetSceneBuilder([](platform::Scene& scene) { BuildGameScene(scene); });
    engine.BuildScene();
    GameManager* gm = GameManager::I();
    // Checked before any frame is stepped, since the wait below calls into the manager. The
    // message carries the manager's own error text if there is a manager.
    if (!gm || !gm->startupError().empty()) {
        std::fprintf(stderr, "battleshot: start-up failed%s\n", gm ? (": " + gm->startupError()).c_str() : "");
        return 1;
    }
    engine.StepFrames(2);
    // The limit keeps a set-up that never ends from hanging the tool.
    if (!engine.RunUntil([gm] { return !gm->IsSettingUp(); }, 600)) {
        std::fprintf(stderr, "battleshot: the set-up did not finish\n");
        return 1;
    }
    engine.StepFrames(10);  // poses settle
    const std::string base = out + "/level" + std::to_string(level);
    bool ok = presenter->SaveScreenshot(base + "_setup.png");
    // The first picture has to be taken before this call, while the units still stand in their
    // starting places.
    BattleDev::StartFightNow(*gm);
    engine.StepSeconds(fightSeconds);
    // The save stands left of && so that the second picture is attempted even if the first one
    // failed; ok stays false in that case.
    ok = presenter->SaveScreenshot(base + "_fight.png") && ok;
    int alive[2] = {0, 0};
    // Counts into slot 0 for the player and slot 1 for the enemy. Units without health left are
    // skipped, so the list's size alone is not used as the count.
    for (Monster* m : Monster::All)
        if (m->Hp > 0) ++alive[m->IsEnemy ? 1 : 0];
    std::printf("level %d: %d player and %d enemy units alive after %.1f s of fight; pictures %s_{setup,fight}.png\n",
                level, alive[0], alive[1], fightSeconds, base.c_str());
    return ok ? 0 : 1;
}
