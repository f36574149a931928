/*
 * Fills a table of SDL_mixer functions at run time; Open() hands out the one table that OpenOnce()
 * makes.
 */
#include "platform/media/MixerLibrary.h"

#include <string>

#include "platform/media/RuntimeLibrary.h"

namespace platform {

namespace {

LoadedTable<MixerLibrary> OpenOnce() {
    // The name of the runtime package's library (its ABI), as the linker would have recorded it.
    return LoadTable<MixerLibrary>("libSDL2_mixer-2.0.so.0", "SDL_mixer", [](RuntimeLibrary& lib, MixerLibrary& m) {
        lib.Resolve("Mix_OpenAudio", m.OpenAudio);
        lib.Resolve("Mix_CloseAudio", m.CloseAudio);
        lib.Resolve("Mix_AllocateChannels", m.AllocateChannels);
        lib.Resolve("Mix_ReserveChannels", m.ReserveChannels);
        lib.Resolve("Mix_QuickLoad_RAW", m.QuickLoad_RAW);
        lib.Resolve("Mix_FreeChunk", m.FreeChunk);
        lib.Resolve("Mix_PlayChannelTimed", m.PlayChannelTimed);
        lib.Resolve("Mix_HaltChannel", m.HaltChannel);
        lib.Resolve("Mix_Volume", m.Volume);
    });
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    // Initialised on the first call only, so a failed load is remembered too: later calls report
    // the same error without trying again. On success the returned pointer stays valid, since the
    // table is static.
    static const LoadedTable<MixerLibrary> opened = OpenOnce();
    if (!opened.ok) error = opened.error;
    return opened.ok ? &opened.functions : nullptr;
}

}  // namespace platform
