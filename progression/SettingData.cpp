/*
 * Stores switches as integer preferences; any positive number reads as on, zero or less as off.
 */
#include "progression/SettingData.h"

#include "platform/core/Prefs.h"

bool SettingData::GetBool(const std::string& key, bool defaultValue) {
    return platform::Prefs::GetInt(key, defaultValue ? 1 : 0) > 0;
}

void SettingData::SetBool(const std::string& key, bool value) { platform::Prefs::SetInt(key, value ? 1 : 0); }
