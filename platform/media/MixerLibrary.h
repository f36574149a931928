#pragma once
// SDL_mixer, opened when the sound starts instead of when the program starts. Debian's build of
// the library links a score of decoder libraries (MIDI synthesis with its GLib, JACK, FLAC, MP3,
// Opus...) that the loader would map and relocate at every start, about 8 ms, also for runs that
// never open the audio device (pictures, headless runs, tools, tests). The game hands the mixer
// raw samples only, so none of them is used.
#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    // The library, opened on the first call and kept for the rest of the run; null (with the
    // reason in `error`) when it or one of these functions is missing.
    static const MixerLibrary* Open(std::string& error);
};

}  // namespace platform
