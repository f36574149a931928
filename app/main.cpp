// The game executable: a window by default, headless with --headless (a fixed
// clock, no window, no GL), or offscreen with --screenshot FILE (renders the
// frames, writes the picture after the last one as PNG and exits). --autoplay [N] lets the
// autoplay bot play N fights (3 by default) through simulated input instead, in any of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Audio.h"
#include "platform/media/Presenter.h"
#include "platform/media/sandbox/Sandbox.h"
#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "autoplay/AutoplayBot.h"
#include "battle/hud/BattleHud.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterBar.h"

namespace {

struct Args {
    bool headless = false;
    int frames = -1;
    double seconds = -1;
    std::string dataDir;
    bool hasSeed = false;
    unsigned long long seed = 0;
    std::string screenshot;
    bool sandbox = false;
    bool autoFight = false;
    int autoplay = 0;  // fights the bot plays; 0: no bot
    int width = 540, height = 960;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: squad_merge [--headless] [--frames N | --seconds S] [--data-dir DIR] [--seed N]\n"
                 "                   [--screenshot FILE] [--width W] [--height H] [--sandbox] [--auto-fight]\n"
                 "                   [--autoplay [N]]\n"
                 "  --auto-fight  start each fight as soon as the level is set up (developer switch)\n"
                 "  --autoplay N  the autoplay bot buys, merges and fights N battles (default 3), then exits\n");
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") a.headless = true;
        else if (arg == "--sandbox") a.sandbox = true;
        else if (arg == "--auto-fight") a.autoFight = true;
        else if (arg == "--autoplay") {
            a.autoplay = 3;
            if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') a.autoplay = std::atoi(argv[++i]);
            if (a.autoplay < 1) {
                std::fprintf(stderr, "--autoplay needs at least one fight\n");
                return false;
            }
        }
        else if (arg == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            a.frames = std::atoi(v);
        } else if (arg == "--seconds") {
            const char* v = next("--seconds");
            if (!v) return false;
            a.seconds = std::atof(v);
        } else if (arg == "--data-dir") {
            const char* v = next("--data-dir");
            if (!v) return false;
            a.dataDir = v;
        } else if (arg == "--seed") {
            const char* v = next("--seed");
            if (!v) return false;
            a.hasSeed = true;
            a.seed = std::strtoull(v, nullptr, 10);
        } else if (arg == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) return false;
            a.screenshot = v;
        } else if (arg == "--width" || arg == "--height") {
            const char* v = next(arg.c_str());
            if (!v) return false;
            int n = std::atoi(v);
            if (n < 16 || n > 8192) {
                std::fprintf(stderr, "%s must be between 16 and 8192\n", arg.c_str());
                return false;
            }
            (arg == "--width" ? a.width : a.height) = n;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            Usage();
            return false;
        }
    }
    if (a.headless && !a.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs rendering; it cannot be combined with --headless\n");
        return false;
    }
    if (a.autoplay > 0 && (a.autoFight || a.sandbox)) {
        std::fprintf(stderr, "--autoplay starts the fights itself; it cannot be combined with --auto-fight or --sandbox\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) return 2;
    const bool offscreen = !args.screenshot.empty();
    const bool windowed = !args.headless && !offscreen;
    if (args.headless && args.frames < 0 && args.seconds < 0) args.frames = 600;
    if (offscreen && args.frames < 0 && args.seconds < 0) args.frames = 30;
    // Offscreen rendering needs no display (CI included).
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    platform::EngineOptions options;
    // Screenshots step the fixed clock too, so the picture is the same on every run.
    options.headless = !windowed;
    options.dataDir = args.dataDir;
    if (args.hasSeed) options.seed = args.seed;
    platform::Engine engine(options);

    std::unique_ptr<platform::MediaPresenter> presenter;
    if (!args.headless) {
        platform::PresenterOptions po;
        po.width = args.width;
        po.height = args.height;
        po.offscreen = offscreen;
        po.audio = windowed;
        std::string error;
        presenter = platform::MediaPresenter::Create(po, error);
        if (!presenter) {
            std::fprintf(stderr, "squad_merge: %s\n", error.c_str());
            return 1;
        }
        engine.SetPresenter(presenter.get());
    } else {
        platform::SoundManager::Init(true);
    }

    ConfigureBattleDevFlags(args.autoFight);
    if (args.sandbox) {
        engine.SetSceneBuilder([](platform::Scene& scene) { platform::BuildSandboxScene(scene); });
    } else {
        engine.SetSceneBuilder([](platform::Scene& scene) {
            BuildGameScene(scene);
            AddSquadPieces(scene);
            AddBoosterPieces(scene);
        });
    }
    engine.BuildScene();

    auto wallStart = std::chrono::steady_clock::now();
    if (args.autoplay > 0) {
        AutoplayOptions bot;
        bot.battles = args.autoplay;
        bot.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        AutoplayReport report = AutoplayBot(engine, bot).Run();
        std::printf("%s\n", AutoplayBot::Summary(report).c_str());
    } else if (windowed && args.frames < 0 && args.seconds < 0) {
        while (!engine.quitRequested()) engine.Frame();
    } else if (args.frames >= 0) {
        engine.StepFrames(args.frames);
    } else if (windowed) {
        while (!engine.quitRequested() && platform::Time::unscaledTimeAsDouble() < args.seconds) engine.Frame();
    } else {
        engine.StepSeconds(args.seconds);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    int rc = 0;
    // Content the game cannot start with: say so once, and fail.
    if (GameManager* gm = platform::FindObjectOfType<GameManager>(true); gm && !gm->startupError().empty()) {
        std::fprintf(stderr, "squad_merge: cannot start: %s\n", gm->startupError().c_str());
        if (windowed)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Squad Merge cannot start", gm->startupError().c_str(), nullptr);
        rc = 1;
    }
    if (auto* boosters = platform::FindObjectOfType<BoosterActiveManager>(true); rc == 0 && boosters && !boosters->startupError().empty()) {
        std::fprintf(stderr, "squad_merge: cannot start: %s\n", boosters->startupError().c_str());
        if (windowed)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Squad Merge cannot start", boosters->startupError().c_str(), nullptr);
        rc = 1;
    }
    if (offscreen && !presenter->SaveScreenshot(args.screenshot)) {
        std::fprintf(stderr, "squad_merge: cannot write %s\n", args.screenshot.c_str());
        rc = 1;
    }
    std::printf("frames=%lld game_seconds=%.3f wall_seconds=%.3f\n",
                static_cast<long long>(platform::Time::frameCount()), platform::Time::timeAsDouble(), wall);
    engine.SetPresenter(nullptr);
    return rc;
}
