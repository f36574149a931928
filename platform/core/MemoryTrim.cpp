#include "platform/core/MemoryTrim.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform::memory {

void ConfigureAllocator() {
    // Blocks from 256 KiB up are mapped on their own and unmapped when freed; freed heap
    // beyond 1 MiB at its top goes back at once. Setting either stops glibc's adjustments.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

bool DroppableMapping(const char* perms, unsigned long inode, const char* path, size_t anonymousKiB) {
    if (std::strlen(perms) < 4 || perms[0] != 'r' || perms[1] == 'w') return false;
    if (inode == 0 || path[0] != '/') return false;  // anonymous memory, stacks, [vdso]
    // Shared memory and removed files have no file to come back from.
    if (std::strncmp(path, "/dev/", 5) == 0 || std::strncmp(path, "/memfd:", 7) == 0 ||
        std::strncmp(path, "/SYSV", 5) == 0 || std::strstr(path, " (deleted)"))
        return false;
    // Private copies (relocated data made read-only afterwards) would be lost.
    return anonymousKiB == 0;
}

namespace {
struct Mapping {
    unsigned long start = 0, end = 0;
    size_t rssKiB = 0;
};

std::vector<Mapping> DroppableMappings() {
    std::vector<Mapping> out;
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return out;
    char line[4096];
    Mapping cur;
    char perms[8] = "";
    unsigned long inode = 0;
    std::string path;
    size_t anonymous = 0;
    bool inBlock = false;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long start = 0, end = 0, offset = 0;
        char dev[16] = "";
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %7s %lx %15s %lu %n", &start, &end, perms, &offset, dev, &inode, &pathAt) >= 6) {
            cur = Mapping{start, end, 0};
            path = pathAt > 0 ? std::string(line + pathAt) : std::string();
            while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
            anonymous = 0;
            inBlock = true;
            continue;
        }
        if (!inBlock) continue;
        if (std::strncmp(line, "Rss:", 4) == 0) cur.rssKiB = std::strtoul(line + 4, nullptr, 10);
        else if (std::strncmp(line, "Anonymous:", 10) == 0) anonymous = std::strtoul(line + 10, nullptr, 10);
        else if (std::strncmp(line, "VmFlags:", 8) == 0) {  // the last line of a mapping
            inBlock = false;
            // Locked or special mappings cannot give their pages back.
            if (std::strstr(line, " lo") || std::strstr(line, " pf") || std::strstr(line, " io")) continue;
            if (cur.rssKiB > 0 && DroppableMapping(perms, inode, path.c_str(), anonymous)) out.push_back(cur);
        }
    }
    std::fclose(f);
    return out;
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
    // Collected first: the list is not read while mappings change.
    for (const Mapping& m : DroppableMappings()) {
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) != 0) continue;
        r.fileBytesDropped += m.rssKiB * 1024;
        ++r.mappingsDropped;
    }
    r.fileKiBAfter = ResidentFileKiB();
    return r;
}

}  // namespace platform::memory
