#include "platform/core/MemoryTrim.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <iterator>
#include <vector>

namespace platform::memory {

void ConfigureAllocator() {
    // Blocks from 256 KiB up are mapped on their own and unmapped when freed; freed heap
    // beyond 1 MiB at its top goes back at once. Setting either stops glibc's adjustments.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

bool DroppableMapping(const char* perms, unsigned long inode, const char* path, size_t privateKiB) {
    if (std::strlen(perms) < 4 || perms[0] != 'r' || perms[1] == 'w') return false;
    if (inode == 0 || path[0] != '/') return false;  // anonymous memory, stacks, [vdso]
    // Shared memory and removed files have no file to come back from.
    if (std::strncmp(path, "/dev/", 5) == 0 || std::strncmp(path, "/memfd:", 7) == 0 ||
        std::strncmp(path, "/SYSV", 5) == 0 || std::strstr(path, " (deleted)"))
        return false;
    // Private copies (relocated data made read-only afterwards) would be lost.
    return privateKiB == 0;
}

namespace {

constexpr unsigned long kPage = 4096;
// /proc/self/pagemap: one 64-bit entry per page.
constexpr uint64_t kPresent = 1ull << 63;
constexpr uint64_t kSwapped = 1ull << 62;
constexpr uint64_t kFileOrSharedPage = 1ull << 61;

struct Mapping {
    unsigned long start = 0, end = 0;
};

std::string ReadWhole(const char* path) {
    std::string out;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[64 * 1024];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fd);
    return out;
}

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
bool ParseMapsLine(const char* line, const char* end, Mapping& range, char perms[5], unsigned long& inode,
                   std::string& path) {
    char* at = nullptr;
    range.start = std::strtoul(line, &at, 16);
    if (at >= end || *at != '-') return false;
    range.end = std::strtoul(at + 1, &at, 16);
    if (end - at < 6 || *at != ' ') return false;
    std::memcpy(perms, at + 1, 4);
    perms[4] = 0;
    at += 5;
    for (int field = 0; field < 2; ++field) {  // offset, device
        while (at < end && *at == ' ') ++at;
        while (at < end && *at != ' ') ++at;
    }
    inode = std::strtoul(at, &at, 10);
    while (at < end && *at == ' ') ++at;
    path.assign(static_cast<const char*>(at), end);
    return true;
}

// The mappings whose names and rights allow dropping (DroppableMapping without the private
// copies, which only the page table knows), from /proc/self/maps: it lists the mappings
// without walking their pages, unlike smaps.
std::vector<Mapping> CandidateMappings() {
    std::vector<Mapping> out;
    const std::string maps = ReadWhole("/proc/self/maps");
    std::string path;
    for (size_t at = 0; at < maps.size();) {
        size_t eol = maps.find('\n', at);
        if (eol == std::string::npos) eol = maps.size();
        Mapping m;
        char perms[5];
        unsigned long inode = 0;
        if (ParseMapsLine(maps.data() + at, maps.data() + eol, m, perms, inode, path) &&
            DroppableMapping(perms, inode, path.c_str(), 0))
            out.push_back(m);
        at = eol + 1;
    }
    return out;
}

// The resident pages of one mapping, as the span from its first to its last one; an empty span
// when none is resident or when any page is a private copy (written before the mapping was made
// read-only, or swapped out, which only private copies can be): dropping those loses data.
struct Resident {
    unsigned long first = 0, last = 0;  // page addresses, last included
    size_t pages = 0;
};
Resident ResidentFilePages(int pagemap, const Mapping& m) {
    Resident r;
    uint64_t entries[4096];
    for (unsigned long page = m.start; page < m.end;) {
        const size_t want = std::min<size_t>(std::size(entries), (m.end - page) / kPage);
        const ssize_t got = pread(pagemap, entries, want * sizeof(uint64_t), static_cast<off_t>(page / kPage * 8));
        if (got <= 0) return {};
        const size_t n = static_cast<size_t>(got) / sizeof(uint64_t);
        for (size_t i = 0; i < n; ++i, page += kPage) {
            const uint64_t e = entries[i];
            if (e & kSwapped) return {};
            if (!(e & kPresent)) continue;
            if (!(e & kFileOrSharedPage)) return {};
            if (r.pages++ == 0) r.first = page;
            r.last = page;
        }
    }
    return r;
}

}  // namespace

long ResidentFileKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "RssFile:", 8) == 0) {
            kib = std::strtol(line + 8, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kib;
}

void TrimHeap() { malloc_trim(0); }

TrimResult Trim() {
    TrimHeap();
    TrimResult r;
    int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap >= 0) {
        // Collected first: the list is not read while mappings change.
        for (const Mapping& m : CandidateMappings()) {
            const Resident res = ResidentFilePages(pagemap, m);
            if (res.pages == 0) continue;
            // Only the resident span: unmapping costs by the range it covers.
            if (madvise(reinterpret_cast<void*>(res.first), res.last + kPage - res.first, MADV_DONTNEED) != 0) continue;
            r.fileBytesDropped += res.pages * kPage;
            ++r.mappingsDropped;
        }
        close(pagemap);
    }
    r.fileKiBAfter = ResidentFileKiB();
    return r;
}

}  // namespace platform::memory
