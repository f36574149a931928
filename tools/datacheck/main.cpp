// datacheck: checks a data asset the way the game does at start, and lists every issue.
//
//   datacheck [FILE] [--levels N] [--unit-levels N] [--boosters N]
//
// FILE defaults to the shipped asset (assets/data/DataSheets.json). --levels is the number
// of campaign levels (PvP level ranges must lie inside it), --unit-levels the number of
// unit models (the level sheets must match it). Exit status: 0 sound, 1 issues, 2 usage.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/DataAsset.h"
#include "platform/core/Files.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: datacheck [FILE] [--levels N] [--unit-levels N] [--boosters N]\n");
    return 2;
}

std::optional<int> ParseCount(const char* text) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 1000000) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    Ledgerline::ValidationOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--levels" || arg == "--unit-levels" || arg == "--boosters") {
            if (i + 1 >= argc) return Usage();
            std::optional<int> n = ParseCount(argv[++i]);
            if (!n) return Usage();
            if (arg == "--levels") options.levelCount = n;
            else if (arg == "--unit-levels") options.unitLevelCount = n;
            else options.boosterCount = *n;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else if (path.empty()) {
            path = arg;
        } else {
            return Usage();
        }
    }
    if (path.empty()) path = platform::Files::AssetPath(Ledgerline::DATA_ASSET_PATH);
    options.file = path;

    std::vector<Ledgerline::DataIssue> issues;
    try {
        Ledgerline::SerializableSet set = Ledgerline::ReadDataAsset(path);
        issues = Ledgerline::Validate(set, options);
        if (issues.empty()) {
            auto rows = [](const auto& array) { return array ? array->size() : size_t{0}; };
            std::printf("%s: ok (%zu unit levels, %zu names, %zu booster rows, %zu PvP level rows, %zu rank bands)\n",
                        path.c_str(), rows(set.MeleeDatas), rows(set.RandomNameDatas), rows(set.PvpBoosterUseChanges),
                        rows(set.PvpLevelDatas), rows(set.RankConvertScores));
            return 0;
        }
    } catch (const Ledgerline::DataAssetError& e) {
        issues.push_back(e.issue);
    }
    for (const auto& issue : issues) std::printf("%s\n", issue.Text().c_str());
    std::printf("%zu issue%s\n", issues.size(), issues.size() == 1 ? "" : "s");
    return 1;
}
