// autoplay: plays the campaign headless through simulated pointer input and prints one line
// per battle and a summary.
// usage: autoplay [--levels N] [--seconds S] [--seed S] [--data-dir DIR] [--screenshots DIR]
//   --levels N       fights to play (default 3)
//   --seconds S      stop once S game seconds have passed
//   --data-dir DIR   play on the record saved there (default: a fresh folder, removed after)
//   --screenshots D  render offscreen and write a PNG after each prepare stage, fight and end screen
//   --width W, --height H  the pictures' size (default 540 x 960)
//   --record-replay FILE  write each decided battle as a replay (squad_merge --replay FILE plays it)
//   --grant-coins N  add N coins to the record before the game starts (economy experiments;
//                    nothing a player can do)
//   --start-level N  set the record's campaign level to N before the game starts
//   --policy NAME    play as that kind of player (autoplay/Policy.h), on a clock of its own
//   --ads MODE       rewarded videos: none (no service backends), normal, unavailable, instant
//   --csv FILE       append one row per battle (the header first when the file is new)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/media/EngineHost.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/BattleCsv.h"
#include "autoplay/Policy.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopServices.h"
#include "services/ServicesScene.h"
#include "progression/UserData.h"
#include "battle/hud/BattleHud.h"
#include "battle/replay/ReplayRecorder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    int battles = 3;
    double seconds = 0;
    unsigned long long seed = 1;
    long long grant = 0;
    int startLevel = 0;
    std::string policyName, ads = "none", csvPath;
    std::string dataDir, shots, recordReplay;
    int width = 540, height = 960;
    platform::CommandLine cl("autoplay",
                             "Plays the campaign headless through simulated pointer input and prints one line\n"
                             "per battle and a summary.");
    cl.Int("--levels", battles, 1, 100000, "N", "fights to play (default 3)");
    cl.Double("--seconds", seconds, 0, 1e7, "S", "stop once S game seconds have passed");
    cl.Unsigned("--seed", seed, "N", "the random seed (default 1)");
    cl.String("--data-dir", dataDir, "DIR", "play on the record saved there (default: a fresh folder, removed after)");
    cl.String("--screenshots", shots, "DIR", "render offscreen and write a PNG after each prepare stage, fight and end screen");
    cl.Int("--width", width, 16, 8192, "W", "picture width with --screenshots (default 540)");
    cl.Int("--height", height, 16, 8192, "H", "picture height with --screenshots (default 960)");
    cl.Int("--grant-coins", grant, 0, 1000000000000LL, "N",
           "add N coins to the record before the game starts (economy experiments; nothing a player can do)");
    cl.String("--record-replay", recordReplay, "FILE", "write each decided battle as a replay to FILE");
    cl.Int("--start-level", startLevel, 0, 100000, "N",
           "set the record's campaign level to N before the game starts (0: keep it; looking at later levels)");
    cl.String("--policy", policyName, "NAME", "play as that kind of player: " + PolicyNames());
    cl.Choice("--ads", ads, {"none", "normal", "unavailable", "instant"},
              "rewarded videos: none (no service backends, the default), normal (5 s), unavailable, instant");
    cl.String("--csv", csvPath, "FILE", "append one row per battle to FILE (the header first when it is new)");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    const PlayerPolicy* policy = policyName.empty() ? nullptr : FindPolicy(policyName);
    if (!policyName.empty() && !policy) {
        std::fprintf(stderr, "autoplay: unknown policy '%s' (known: %s)\n", policyName.c_str(), PolicyNames().c_str());
        return 2;
    }
    FILE* csv = nullptr;
    if (!csvPath.empty()) {
        const bool fresh = !fs::exists(csvPath) || fs::file_size(csvPath) == 0;
        csv = std::fopen(csvPath.c_str(), "a");
        if (!csv) {
            std::fprintf(stderr, "autoplay: cannot write %s\n", csvPath.c_str());
            return 1;
        }
        if (fresh) std::fprintf(csv, "%s\n", BattleCsvHeader().c_str());
    }
    ReplayRecorder::autoSavePath = recordReplay;
    const bool freshData = dataDir.empty();
    if (freshData) {
        // Thrown away after the run: on memory where the machine has it (no waiting on disk flushes).
        std::error_code ec;
        const fs::path root = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        dataDir = (root / ("autoplay_" + std::to_string(::getpid()))).string();
        fs::remove_all(dataDir);
    }
    fs::create_directories(dataDir);
    if (!shots.empty()) fs::create_directories(shots);
    platform::Files::SetAssetsDir(ASSETS_DIR);

    int rc = 0;
    {
        platform::HostOptions ho;
        ho.engine.headless = true;  // the stepped clock: the same seed plays the same game
        ho.engine.seed = seed;
        ho.engine.dataDir = dataDir;
        ho.display = shots.empty() ? platform::Display::None : platform::Display::Pictures;
        ho.width = width;
        ho.height = height;
        std::string error;
        auto host = platform::EngineHost::Start(ho, error);
        if (!host) {
            std::fprintf(stderr, "autoplay: no renderer: %s\n", error.c_str());
            return 1;
        }
        platform::Engine& engine = host->engine();
        platform::MediaPresenter* presenter = host->presenter();
        if (grant != 0 || startLevel > 0) {
            auto user = UserData::Load();
            if (grant != 0) user->AddCoin(grant, "Autoplay");
            if (startLevel > 0) user->level = startLevel - 1;
            user->Save();
        }
        if (ads != "none") {
            platform::DesktopServiceSettings services;
            services.ads = ads == "unavailable" ? platform::AdsMode::Unavailable
                           : ads == "instant"   ? platform::AdsMode::Instant
                                                : platform::AdsMode::Normal;
            platform::InstallDesktopServices(services);
        }
        if (policy) InstallPlayClock();  // idle and daily rewards follow the run's own clock
        if (ads != "none") {
            // The game's service managers too, as the game's own scene has them.
            engine.SetSceneBuilder([](platform::Scene& scene) {
                BuildPlayableGameScene(scene);
                AddServicePieces(scene);
            });
        } else {
            engine.SetSceneBuilder(BuildPlayableGameScene);
        }
        engine.BuildScene();

        AutoplayOptions options;
        options.battles = battles;
        options.maxGameSeconds = seconds;
        options.policy = policy;
        if (policy) options.watchVideos = policy->multiplierVideo;  // a no-video player skips every video
        if (csv)
            options.onBattle = [csv, policyName, seed](const AutoplayBattle& b) {
                std::fprintf(csv, "%s\n",
                             BattleCsvRow(policyName.empty() ? "default" : policyName, seed, b, platform::Time::timeAsDouble()).c_str());
                std::fflush(csv);
            };
        options.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        if (presenter) {
            platform::MediaPresenter* p = presenter;
            options.onStage = [p, &engine, &shots, &rc](const std::string& name) {
                engine.Frame();  // the picture of the current state
                const std::string file = shots + "/" + name + ".png";
                if (!p->SaveScreenshot(file)) {
                    std::fprintf(stderr, "autoplay: cannot write %s\n", file.c_str());
                    rc = 1;
                }
            };
        }
        AutoplayBot bot(engine, options);
        AutoplayReport report = bot.Run();
        std::printf("%s\n", AutoplayBot::Summary(report).c_str());
        if (report.setupFailed || report.stuck) rc = 1;  // a dead end is a failure
        // The ad backend unregisters its ticker when it goes: now, not among the static
        // destructors after the ticker list is gone (a heap corruption at exit).
        platform::Services::Reset();
    }
    if (csv) std::fclose(csv);
    if (freshData) fs::remove_all(dataDir);
    return rc;
}
