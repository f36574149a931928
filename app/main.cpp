// The game executable: a window by default, headless with --headless (a fixed
// clock, no window, no GL), or offscreen with --screenshot FILE (renders the
// frames, writes the picture after the last one as PNG and exits). --autoplay [N] lets the
// autoplay bot play N fights (3 by default) through simulated input instead, in any of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>
#include <arpa/inet.h>

#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/EngineHost.h"
#include "platform/media/MemoryReport.h"
#include "platform/media/PaintedArtCache.h"
#include "platform/media/sandbox/Sandbox.h"
#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/replay/ReplayPlayer.h"
#include "battle/replay/ReplayRecorder.h"
#include "autoplay/AutoplayBot.h"
#include "battle/hud/BattleHud.h"
#include "boosters/BoosterActiveManager.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopServices.h"
#include "services/ServicesScene.h"
#include "ui/GDPRPopup.h"
#include "ui/PvpMatchStart.h"
#include "ui/UIMainMenuManager.h"
#include "foundation/Utils.h"
#include "ui/CheatPopup.h"
#include "ui/DataHostLabel.h"
#include "ui/NetworkDevPanel.h"

namespace {

// Holds what the command line asked for, before main turns it into host, service and scene
// settings. Empty strings and negative numbers stand for "not given", so main can tell an omitted
// option from one that was set to zero and choose a default for the mode.
struct Args {
    bool headless = false;
    // The accepted range of --frames and --seconds starts at 0, so -1 cannot clash with a
    // requested value. An explicit --frames 0 is therefore a real limit and not a missing one.
    int frames = -1;
    double seconds = -1;
    std::string dataDir;
    // Tells --seed 0 from no --seed at all; main hands the seed to the engine only when this is
    // set.
    bool hasSeed = false;
    unsigned long long seed = 0;
    std::string screenshot;
    bool sandbox = false;
    bool autoFight = false;
    bool pvp = false;  // start-up opens a versus match
    int autoplay = 0;  // fights the bot plays; 0: no bot
    int width = 540, height = 960;
    platform::DesktopServiceSettings services;
    // Kept as text next to services.ads because both forms are used: Parse turns it into the enum
    // for the services, and main gives the word itself to ReplayRecorder.
    std::string ads = "normal";
    bool consentPopup = false;
    bool cheats = false;
    std::string replay, recordReplay;
    bool dataServer = false;
    std::string dataServerBind;
    std::string timeHost, locationHost;
};

// Parses the line into `a`; nullopt to go on, otherwise the exit status (0 after --help).
std::optional<int> Parse(int argc, char** argv, Args& a) {
    // The calls below only tie options to fields of `a`. The fields get their values in cl.Parse
    // further down, so checks that compare options with each other have to come after it.
    platform::CommandLine cl("squad_merge", "The game: a window by default, headless or offscreen on request.");
    cl.Flag("--headless", a.headless, "no window, no GL: a stepped clock (1/60 s a frame), a one-line summary");
    cl.Int("--frames", a.frames, 0, 100000000, "N", "run N frames, then exit (headless default: 600)");
    cl.Double("--seconds", a.seconds, 0, 1e7, "S", "run S seconds, then exit");
    cl.String("--data-dir", a.dataDir, "DIR", "the private data folder (records, preferences)");
    cl.Unsigned("--seed", a.seed, "N", "reproducible randomness", &a.hasSeed);
    cl.String("--screenshot", a.screenshot, "FILE", "render offscreen, write the last frame as PNG, exit");
    cl.Int("--width", a.width, 16, 8192, "W", "window or picture width (default 540)");
    cl.Int("--height", a.height, 16, 8192, "H", "window or picture height (default 960)");
    cl.Flag("--sandbox", a.sandbox, "the engine layer's example scene instead of the game");
    cl.Flag("--auto-fight", a.autoFight, "start each fight as soon as the level is set up (developer switch)");
    cl.Flag("--pvp", a.pvp, "start-up opens a PvP match (as the map's PvP button does) instead of the campaign level");
    // Three cases share one field: without the option it stays 0 and no bot runs, a bare
    // --autoplay gives 3, and --autoplay 7 gives 7. The lower bound of 1 keeps 0 free to mean "no
    // bot".
    cl.OptionalInt("--autoplay", a.autoplay, 3, 1, 100000, "N",
                   "the autoplay bot buys, merges and fights N battles (default 3), then exits");
    cl.String("--remote-config", a.services.remoteConfig, "URL|FILE",
              "remote configuration (a JSON object) from http(s) or a file");
    cl.String("--collector", a.services.collectorUrl, "URL", "also post analytics events in batches to this http(s) URL");
    cl.Choice("--ads", a.ads, {"normal", "unavailable", "instant"},
              "rewarded videos: a 5 s overlay, never ready, or paid at once (tests, the bot)");
    cl.Choice("--consent-error", a.services.consentError, {"update", "load", "show"},
              "that step of the consent flow fails (to try the failure paths)");
    cl.Flag("--consent-popup", a.consentPopup, "the scene also holds the game's own yes/no consent popup");
    cl.String("--replay", a.replay, "FILE",
              "play a recorded battle headless, print the hash of its end (exit 0: the recording's end)");
    cl.String("--record-replay", a.recordReplay, "FILE", "write each decided battle as a replay to FILE");
    cl.Flag("--cheats", a.cheats, "developer build: keep the cheat panel (Escape opens it in the developer overlay)");
    cl.String("--opened-by-reminder", a.services.openedByReminder, "ID",
              "the game was opened from that reminder (as a launcher passes it)");
    cl.Flag("--data-server", a.dataServer,
            "developer data server: records over HTTP on 127.0.0.1:8282, address and token on screen");
    cl.String("--data-server-bind", a.dataServerBind, "ADDR",
              "the data server listens on this IPv4 address instead (0.0.0.0: every interface, the LAN)");
    cl.String("--time-host", a.timeHost, "URL", "https origin whose Date header is the network clock");
    cl.String("--location-host", a.locationHost, "URL", "http origin of the IP-geolocation service");
    // The condition tests whether there is a status, not whether it is non-zero: --help yields 0
    // and must still stop the program here.
    if (auto rc = cl.Parse(argc, argv)) return rc;
    if (!a.dataServerBind.empty() && !a.dataServer)
        return cl.Fail("--data-server-bind needs --data-server");
    // inet_pton returns 1 only for a dotted IPv4 address, so "localhost" and "::1" are both
    // refused. The parsed value in `bind` is not used further; the server later receives the
    // original text.
    in_addr bind{};
    if (!a.dataServerBind.empty() && inet_pton(AF_INET, a.dataServerBind.c_str(), &bind) != 1)
        return cl.Fail("--data-server-bind needs an IPv4 address such as 127.0.0.1 or 0.0.0.0");
    for (const std::string* url : {&a.timeHost, &a.locationHost})
        if (!url->empty() && url->rfind("http://", 0) != 0 && url->rfind("https://", 0) != 0)
            return cl.Fail("--time-host and --location-host need an http:// or https:// URL");
    // The choice list above admits just three words, so the last branch stands for "normal", which
    // is also the default.
    a.services.ads = a.ads == "unavailable" ? platform::AdsMode::Unavailable
                     : a.ads == "instant"   ? platform::AdsMode::Instant
                                            : platform::AdsMode::Normal;
    if (!a.services.collectorUrl.empty() && a.services.collectorUrl.rfind("http://", 0) != 0 &&
        a.services.collectorUrl.rfind("https://", 0) != 0)
        return cl.Fail("--collector needs an http:// or https:// URL");
    if (a.headless && !a.screenshot.empty())
        return cl.Fail("--screenshot needs rendering; it cannot be combined with --headless");
    if (a.autoplay > 0 && (a.autoFight || a.sandbox))
        return cl.Fail("--autoplay starts the fights itself; it cannot be combined with --auto-fight or --sandbox");
    if (a.pvp && a.sandbox) return cl.Fail("--pvp needs the game scene; it cannot be combined with --sandbox");
    // Both fields are negative unless given, so this catches any use of the two together, even
    // with zeros. The run loop in main relies on at most one limit being set.
    if (a.frames >= 0 && a.seconds >= 0) return cl.Fail("--frames and --seconds exclude each other");
    // --headless, --frames and --seconds are accepted beside --replay but change nothing, because
    // main returns from RunReplay before it looks at them.
    if (!a.replay.empty() && (!a.screenshot.empty() || a.autoplay > 0 || a.sandbox || !a.recordReplay.empty()))
        return cl.Fail("--replay plays on its own; it cannot be combined with --screenshot, --autoplay, --sandbox "
                       "or --record-replay");
    return std::nullopt;
}

// --replay FILE: one line with the end's hash; 0 when it is the recording's end, 1 when the
// battle went otherwise, 2 when the file cannot be played.
int RunReplay(const std::string& path) {
    std::string error;
    std::optional<BattleReplay> replay = LoadReplay(path, error);
    if (!replay) {
        std::fprintf(stderr, "squad_merge: %s\n", error.c_str());
        return 2;
    }
    // Set before the battle is played, so that its log messages do not crowd the result line.
    platform::Log::SetQuiet(true);
    ReplayResult result = PlayReplay(*replay);
    // A battle that could not be run has no end to compare, so it gets status 2 and stays distinct
    // from one that ended differently, which gets 1.
    if (!result.ran) {
        std::fprintf(stderr, "squad_merge: %s: %s\n", path.c_str(), result.error.c_str());
        return 2;
    }
    std::printf("replay %s: %s\n", path.c_str(), ReplayResultLine(*replay, result).c_str());
    // The full states help to find where the two runs parted, so they are printed only on a
    // mismatch. A recording without a stored end state gets the summary line alone, and the status
    // is still 1.
    if (!result.same && !replay->endState.empty())
        std::printf("the recording's end:\n%sthe replay's end:\n%s", replay->endState.c_str(), result.state.c_str());
    return result.same ? 0 : 1;
}

}  // namespace

// The order of the stages matters: options first, then the host, then services and developer
// switches, then the scene that uses them, then one of several run loops. Start-up errors are
// collected after the loop, and the screenshot's pixels are taken before the host is destroyed.
int main(int argc, char** argv) {
    Args args;
    if (auto rc = Parse(argc, argv, args)) return *rc;
    if (!args.replay.empty()) return RunReplay(args.replay);
    // Both are static settings of the recorder, so they are in place before the scene is built and
    // the first battle can begin. Without --record-replay the path is empty.
    ReplayRecorder::autoSavePath = args.recordReplay;
    ReplayRecorder::adsMode = args.ads;
    // Parse refuses --headless together with --screenshot, so exactly one of headless, offscreen
    // and windowed holds from here on.
    const bool offscreen = !args.screenshot.empty();
    const bool windowed = !args.headless && !offscreen;
    // Runs without a window have nobody to close them and need a limit. At 1/60 s a frame, 600
    // frames are 10 game seconds and the 30 frames of a screenshot are half a second. A given
    // --seconds leaves frames at -1, so the run loop picks the time limit.
    if (args.headless && args.frames < 0 && args.seconds < 0) args.frames = 600;
    if (offscreen && args.frames < 0 && args.seconds < 0) args.frames = 30;
    platform::HostOptions host;
    // Screenshots step the fixed clock too, so the picture is the same on every run.
    host.engine.headless = !windowed;
    host.engine.dataDir = args.dataDir;
    if (args.hasSeed) host.engine.seed = args.seed;
    host.display = args.headless ? platform::Display::None
                   : offscreen   ? platform::Display::Pictures
                                 : platform::Display::Window;
    host.width = args.width;
    host.height = args.height;
    host.dropTexturePixels = true;  // the game only draws its sprites
    std::string error;
    auto started = platform::EngineHost::Start(host, error);
    if (!started) {
        // Without a display a windowed game would wait for ever: name the ways that work.
        if (windowed)
            std::fprintf(stderr, "squad_merge: %s; run with --headless (no window) or --screenshot FILE (render "
                                 "offscreen to a picture)\n", error.c_str());
        else
            std::fprintf(stderr, "squad_merge: %s\n", error.c_str());
        return 1;
    }
    // The engine and the presenter belong to the host held by `started`; neither may be used after
    // started.reset() below.
    platform::Engine& engine = started->engine();
    platform::MediaPresenter* presenter = started->presenter();
    // Sprite art painted by an earlier run of this build is drawn from the data folder.
    if (presenter) platform::PaintedArtCache::Use(platform::Files::DataPath("painted_art.cache"));

    // Services, network hosts and developer flags are set ahead of BuildScene, so the scene's
    // objects find them ready when they are created.
    platform::InstallDesktopServices(args.services);
    if (!args.timeHost.empty()) Tessera::Utils::Network().timeHost = args.timeHost;
    if (!args.locationHost.empty()) Tessera::Utils::Network().locationHost = args.locationHost;
    ConfigureBattleDevFlags(args.autoFight);
    CheatPopup::keepInScene = args.cheats;
    if (args.sandbox) {
        engine.SetSceneBuilder([](platform::Scene& scene) { platform::BuildSandboxScene(scene); });
    } else {
        // Copied out so that the builder carries its own value: it is kept by the engine and can
        // run again when the scene reloads.
        const bool consentPopup = args.consentPopup;
        // The consent popup is attached to the UIMainMenuManager found in the scene, so it can
        // only be built after the pieces of the game scene.
        engine.SetSceneBuilder([consentPopup](platform::Scene& scene) {
            BuildPlayableGameScene(scene);
            AddServicePieces(scene);
            if (consentPopup) BuildGDPRPopup(platform::FindObjectOfType<UIMainMenuManager>());
        });
    }
    engine.BuildScene();
    // Made once, outside the scene builder: it survives reloads and must not bind twice.
    if (args.dataServer) {
        // The options keep their own default address unless --data-server-bind replaces it.
        Tessera::DataServerOptions server;
        if (!args.dataServerBind.empty()) server.bindAddress = args.dataServerBind;
        CreateDataStreamServer(server);
    }
    if (windowed) AddNetworkDevPanel();  // the overlay exists only in a window
    AddReplayTicker();
    if (args.pvp) {
        // This frame comes on top of those requested with --frames, and its time is not part of
        // wall_seconds.
        engine.Frame();  // the scene's managers start (the campaign level begins its set-up)
        StartPvpMatch();
    }

    auto wallStart = std::chrono::steady_clock::now();
    // The bot is tested first, so --frames, --seconds and the default limits set above do not cut
    // its run short; the number of battles does. Of the other branches, the open-ended one needs a
    // window, where the player can quit.
    if (args.autoplay > 0) {
        AutoplayOptions bot;
        bot.battles = args.autoplay;
        // Output to a pipe or file is normally buffered in blocks; the flush makes each line
        // visible while the bot is still playing.
        bot.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        // Memory and live GL objects after each battle (the log): growth from one to the next is a leak.
        bot.onBattle = [](const AutoplayBattle& b) {
            platform::Log::Info("after level " + std::to_string(b.level) + ": " + platform::MemoryReportLine());
        };
        // How the bot fared shows only in the printed summary; the exit status below does not
        // depend on the report.
        AutoplayReport report = AutoplayBot(engine, bot).Run();
        std::printf("%s\n", AutoplayBot::Summary(report).c_str());
    } else if (windowed && args.frames < 0 && args.seconds < 0) {
        while (!engine.quitRequested()) engine.Frame();
    } else if (args.frames >= 0) {
        engine.StepFrames(args.frames);
    } else if (windowed) {
        while (!engine.quitRequested() && platform::Time::unscaledTimeAsDouble() < args.seconds) engine.Frame();
    } else {
        // Reached only with --seconds and no window: without a limit, frames was given a default
        // above, and a windowed run took an earlier branch that also watches for quitting.
        engine.StepSeconds(args.seconds);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    int rc = 0;
    // Content the game cannot start with: say so once, and fail.
    if (GameManager* gm = platform::FindObjectOfType<GameManager>(true); gm && !gm->startupError().empty()) {
        // Read after the run because the managers start during the first frames, not while the
        // scene is built.
        std::fprintf(stderr, "squad_merge: cannot start: %s\n", gm->startupError().c_str());
        // The message box waits for a click, which would hang an unattended headless or screenshot
        // run.
        if (windowed)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Squad Merge cannot start", gm->startupError().c_str(), nullptr);
        rc = 1;
    }
    // The rc == 0 condition keeps this to one report: when the GameManager has already failed, a
    // booster error is not shown as well.
    if (auto* boosters = platform::FindObjectOfType<BoosterActiveManager>(true);
        rc == 0 && boosters && !boosters->startupError().empty()) {
        std::fprintf(stderr, "squad_merge: cannot start: %s\n", boosters->startupError().c_str());
        if (windowed)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Squad Merge cannot start", boosters->startupError().c_str(), nullptr);
        rc = 1;
    }
    // The picture is encoded and written on a worker while the engine and the driver shut down.
    std::future<bool> picture;
    // ReadPixels runs here on the main thread, while the capture is being initialised and the
    // presenter still exists. The worker gets its own image and path, so it touches neither the
    // presenter nor `args` and can outlast the host.
    if (offscreen)
        picture = std::async(std::launch::async, [image = presenter->ReadPixels(), path = args.screenshot] {
            return image.SavePng(path);
        });
    std::printf("frames=%lld game_seconds=%.3f wall_seconds=%.3f\n",
                static_cast<long long>(platform::Time::frameCount()), platform::Time::timeAsDouble(), wall);
    // Services are dropped first and the host second, the reverse of the order in which they were
    // set up.
    platform::Services::Reset();
    started.reset();
    // The future is valid only for a screenshot run. get() waits for the worker to finish, so the
    // program cannot exit with a half-written picture, and a failed write turns the exit status
    // into 1.
    if (picture.valid() && !picture.get()) {
        std::fprintf(stderr, "squad_merge: cannot write %s\n", args.screenshot.c_str());
        rc = 1;
    }
    return rc;
}
