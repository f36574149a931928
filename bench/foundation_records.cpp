// Cost of the record store on a player-sized record (about 2 KB of JSON): one Save
// (serialise, encipher, write through a temporary file and rename, sequence file too) with
// and without the flushes (file before its rename, folder after), beside a bare write and
// rename of the same bytes; one Load served from the in-memory bytes; and the record's JSON
// read by the store's own reader beside nlohmann-json's SAX and document parsers.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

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
BENCHMARK(BM_SaveRecord)->Args({1, 0})->ArgNames({"flush", "tmpfs"})->Unit(benchmark::kMicrosecond)->Iterations(200)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The floor under a save: the record file's bytes written to a temporary file and renamed
// over the record with plain POSIX calls, no flush (what the store does minus its own work
// and the sequence file).
void BM_BareWriteRename(benchmark::State& state) {
    Folder folder;
    std::filesystem::create_directories(folder.path);
    BenchPlayer::Cache()->Save();
    const std::string path = Tessera::LocalData::GetPath(Tessera::LocalData::GetKey<BenchPlayer>());
    const std::string bytes = Tessera::LocalData::cache()[Tessera::LocalData::GetKey<BenchPlayer>()];
    const std::string tmp = path + ".bare";
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("write");
        ::close(fd);
        if (::rename(tmp.c_str(), path.c_str()) != 0) state.SkipWithError("rename");
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteRename)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

std::string RecordJson() { return Tessera::JsonWrapper::ToJson(BenchPlayer()); }

// The store's reader: straight into the fields, range-checked, depth-limited.
void BM_ReadJson_Store(benchmark::State& state) {
    const std::string json = RecordJson();
    BenchPlayer record;
    for (auto _ : state) {
        Tessera::JsonWrapper::FromJsonOverwrite(json, record);
        benchmark::DoNotOptimize(record.coin);
    }
}
BENCHMARK(BM_ReadJson_Store)->Unit(benchmark::kMicrosecond);

// nlohmann-json's SAX parser with a handler that does nothing: the least a reader built on
// it could cost, before any field is matched or written.
struct NullSax : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};
void BM_ReadJson_NlohmannSaxFloor(benchmark::State& state) {
    const std::string json = RecordJson();
    NullSax sax;
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::sax_parse(json, &sax));
}
BENCHMARK(BM_ReadJson_NlohmannSaxFloor)->Unit(benchmark::kMicrosecond);

void BM_ReadJson_NlohmannDocument(benchmark::State& state) {
    const std::string json = RecordJson();
    for (auto _ : state) {
        auto doc = nlohmann::ordered_json::parse(json);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_ReadJson_NlohmannDocument)->Unit(benchmark::kMicrosecond);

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
