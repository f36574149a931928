// The game executable. Headless runs step a fixed clock and print a summary.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

struct Args {
    bool headless = false;
    int frames = -1;
    double seconds = -1;
    std::string dataDir;
    bool hasSeed = false;
    unsigned long long seed = 0;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: squad_merge [--headless] [--frames N | --seconds S] [--data-dir DIR] [--seed N]\n");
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
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) return 2;
    if (!args.headless) args.headless = true;  // the window arrives with the renderer
    if (args.frames < 0 && args.seconds < 0) args.frames = 600;

    platform::EngineOptions options;
    options.headless = args.headless;
    options.dataDir = args.dataDir;
    if (args.hasSeed) options.seed = args.seed;
    platform::Engine engine(options);
    engine.BuildScene();

    auto wallStart = std::chrono::steady_clock::now();
    if (args.frames >= 0) engine.StepFrames(args.frames);
    else engine.StepSeconds(args.seconds);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("frames=%lld game_seconds=%.3f wall_seconds=%.3f\n",
                static_cast<long long>(platform::Time::frameCount()), platform::Time::timeAsDouble(), wall);
    return 0;
}
