#include "platform/media/TtfLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

namespace platform {

namespace {

template <class F>
void Resolve(void* lib, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    if (!out && missing.empty()) missing = name;
}

struct Opened {
    TtfLibrary functions;
    bool ok = false;
    std::string error;
};

std::atomic<const TtfLibrary*> g_open{nullptr};

Opened OpenOnce() {
    Opened o;
    // The name of the runtime package's library (its ABI), as the linker would have recorded it.
    void* lib = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        o.error = std::string("cannot open SDL_ttf: ") + (why ? why : "unknown error");
        return o;
    }
    TtfLibrary& t = o.functions;
    std::string missing;
    Resolve(lib, "TTF_Init", t.Init, missing);
    Resolve(lib, "TTF_WasInit", t.WasInit, missing);
    Resolve(lib, "TTF_OpenFont", t.OpenFont, missing);
    Resolve(lib, "TTF_OpenFontRW", t.OpenFontRW, missing);
    Resolve(lib, "TTF_CloseFont", t.CloseFont, missing);
    Resolve(lib, "TTF_SetFontHinting", t.SetFontHinting, missing);
    Resolve(lib, "TTF_SetFontStyle", t.SetFontStyle, missing);
    Resolve(lib, "TTF_SetFontOutline", t.SetFontOutline, missing);
    Resolve(lib, "TTF_GetFontOutline", t.GetFontOutline, missing);
    Resolve(lib, "TTF_SetFontSize", t.SetFontSize, missing);
    Resolve(lib, "TTF_FontAscent", t.FontAscent, missing);
    Resolve(lib, "TTF_FontLineSkip", t.FontLineSkip, missing);
    Resolve(lib, "TTF_GetFontKerningSizeGlyphs32", t.GetFontKerningSizeGlyphs32, missing);
    Resolve(lib, "TTF_GlyphIsProvided32", t.GlyphIsProvided32, missing);
    Resolve(lib, "TTF_GlyphMetrics32", t.GlyphMetrics32, missing);
    Resolve(lib, "TTF_RenderGlyph32_Blended", t.RenderGlyph32_Blended, missing);
    if (!missing.empty()) {
        o.error = "SDL_ttf lacks " + missing;
        return o;  // the library stays loaded: closing it would buy nothing
    }
    o.ok = true;
    return o;
}

}  // namespace

const TtfLibrary* TtfLibrary::Open(std::string& error) {
    static const Opened opened = OpenOnce();
    if (!opened.ok) error = opened.error;
    if (opened.ok) g_open.store(&opened.functions);
    return opened.ok ? &opened.functions : nullptr;
}

const TtfLibrary* TtfLibrary::IfOpen() { return g_open.load(); }

}  // namespace platform
