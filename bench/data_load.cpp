// Start-up cost of the game data: read, parse, validate and deserialize the shipped asset.
#include <benchmark/benchmark.h>

#include "data/DataAsset.h"
#include "data/Deserializer.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

std::string AssetPath() {
    platform::Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    return platform::Files::AssetPath(Ledgerline::DATA_ASSET_PATH);
}

// What the game does at start: LoadGameData with the campaign's level count.
void BM_LoadGameData(benchmark::State& state) {
    std::string path = AssetPath();
    Ledgerline::ValidationOptions options;
    options.levelCount = 60;
    for (auto _ : state) {
        Ledgerline::DataLoadResult result = Ledgerline::LoadGameData(path, options);
        if (!result.ok) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

// The parts: parsing the text (file already read), and validating a parsed set.
void BM_ParseDataAsset(benchmark::State& state) {
    std::string text = platform::Files::ReadAll(AssetPath()).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(Ledgerline::ParseDataAsset(text, "DataSheets.json"));
}
BENCHMARK(BM_ParseDataAsset)->Unit(benchmark::kMicrosecond);

void BM_ValidateDataSet(benchmark::State& state) {
    Ledgerline::SerializableSet set = Ledgerline::ReadDataAsset(AssetPath());
    for (auto _ : state) benchmark::DoNotOptimize(Ledgerline::Validate(set, 60));
}
BENCHMARK(BM_ValidateDataSet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
