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

    // False also when the test itself fails; ExistsChecked throws std::runtime_error then.
    static bool Exists(const std::string& path);
    static bool ExistsChecked(const std::string& path);
    // The whole file; nullopt when it cannot be read (a folder included).
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes to path + ".tmp", then renames it over path. With flush, the file is flushed to
    // the disk before the rename and its folder after it, so a power cut leaves the old file
    // or the new one, never an empty or partial one.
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
