// Memory trimming: which mappings may lose their resident pages, and that dropping them
// keeps what the process reads from them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/MemoryTrim.h"

using namespace platform;

namespace {

TEST(MemoryTrim, DropsOnlyReadOnlyFileMappingsWithoutPrivateCopies) {
    struct Case {
        const char* perms;
        unsigned long inode;
        const char* path;
        size_t anonymousKiB;
        bool droppable;
    };
    const Case cases[] = {
        {"r-xp", 42, "/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", 0, true},  // library code
        {"r--p", 42, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, true},
        {"r--s", 42, "/usr/lib/locale/locale-archive", 0, true},
        {"r--p", 42, "/usr/lib/libfoo.so", 8, false},   // relocated, then made read-only
        {"rw-p", 42, "/usr/lib/libfoo.so", 0, false},   // writable data
        {"rw-s", 42, "/root/.cache/index", 0, false},   // a shared file written through
        {"---p", 42, "/usr/lib/libfoo.so", 0, false},   // a guard gap
        {"r--p", 0, "[vvar]", 0, false},
        {"r--p", 0, "", 0, false},                       // anonymous memory
        {"r--s", 42, "/memfd:wayland-shm (deleted)", 0, false},
        {"r--s", 42, "/dev/shm/sem.x", 0, false},
        {"r--p", 42, "/tmp/gone.so (deleted)", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memory::DroppableMapping(c.perms, c.inode, c.path, c.anonymousKiB), c.droppable)
            << c.perms << " " << c.path << " anonymous " << c.anonymousKiB;
}

// Resident KiB of the mapping that starts at `p`, from /proc/self/smaps; -1 when not found.
long MappingRssKiB(const void* p) {
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return -1;
    char line[4096];
    bool inside = false;
    long rss = -1;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long start = 0, end = 0;
        if (std::sscanf(line, "%lx-%lx ", &start, &end) == 2) {  // a mapping's first line
            inside = start == reinterpret_cast<unsigned long>(p);
            continue;
        }
        if (inside && std::strncmp(line, "Rss:", 4) == 0) {
            rss = std::strtol(line + 4, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return rss;
}

class MappedFile : public ::testing::Test {
protected:
    static constexpr size_t kBytes = 1 << 20;
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() / ("trim_" + std::to_string(getpid()) + ".bin")).string();
        std::vector<unsigned char> bytes(kBytes);
        for (size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 4096);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, kBytes, f), kBytes);
        std::fclose(f);
        fd = open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override {
        if (fd >= 0) close(fd);
        std::filesystem::remove(path);
    }
    static bool Intact(const unsigned char* p) {
        for (size_t i = 0; i < kBytes; ++i)
            if (p[i] != static_cast<unsigned char>(i * 7 + i / 4096)) return false;
        return true;
    }
    std::string path;
    int fd = -1;
};

TEST_F(MappedFile, TrimUnmapsTheResidentPagesOfAReadOnlyFileAndItReadsTheSameAfter) {
    void* m = mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE, fd, 0);
    ASSERT_NE(m, MAP_FAILED);
    const auto* p = static_cast<const unsigned char*>(m);
    ASSERT_TRUE(Intact(p));
    EXPECT_GE(MappingRssKiB(m), 1000);
    const memory::TrimResult r = memory::Trim();
    EXPECT_EQ(MappingRssKiB(m), 0);
    EXPECT_GE(r.fileBytesDropped, kBytes);
    EXPECT_GE(r.mappingsDropped, 1);
    EXPECT_TRUE(Intact(p));  // faulted in again from the page cache
    munmap(m, kBytes);
}

TEST_F(MappedFile, TrimDropsTheResidentPagesInTheMiddleOfAMappingAndLeavesItsNeighbourAlone) {
    // Two mappings of the file side by side: the first read-only with pages read only in its
    // middle, the second written (private copies), then made read-only too.
    char* m = static_cast<char*>(mmap(nullptr, 2 * kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(m, MAP_FAILED);
    ASSERT_EQ(mmap(m, kBytes, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0), m);
    ASSERT_EQ(mmap(m + kBytes, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0), m + kBytes);
    auto* p = reinterpret_cast<const unsigned char*>(m);
    unsigned sum = 0;
    for (size_t i = kBytes / 4; i < kBytes / 2; i += 4096) sum += p[i];
    EXPECT_GT(sum, 0u);
    auto* copy = reinterpret_cast<unsigned char*>(m + kBytes);
    copy[0] ^= 0xFF;
    ASSERT_EQ(mprotect(copy, kBytes, PROT_READ), 0);
    ASSERT_GE(MappingRssKiB(m), 200);
    const memory::TrimResult r = memory::Trim();
    EXPECT_EQ(MappingRssKiB(m), 0);
    EXPECT_GE(r.fileBytesDropped, kBytes / 4);
    EXPECT_TRUE(Intact(p));
    EXPECT_EQ(copy[0], static_cast<unsigned char>(0 ^ 0xFF));  // the written page is still the copy
    munmap(m, 2 * kBytes);
}

TEST_F(MappedFile, TrimKeepsPagesThatWereChangedBeforeTheMappingWasMadeReadOnly) {
    // As the loader does with relocated data: written, then protected.
    void* m = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ASSERT_NE(m, MAP_FAILED);
    auto* p = static_cast<unsigned char*>(m);
    ASSERT_TRUE(Intact(p));
    p[5000] ^= 0xFF;
    ASSERT_EQ(mprotect(m, kBytes, PROT_READ), 0);
    memory::Trim();
    EXPECT_EQ(p[5000], static_cast<unsigned char>((5000 * 7 + 5000 / 4096) ^ 0xFF));
    EXPECT_GE(MappingRssKiB(m), 1000);  // nothing of it was dropped
    munmap(m, kBytes);
}

TEST(MemoryTrim, ResidentFileKiBReadsTheProcessStatus) {
    EXPECT_GT(memory::ResidentFileKiB(), 0);  // the test program's own code is mapped from its file
}

// The address sanitizer brings its own allocator, which glibc's settings do not reach.
#if defined(__SANITIZE_ADDRESS__)
#define TRIM_SANITIZER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIM_SANITIZER_MALLOC 1
#endif
#endif

#ifndef TRIM_SANITIZER_MALLOC
// glibc raises its mmap threshold when a mapped block is freed; the fixed threshold keeps a
// later large block mapped of its own (fresh zero pages, given back when freed).
TEST(MemoryTrim, LargeBlocksStayMappedOfTheirOwnAfterOneIsFreed) {
    memory::ConfigureAllocator();
    void* first = std::malloc(1 << 20);
    std::free(first);
    const size_t before = mallinfo2().hblkhd;
    void* second = std::calloc(1, 1 << 20);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, before + (1 << 20));
    std::free(second);
}
#endif

}  // namespace
