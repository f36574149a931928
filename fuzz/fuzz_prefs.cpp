// The preferences file: read at first use, values looked up, then written back.
#include <cstdint>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ColdStart();
    platform::Files::WriteAtomic(platform::Files::DataPath(platform::Prefs::FileName()),
                                 std::string(reinterpret_cast<const char*>(data), size));
    platform::Prefs::Reload();
    (void)platform::Prefs::GetInt("MusicEnable", 1);
    (void)platform::Prefs::GetFloat("vlr", 0.f);
    (void)platform::Prefs::GetString("ADS_GDPRP", "");
    platform::Prefs::SetInt("SoundEnable", 0);  // writes the whole file back
    platform::Prefs::Reload();
    if (platform::Prefs::GetInt("SoundEnable", 1) != 0) std::abort();
    return 0;
}
