#pragma once
// The three switches of the settings screen, kept in the key-value preferences
// (not in the player record) as integers: 1 = on, 0 = off; a missing key reads as on.
#include <string>

class SettingData {
public:
    static constexpr const char* MUSIC_KEY = "MusicEnable";
    static constexpr const char* SOUND_KEY = "SoundEnable";
    static constexpr const char* VIBRATION_KEY = "VibrationEnable";

    // The preference integer under key (defaultValue stored as 1 or 0) is greater than 0.
    static bool GetBool(const std::string& key, bool defaultValue);
    // Stores 1 or 0 under key.
    static void SetBool(const std::string& key, bool value);

    static bool MusicEnable() { return GetBool(MUSIC_KEY, true); }
    static void SetMusicEnable(bool value) { SetBool(MUSIC_KEY, value); }
    static bool SoundEnable() { return GetBool(SOUND_KEY, true); }
    static void SetSoundEnable(bool value) { SetBool(SOUND_KEY, value); }
    static bool VibrationEnable() { return GetBool(VIBRATION_KEY, true); }
    static void SetVibrationEnable(bool value) { SetBool(VIBRATION_KEY, value); }
};
