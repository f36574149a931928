/*
 * Checks the music, sound and vibration switches against the integer preferences that hold them.
 * Each test starts from an emptied data folder, so a read finds either nothing or what the test
 * has just written, through the setters or straight through Prefs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/core/Files.h"
#include "platform/core/Prefs.h"
#include "progression/SettingData.h"

namespace fs = std::filesystem;

namespace {

class SettingDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
        // The folder name holds only the process id, so the tests of one run share it. Leftovers
        // must go before Prefs reloads, or unwritten switches would not be unwritten.
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::Files::SetDataDir(dir.string());
        platform::Prefs::Reload();
    }
    void TearDown() override {
        platform::Prefs::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SettingDataTest, UnwrittenSwitchesReadAsOn) {
    EXPECT_TRUE(SettingData::MusicEnable());
    EXPECT_TRUE(SettingData::SoundEnable());
    EXPECT_TRUE(SettingData::VibrationEnable());
    EXPECT_FALSE(SettingData::GetBool("SomethingElse", false));
}

TEST_F(SettingDataTest, SwitchesAreStoredAsIntegersUnderTheirKeysAndSurviveAReload) {
    SettingData::SetMusicEnable(false);
    SettingData::SetSoundEnable(true);
    SettingData::SetVibrationEnable(false);
    // A default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(platform::Prefs::GetInt("MusicEnable", -1), 0);
    EXPECT_EQ(platform::Prefs::GetInt("SoundEnable", -1), 1);
    EXPECT_EQ(platform::Prefs::GetInt("VibrationEnable", -1), 0);
    platform::Prefs::Reload();  // read back from the file
    EXPECT_FALSE(SettingData::MusicEnable());
    EXPECT_TRUE(SettingData::SoundEnable());
    EXPECT_FALSE(SettingData::VibrationEnable());
}

TEST_F(SettingDataTest, AnyPositiveIntegerIsOn) {
    const std::vector<std::pair<int, bool>> cases = {{2, true}, {1, true}, {0, false}, {-3, false}};
    for (auto [stored, on] : cases) {
        platform::Prefs::SetInt("SoundEnable", stored);
        EXPECT_EQ(SettingData::SoundEnable(), on) << stored;
    }
}

}  // namespace
