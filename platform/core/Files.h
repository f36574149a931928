#pragma once
// The private data folder and whole-file access. Every write that replaces a
// file goes through a temporary file and an atomic rename, so a crash never
// leaves half a file behind.
#include <optional>
#include <string>

namespace platform {

class Files {
public:
    // The private data folder; set from --data-dir, else the user's data folder for the game.
    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    // DataDir() + "/" + name.
    static std::string DataPath(const std::string& name);

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes to path + ".tmp", optionally flushes it to disk, then renames it over path.
    // On failure the old file is untouched and false is returned (with an error logged).
    static bool WriteAtomic(const std::string& path, const std::string& bytes, bool flush = false);
    static bool Remove(const std::string& path);
    static bool Copy(const std::string& from, const std::string& to);
    static bool EnsureDir(const std::string& dir);
    // The folder of the authored content (assets/); overridable for tests and installs.
    static const std::string& AssetsDir();
    static void SetAssetsDir(const std::string& dir);
    static std::string AssetPath(const std::string& relative);
};

}  // namespace platform
