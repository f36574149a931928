// unitanims: writes the animator controllers of the unit models under assets/animations/.
// usage: unitanims [assets-dir]   (default: the repository's assets folder)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/view/UnitClips.h"
#include "platform/core/CommandLine.h"

// The first controller that fails to write ends the run with exit code 1; files written before it
// stay in place, and the final count is not printed.
int main(int argc, char** argv) {
    std::string assets = ASSETS_DIR;
    platform::CommandLine cl("unitanims", "Writes the animator controllers of the unit models under assets/animations/.");
    cl.Positional("ASSETS", assets, "the assets folder (default: the repository's)");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    int written = 0;
    for (const auto& def : unitclips::AllControllers()) {
        const std::filesystem::path path = std::filesystem::path(assets) / def.asset;
        std::filesystem::create_directories(path.parent_path());
        // Truncating replaces an earlier file completely, and binary mode keeps the line endings
        // the same on every platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << unitclips::ControllerJson(def);
        // The stream is tested once, after the write, which also catches a failed open: a stream
        // that did not open stays in its failed state.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
        ++written;
    }
    std::printf("%d controllers written\n", written);
    return 0;
}
