// The memory trim: looking through this process's mappings with nothing resident to drop, beside
// reading /proc/self/smaps once (what the trim read before: it walks every page of every
// mapping), and dropping 16 MiB of read pages of a file mapping. The process holds 64 MiB of
// written heap as the game does (its pictures, the driver's buffers), which smaps walks too.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/MemoryTrim.h"

using namespace platform;

namespace {

void HoldAHeap() {
    static std::vector<char> heap(64 << 20, 1);
    benchmark::DoNotOptimize(heap.data());
}

void BM_TrimWithNothingToDrop(benchmark::State& state) {
    HoldAHeap();
    memory::Trim();
    for (auto _ : state) benchmark::DoNotOptimize(memory::Trim());
}
BENCHMARK(BM_TrimWithNothingToDrop)->Unit(benchmark::kMicrosecond);

void BM_ReadSmaps(benchmark::State& state) {
    HoldAHeap();
    char buf[64 * 1024];
    for (auto _ : state) {
        const int fd = open("/proc/self/smaps", O_RDONLY);
        size_t total = 0;
        for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;) total += static_cast<size_t>(n);
        if (fd >= 0) close(fd);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadSmaps)->Unit(benchmark::kMicrosecond);

void BM_TrimAReadFileMapping(benchmark::State& state) {
    HoldAHeap();
    constexpr size_t kBytes = 16 << 20;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench_trim_" + std::to_string(getpid()))).string();
    {
        std::vector<char> bytes(kBytes, 7);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, kBytes, f) != kBytes) state.SkipWithError("cannot write the file");
        if (f) std::fclose(f);
    }
    const int fd = open(path.c_str(), O_RDONLY);
    void* m = fd >= 0 ? mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    if (m == MAP_FAILED) state.SkipWithError("cannot map the file");
    const auto* p = static_cast<const volatile char*>(m);
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < kBytes; i += 4096) (void)p[i];  // resident again
        state.ResumeTiming();
        benchmark::DoNotOptimize(memory::Trim());
    }
    if (m != MAP_FAILED) munmap(m, kBytes);
    if (fd >= 0) close(fd);
    std::filesystem::remove(path);
}
BENCHMARK(BM_TrimAReadFileMapping)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
