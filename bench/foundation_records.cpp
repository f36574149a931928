// Cost of the record store on a player-sized record (about 2 KB of JSON): one Save
// (serialise, encipher, write through a temporary file and rename, sequence file too),
// the same with a flush to the disk, and one Load served from the in-memory bytes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/BaseData.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

struct BenchCell {
    int32_t type = 0;
    int32_t level = 0;
    int32_t x = 0;
    int32_t y = 0;
    TESSERA_FIELDS(type, level, x, y)
};

class BenchPlayer : public Tessera::BaseData<BenchPlayer> {
public:
    int32_t levelIndex = 41;
    int64_t coin = 123456789;
    int64_t gem = 4321;
    std::string playerName = "Player 4711";
    bool musicOn = true, soundOn = true, vibrationOn = false;
    std::vector<BenchCell> squad;
    std::vector<int64_t> boosterRemaining{3, 2, 5};
    std::vector<int32_t> dailyClaimed{1, 1, 1, 0, 0, 0, 0};
    std::vector<int64_t> history;
    int64_t lastTimeOnline = 638712863999990000;
    int64_t lastDailyGift = 638712863999990000;
    TESSERA_FIELDS(levelIndex, coin, gem, playerName, musicOn, soundOn, vibrationOn, squad, boosterRemaining,
                   dailyClaimed, history, lastTimeOnline, lastDailyGift)

    BenchPlayer() {
        for (int i = 0; i < 30; ++i) squad.push_back({i % 2, i % 7, i % 5 - 2, i % 3});
        for (int i = 0; i < 60; ++i) history.push_back(1000000000LL + i * 7919);
    }
};

// inMemory: a tmpfs folder (/dev/shm), to tell the store's own cost from the file system's.
struct Folder {
    explicit Folder(bool inMemory = false) {
        platform::Log::SetQuiet(true);
        std::filesystem::path base = inMemory && std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        path = base / ("tessera_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        platform::Files::SetDataDir(path.string());
        Tessera::LocalData::ResetSession();
    }
    ~Folder() {
        Tessera::LocalData::ResetSession();
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

void BM_SaveRecord(benchmark::State& state) {
    Folder folder(state.range(1) != 0);
    Tessera::LocalData::SetFlushOnSave(state.range(0) != 0);
    auto record = BenchPlayer::Cache();
    state.counters["json_bytes"] = static_cast<double>(Tessera::JsonWrapper::ToJson(*record).size());
    for (auto _ : state) {
        ++record->coin;
        record->Save();
    }
    Tessera::LocalData::SetFlushOnSave(false);
}
BENCHMARK(BM_SaveRecord)->Args({0, 0})->Args({0, 1})->ArgNames({"flush", "tmpfs"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRecord)->Args({1, 0})->ArgNames({"flush", "tmpfs"})->Unit(benchmark::kMicrosecond)->Iterations(200);

// The store's work without the files: serialise, compose the final string, encipher.
void BM_SerialiseAndEncipher(benchmark::State& state) {
    Folder folder(true);
    auto record = BenchPlayer::Cache();
    const std::string key = Tessera::LocalData::GetKey<BenchPlayer>();
    for (auto _ : state) {
        std::string bytes = Tessera::BaoMat::MaHoa(
            Tessera::DataChecker::GetFinalString(key, Tessera::JsonWrapper::ToJson(*record, false)));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SerialiseAndEncipher)->Unit(benchmark::kMicrosecond);

void BM_CachedLoad(benchmark::State& state) {
    Folder folder;
    BenchPlayer::Cache()->Save();
    for (auto _ : state) benchmark::DoNotOptimize(BenchPlayer::Load().get());
}
BENCHMARK(BM_CachedLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
