/*
 * Keeps painted pixels in one file: a header naming the format and the build, then entries of
 * head, key and pixels. Find() and Keep() do nothing until Use() has opened the file, checked its
 * header and listed its entries; after that Find() reads pixels from disk through the list, and
 * Keep() appends an entry and lists it. They share one Store, whose fd is also the on switch: a
 * failed write closes it, and callers then just find nothing.
 */
#include "platform/media/PaintedArtCache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace platform::PaintedArtCache {

namespace {

constexpr char kFormat[] = "painted art 1\n";  // then the build's identity and a newline
constexpr uint32_t kEntryMark = 0x54524150;     // "PART"
// Keep() refuses what ReadIndex() would reject, by this limit and the next. An entry accepted by
// the one and not by the other would end the index there at the next start and cost every entry
// behind it.
constexpr uint32_t kLongestKey = 256;
constexpr uint32_t kLargestSide = 512;          // AddLazy paints larger art at once, uncached

// Written to the file as it lies in memory, 20 bytes, so a change of its fields is a change of the
// file format.
struct EntryHead {
    uint32_t mark, keyBytes, width, height, crc;
};
struct Entry {
    off_t pixelsAt = 0;
    int width = 0, height = 0;
    uint32_t crc = 0;
};
struct Store {
    int fd = -1;
    std::string path, header;
    std::unordered_map<std::string, Entry> entries;
    off_t end = 0;  // where the next entry goes
};
Store& S() {
    static Store s;
    return s;
}

void Close() {
    Store& s = S();
    if (s.fd >= 0) close(s.fd);
    s.fd = -1;
    s.entries.clear();
    s.end = 0;
}

bool ReadAt(int fd, void* to, size_t bytes, off_t at) {
    return pread(fd, to, bytes, at) == static_cast<ssize_t>(bytes);
}

// Empties the file down to its header.
void StartAgain() {
    // Needs an open fd and the header already set. Entries are forgotten first because their
    // offsets point into the part cut away.
    Store& s = S();
    s.entries.clear();
    s.end = static_cast<off_t>(s.header.size());
    if (ftruncate(s.fd, 0) != 0 || pwrite(s.fd, s.header.data(), s.header.size(), 0) != static_cast<ssize_t>(s.header.size())) {
        Log::Warning("Cannot write the painted-art cache " + s.path + ": " + std::strerror(errno));
        Close();
    }
}

// The key is summed before the pixels, so an entry whose key was damaged fails the check as well.
uint32_t Checksum(const std::string& key, const uint8_t* pixels, size_t bytes) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(key.data()), static_cast<uInt>(key.size()));
    return static_cast<uint32_t>(crc32(crc, pixels, static_cast<uInt>(bytes)));
}

// Lists the entries after the header; the file ends at the first one that is cut or damaged.
void ReadIndex(off_t size) {
    Store& s = S();
    off_t at = static_cast<off_t>(s.header.size());
    EntryHead h{};
    // An entry's head and the longest key in one read (a start lists some hundreds of entries).
    char head[sizeof h + kLongestKey];
    // With a 55-byte header, a 10-byte key and a 32 x 32 image, the first entry starts at 55, its
    // pixels at 55 + 20 + 10 = 85, and the next entry at 85 + 4096 = 4181.
    while (at + static_cast<off_t>(sizeof h) <= size) {
        const ssize_t got = pread(s.fd, head, sizeof head, at);
        // Near the end of the file the read comes back short; that is fine as long as it holds the
        // head and, checked below, the whole key.
        if (got < static_cast<ssize_t>(sizeof h)) break;
        std::memcpy(&h, head, sizeof h);
        if (h.mark != kEntryMark || h.keyBytes == 0 || h.keyBytes > kLongestKey || h.width == 0 ||
            h.width > kLargestSide || h.height == 0 || h.height > kLargestSide)
            break;
        const off_t pixelsAt = at + static_cast<off_t>(sizeof h + h.keyBytes);
        const off_t next = pixelsAt + static_cast<off_t>(h.width) * h.height * 4;
        if (next > size || got < static_cast<ssize_t>(sizeof h + h.keyBytes)) break;
        s.entries[std::string(head + sizeof h, h.keyBytes)] =
            Entry{pixelsAt, static_cast<int>(h.width), static_cast<int>(h.height), h.crc};
        at = next;
    }
    s.end = at;
    // Cuts the rejected tail off, so no stale bytes lie behind the next entry, which goes to
    // s.end.
    if (at != size && ftruncate(s.fd, at) != 0) Close();
}

}  // namespace

std::string ProgramBuildId() {
    std::string id;
    // The first object listed is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                // Segment addresses are relative to where the program was loaded, hence the added
                // base.
                const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
                const uint8_t* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const uint8_t* name = at + sizeof(ElfW(Nhdr));
                    // Name and descriptor are each padded to 4 bytes: a 5-byte name takes 8.
                    const uint8_t* desc = name + ((note->n_namesz + 3) & ~3u);
                    if (desc + note->n_descsz > end) break;
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        static const char hex[] = "0123456789abcdef";
                        auto& s = *static_cast<std::string*>(out);
                        for (uint32_t k = 0; k < note->n_descsz; ++k) {
                            s += hex[desc[k] >> 4];
                            s += hex[desc[k] & 15];
                        }
                        // A non-zero return ends the walk over the loaded objects.
                        return 1;
                    }
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;  // the program has none: the libraries' would not name it
        },
        &id);
    return id;
}

void Use(const std::string& path, const std::string& identity) {
    // Closing first means that every early return below leaves the cache off, not on the previous
    // file.
    Close();
    Store& s = S();
    s.path = path;
    if (path.empty() || identity.empty()) return;
    s.header = std::string(kFormat) + identity + "\n";
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    s.fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (s.fd < 0) {
        Log::Warning("Cannot open the painted-art cache " + path + ": " + std::strerror(errno));
        return;
    }
    struct stat st {};
    std::string header(s.header.size(), '\0');
    // A file shorter than the header fails the read, so a newly created one takes this branch too.
    if (fstat(s.fd, &st) != 0 || !ReadAt(s.fd, header.data(), header.size(), 0) || header != s.header) {
        StartAgain();  // new, of another build, or damaged at its start
        return;
    }
    ReadIndex(st.st_size);
}

bool enabled() { return S().fd >= 0; }

namespace {

// The pixels of a listed entry; empty (and the file started again) when they are damaged.
ImageData ReadEntry(const std::string& key, const Entry& e) {
    Store& s = S();
    ImageData image(e.width, e.height);
    if (!ReadAt(s.fd, image.rgba.data(), image.rgba.size(), e.pixelsAt) ||
        Checksum(key, image.rgba.data(), image.rgba.size()) != e.crc) {
        Log::Warning("The painted-art cache " + s.path + " is damaged; it is painted again");
        // This clears the map that e refers into, so e must not be read after it.
        StartAgain();
        return {};
    }
    return image;
}

}  // namespace

ImageData Find(const std::string& key, int w, int h) {
    Store& s = S();
    if (s.fd < 0) return {};
    auto it = s.entries.find(key);
    // Another size counts as missing; the caller can paint again and Keep() the result, which
    // replaces the listed entry.
    if (it == s.entries.end() || it->second.width != w || it->second.height != h) return {};
    return ReadEntry(key, it->second);
}

ImageData Find(const std::string& key) {
    Store& s = S();
    if (s.fd < 0) return {};
    auto it = s.entries.find(key);
    return it == s.entries.end() ? ImageData{} : ReadEntry(key, it->second);
}

// The index works out an entry's length as width * height * 4, so image.rgba must hold exactly
// that many bytes.
void Keep(const std::string& key, const ImageData& image) {
    Store& s = S();
    if (s.fd < 0 || key.empty() || key.size() > kLongestKey || image.empty() ||
        image.width > static_cast<int>(kLargestSide) || image.height > static_cast<int>(kLargestSide))
        return;
    const EntryHead h{kEntryMark, static_cast<uint32_t>(key.size()), static_cast<uint32_t>(image.width),
                      static_cast<uint32_t>(image.height), Checksum(key, image.rgba.data(), image.rgba.size())};
    std::vector<uint8_t> bytes(sizeof h + key.size() + image.rgba.size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, key.data(), key.size());
    std::memcpy(bytes.data() + sizeof h + key.size(), image.rgba.data(), image.rgba.size());
    // One write: an entry is in the file whole or (after a crash) cut, which the index drops.
    if (pwrite(s.fd, bytes.data(), bytes.size(), s.end) != static_cast<ssize_t>(bytes.size())) {
        Log::Warning("Cannot write the painted-art cache " + s.path + ": " + std::strerror(errno));
        Close();
        return;
    }
    s.entries[key] = Entry{s.end + static_cast<off_t>(sizeof h + key.size()), image.width, image.height, h.crc};
    // Moves on only after a complete write, so s.end stays at the end of the last whole entry.
    s.end += static_cast<off_t>(bytes.size());
}

}  // namespace platform::PaintedArtCache
