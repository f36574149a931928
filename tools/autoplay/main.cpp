// autoplay: plays the campaign headless through simulated pointer input and prints one line
// per battle and a summary.
// usage: autoplay [--levels N] [--seconds S] [--seed S] [--data-dir DIR] [--screenshots DIR]
//   --levels N       fights to play (default 3)
//   --seconds S      stop once S game seconds have passed
//   --data-dir DIR   play on the record saved there (default: a fresh folder, removed after)
//   --screenshots D  render offscreen and write a PNG after each prepare stage and each fight
//   --grant-coins N  add N coins to the record before the game starts (economy experiments;
//                    nothing a player can do)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/GameScene.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/media/Audio.h"
#include "platform/media/Presenter.h"
#include "autoplay/AutoplayBot.h"
#include "progression/UserData.h"
#include "battle/hud/BattleHud.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    int battles = 3;
    double seconds = 0;
    unsigned long long seed = 1;
    long long grant = 0;
    std::string dataDir, shots;
    platform::CommandLine cl("autoplay",
                             "Plays the campaign headless through simulated pointer input and prints one line\n"
                             "per battle and a summary.");
    cl.Int("--levels", battles, 1, 100000, "N", "fights to play (default 3)");
    cl.Double("--seconds", seconds, 0, 1e7, "S", "stop once S game seconds have passed");
    cl.Unsigned("--seed", seed, "N", "the random seed (default 1)");
    cl.String("--data-dir", dataDir, "DIR", "play on the record saved there (default: a fresh folder, removed after)");
    cl.String("--screenshots", shots, "DIR", "render offscreen and write a PNG after each prepare stage and each fight");
    cl.Int("--grant-coins", grant, 0, 1000000000000LL, "N",
           "add N coins to the record before the game starts (economy experiments; nothing a player can do)");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    const bool freshData = dataDir.empty();
    if (freshData) {
        dataDir = (fs::temp_directory_path() / ("autoplay_" + std::to_string(::getpid()))).string();
        fs::remove_all(dataDir);
    }
    fs::create_directories(dataDir);
    if (!shots.empty()) {
        fs::create_directories(shots);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    platform::Files::SetAssetsDir(ASSETS_DIR);

    int rc = 0;
    {
        platform::EngineOptions eo;
        eo.headless = true;  // the stepped clock: the same seed plays the same game
        eo.seed = seed;
        eo.dataDir = dataDir;
        platform::Engine engine(eo);
        std::unique_ptr<platform::MediaPresenter> presenter;
        if (!shots.empty()) {
            platform::PresenterOptions po = platform::PresenterOptions::OffscreenPictures(540, 960);
            std::string error;
            presenter = platform::MediaPresenter::Create(po, error);
            if (!presenter) {
                std::fprintf(stderr, "autoplay: no renderer: %s\n", error.c_str());
                return 1;
            }
            engine.SetPresenter(presenter.get());
        } else {
            platform::SoundManager::Init(true);
        }
        if (grant != 0) {
            auto user = UserData::Load();
            user->AddCoin(grant, "Autoplay");
            user->Save();
        }
        engine.SetSceneBuilder([](platform::Scene& scene) {
            BuildGameScene(scene);
            AddSquadPieces(scene);
        });
        engine.BuildScene();

        AutoplayOptions options;
        options.battles = battles;
        options.maxGameSeconds = seconds;
        options.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        if (presenter) {
            platform::MediaPresenter* p = presenter.get();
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
        if (report.setupFailed) rc = 1;
        engine.SetPresenter(nullptr);
    }
    if (freshData) fs::remove_all(dataDir);
    return rc;
}
