#pragma once
// Folders for tests that run the game: the authored content of this checkout, and a data
// folder of the running test's own (named after the program, the process and the test).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/core/Files.h"

namespace testsupport {

// Points the engine at assets/ and returns a fresh, empty data folder for the current test.
inline std::filesystem::path PrepareGameTestFolders(const std::string& prefix) {
    platform::Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                (prefix + "_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void RemoveTestFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace testsupport
