#include "platform/media/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

namespace platform {

namespace {

template <class F>
bool Resolve(void* lib, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

struct Opened {
    MixerLibrary functions;
    bool ok = false;
    std::string error;
};

Opened OpenOnce() {
    Opened o;
    // The name of the runtime package's library (its ABI), as the linker would have recorded it.
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        o.error = std::string("cannot open SDL_mixer: ") + (why ? why : "unknown error");
        return o;
    }
    MixerLibrary& m = o.functions;
    std::string missing;
    Resolve(lib, "Mix_OpenAudio", m.OpenAudio, missing);
    Resolve(lib, "Mix_CloseAudio", m.CloseAudio, missing);
    Resolve(lib, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Resolve(lib, "Mix_ReserveChannels", m.ReserveChannels, missing);
    Resolve(lib, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, missing);
    Resolve(lib, "Mix_FreeChunk", m.FreeChunk, missing);
    Resolve(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
    Resolve(lib, "Mix_HaltChannel", m.HaltChannel, missing);
    Resolve(lib, "Mix_Volume", m.Volume, missing);
    if (!missing.empty()) {
        o.error = "SDL_mixer lacks " + missing;
        return o;  // the library stays loaded: closing it would buy nothing
    }
    o.ok = true;
    return o;
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    static const Opened opened = OpenOnce();
    if (!opened.ok) error = opened.error;
    return opened.ok ? &opened.functions : nullptr;
}

}  // namespace platform
