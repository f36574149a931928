#include "platform/media/MemoryReport.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/media/Sprite.h"
#include "platform/media/gl/GlObjectCounts.h"
#include "platform/media/gl/Renderer.h"

namespace platform {

namespace {
// A "VmRSS:   1234 kB" line of /proc/self/status, in KiB; -1 where there is none.
long StatusKiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kib = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kib;
}
}  // namespace

std::string MemoryReportLine() {
    const struct mallinfo2 mi = mallinfo2();
    const double heapMiB = static_cast<double>(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
    // Resident anonymous memory is the heap and the driver's buffers; resident file pages are
    // mostly the code of the libraries (the software GL driver and its compiler).
    char head[256];
    std::snprintf(head, sizeof head,
                  "memory: heap %.1f MiB, rss %.1f MiB (anonymous %.1f, file %.1f), peak %.1f MiB; atlas pages %zu; gl: ",
                  heapMiB, StatusKiB("VmRSS") / 1024.0, StatusKiB("RssAnon") / 1024.0, StatusKiB("RssFile") / 1024.0,
                  StatusKiB("VmHWM") / 1024.0, SpriteAtlas::Pages().size());
    std::string line = head + gl_count::Live().Describe();
    // What the software renderer bins grows with the triangles of a frame.
    if (Renderer* r = Renderer::Current()) {
        const RenderStats busiest = r->TakeBusiestFrame();
        line += "; busiest frame " + std::to_string(busiest.triangles) + " triangles in " +
                std::to_string(busiest.drawCalls) + " draws";
    }
    return line;
}

}  // namespace platform
