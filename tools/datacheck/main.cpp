// datacheck: checks a data asset the way the game does at start, and lists every issue.
//
//   datacheck [FILE] [--levels N] [--unit-levels N] [--boosters N]
//
// FILE defaults to the shipped asset (assets/data/DataSheets.json). --levels is the number
// of campaign levels (PvP level ranges must lie inside it), --unit-levels the number of
// unit models (the level sheets must match it). Exit status: 0 sound, 1 issues, 2 usage.
#include <cstdio>
#include <string>

#include "data/DataAsset.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Files.h"

int main(int argc, char** argv) {
    std::string path;
    Ledgerline::ValidationOptions options;
    int levels = -1, unitLevels = -1;
    platform::CommandLine cl("datacheck", "Checks a data asset the way the game does at start, and lists every issue.");
    cl.Positional("FILE", path, "the data asset (default: the shipped assets/data/DataSheets.json)");
    cl.Int("--levels", levels, 0, 1000000, "N", "campaign levels (PvP level ranges must lie inside them)");
    cl.Int("--unit-levels", unitLevels, 0, 1000000, "N", "unit models (the level sheets must match them)");
    cl.Int("--boosters", options.boosterCount, 0, 1000000, "N", "booster kinds");
    cl.Epilog("Exit status: 0 sound, 1 issues, 2 usage.");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    if (levels >= 0) options.levelCount = levels;
    if (unitLevels >= 0) options.unitLevelCount = unitLevels;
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
