#pragma once
// A private data folder for one fuzzing process (in memory when /dev/shm exists), a fixed
// device id, quiet logs and no disk flushes: each input costs microseconds, not a sync.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/LocalData.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace fuzzing {

inline const char* kDevice = "fuzz-device";

inline const std::string& Folder() {
    static const std::string dir = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::filesystem::path d = base / ("squad_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        platform::Files::SetDataDir(d.string());
        platform::Device::SetUniqueIdentifierOverride(kDevice);
        platform::Log::SetQuiet(true);
        Tessera::LocalData::SetFlushOnSave(false);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(platform::Files::DataDir(), ec);
        });
        return d.string();
    }();
    return dir;
}

// Empties the folder and forgets every record in memory: a cold start.
inline void ColdStart() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(e.path(), ec);
    Tessera::LocalData::ResetSession();
    (void)Tessera::LocalData::TakeNotices();
}

}  // namespace fuzzing
