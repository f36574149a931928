#pragma once
// SDL_ttf, opened by the first font instead of linked. Debian's build brings FreeType, HarfBuzz,
// GLib, Graphite and PCRE2: linked, they sit in the program's global scope, which the loader
// searches for every symbol of every library opened after them (the GL driver's LLVM alone binds
// tens of thousands at context creation, each asking them all first). Opened with RTLD_LOCAL,
// only the fonts' own code sees them.
#include <SDL_ttf.h>

#include <string>

namespace platform {

struct TtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&TTF_GetFontOutline) GetFontOutline = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_GetFontKerningSizeGlyphs32) GetFontKerningSizeGlyphs32 = nullptr;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;

    // The library, opened on the first call and kept for the rest of the run; null (with the
    // reason in `error`) when it or one of these functions is missing.
    static const TtfLibrary* Open(std::string& error);
    // The library when a call to Open has opened it, else null (opens nothing).
    static const TtfLibrary* IfOpen();
};

}  // namespace platform
