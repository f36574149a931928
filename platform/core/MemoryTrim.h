#pragma once
// Keeps the resident size of a long-running process near what it uses.
// - ConfigureAllocator: fixed malloc thresholds. glibc otherwise raises its mmap threshold
//   each time a large block is freed, after which large blocks (pictures, the driver's
//   textures and bins) come from the heap, stay resident when freed and fragment it, and a
//   calloc'ed image must be cleared page by page instead of arriving as fresh zero pages.
// - Trim: gives back free heap pages (malloc_trim) and drops this process's mappings of
//   clean pages of read-only files (code and data of the libraries, fonts). Those pages stay
//   in the system's page cache, shared with other processes; a later touch maps them again
//   without reading the disk. A software GL driver touches most of its compiler while
//   starting and compiling shaders, then runs little of it.
#include <cstddef>

namespace platform::memory {

// Call once at start-up, before other threads exist.
void ConfigureAllocator();

struct TrimResult {
    size_t fileBytesDropped = 0;  // resident file pages unmapped from this process
    int mappingsDropped = 0;
    long fileKiBAfter = 0;        // resident file pages left (ResidentFileKiB)
};
// Both. The mappings come from /proc/self/maps and the state of their pages from
// /proc/self/pagemap (smaps would walk every page of every mapping, the heap's too): about 3 ms
// with the GL driver loaded, besides the unmapping itself.
TrimResult Trim();
// The free heap pages alone (malloc_trim): cheap enough for any frame.
void TrimHeap();

// Resident file pages of the process (RssFile), in KiB; -1 where the system does not say.
long ResidentFileKiB();

// Whether a mapping may be dropped: a regular file mapped without write access whose pages are
// all the file's own (no private copies: `privateKiB` of them).
bool DroppableMapping(const char* perms, unsigned long inode, const char* path, size_t privateKiB);

}  // namespace platform::memory
