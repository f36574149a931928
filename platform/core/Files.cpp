/*
 * Resolves paths under the data and assets folders and reads, writes and copies whole files. Both
 * folders live in function-local statics that take their default from the environment on first use
 * and can be replaced by the setters. Reads report failure as nullopt and writes as false; only
 * ExistsChecked throws on purpose. WriteAtomic is the careful path: it fills a sibling temporary
 * file, closes it and only then renames it over the target.
 */
#include "platform/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset, so the result never becomes a path at the
    // root such as "/squad-merge".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/squad-merge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/squad-merge";
    return "./squad-merge-data";
}

std::string DefaultAssetsDir() {
    // The environment wins over the folder compiled in, which wins over the relative "assets".
    if (const char* env = std::getenv("SQUAD_ASSETS_DIR"); env && *env) return env;
#ifdef ASSETS_DIR
    return ASSETS_DIR;
#else
    return "assets";
#endif
}

std::string& DataDirRef() {
    // Evaluated once, at the first call; later changes to the environment have no effect.
    static std::string dir = DefaultDataDir();
    return dir;
}

std::string& AssetsDirRef() {
    static std::string dir = DefaultAssetsDir();
    return dir;
}

// A single write may accept only part of the bytes: if 4 of 10 go through, the next call starts at
// offset 4 with 6 left. A call interrupted by a signal before writing anything is repeated.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const std::string& Files::DataDir() { return DataDirRef(); }
void Files::SetDataDir(const std::string& dir) { DataDirRef() = dir; }
std::string Files::DataPath(const std::string& name) { return DataDirRef() + "/" + name; }

const std::string& Files::AssetsDir() { return AssetsDirRef(); }
void Files::SetAssetsDir(const std::string& dir) { AssetsDirRef() = dir; }
std::string Files::AssetPath(const std::string& relative) { return AssetsDirRef() + "/" + relative; }

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::ExistsChecked(const std::string& path) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (ec) throw std::runtime_error("Cannot test whether " + path + " exists: " + ec.message());
    return exists;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;  // a folder opens as a stream but has no bytes
    // Opened at the end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Read straight into a string of the file's size (a stream copy doubled the time of every
    // asset read); a file without a size (a pipe, /proc) is copied as a stream.
    const std::streamoff size = in.tellg();
    if (size > 0 && in.seekg(0)) {
        std::string bytes(static_cast<size_t>(size), '\0');
        in.read(bytes.data(), size);
        if (in.bad()) return std::nullopt;
        // The file may have shrunk since its size was taken; gcount is what was really read. Such
        // a short read sets eof and fail but not bad, so it passes the check above.
        bytes.resize(static_cast<size_t>(in.gcount()));
        return bytes;
    }
    // A failed tellg or seek leaves the fail bit set, and seekg does nothing until it is cleared.
    // Empty files also come this way and give an empty string, not nullopt.
    in.clear();
    in.seekg(0);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Files::EnsureDir(const std::string& dir) {
    // The empty path stands for the current folder, so there is nothing to create.
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The answer comes from this test because create_directories returns false for a folder that
    // already exists.
    return fs::is_directory(dir, ec);
}

bool Files::WriteAtomic(const std::string& path, const std::string& bytes, bool flush) {
    fs::path target(path);
    if (target.has_parent_path() && !EnsureDir(target.parent_path().string())) {
        Log::Error("Cannot create folder for " + path);
        return false;
    }
    // Kept beside the target, since rename cannot cross file systems.
    std::string tmp = path + ".tmp";
    // Readable and writable by the owner only; O_TRUNC discards whatever an earlier interrupted
    // write left under this name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Cannot write " + tmp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // Must come before the rename: otherwise the new name could reach the disk ahead of the bytes
    // it points to.
    if (ok && flush) ok = ::fsync(fd) == 0;
    // The close stands on the left of && so that the descriptor is released even when writing
    // failed. An error reported only at close also fails the write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("Cannot write " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on the disk too.
    if (flush) {
        // A bare file name has no parent path, so its folder is the current one.
        const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
        int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = dirFd >= 0 && ::fsync(dirFd) == 0;
        if (dirFd >= 0) ::close(dirFd);
        if (!synced) {
            Log::Error("Cannot flush the folder of " + path + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    // False both when nothing was there to remove and when the removal failed.
    return fs::remove(path, ec);
}

bool Files::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Passing ec makes failures come back as a value to log instead of a filesystem exception.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) Log::Error("Cannot copy " + from + " to " + to + ": " + ec.message());
    return !ec;
}

}  // namespace platform
