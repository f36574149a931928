// One leaderboard refresh as the board screen runs it every three hours (LeaderboardRefresh):
// the drift of the generated players, the re-sort and re-rank of the board and the saves of
// the record (serialise, encipher, write the record file and the sequence file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "data/DataAsset.h"
#include "foundation/LocalData.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "pvp/LeaderboardDatas.h"
#include "pvp/LeaderboardRefresh.h"

namespace {

void BM_BoardRefresh(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / ("bench-leaderboard-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Files::SetDataDir(dir.string());
    Tessera::LocalData::ResetSession();
    auto loaded = Ledgerline::LoadGameData(std::string(SOURCE_DIR) + "/assets/data/DataSheets.json", {});
    if (!loaded.ok) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto board = LeaderboardDatas::Load();
    board->Init();
    board->Save();
    for (auto _ : state) {
        LeaderboardRefresh::Refresh(*board, Tessera::DateTime::UtcNow());
    }
    Tessera::LocalData::ResetSession();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BoardRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
