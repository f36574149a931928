/*
 * Opens SDL_ttf at run time and fills a table with its functions. Open does the loading once and
 * gives later callers the same outcome; on success it also publishes the table for IfOpen, which
 * never loads anything itself.
 */
#include "platform/media/TtfLibrary.h"

#include <atomic>
#include <string>

#include "platform/media/RuntimeLibrary.h"

namespace platform {

namespace {

std::atomic<const TtfLibrary*> g_open{nullptr};

LoadedTable<TtfLibrary> OpenOnce() {
    // The name of the runtime package's library (its ABI), as the linker would have recorded it.
    return LoadTable<TtfLibrary>("libSDL2_ttf-2.0.so.0", "SDL_ttf", [](RuntimeLibrary& lib, TtfLibrary& t) {
        // Names and fields are paired by hand: swapping two with the same signature, such as Init
        // and WasInit, would still compile.
        lib.Resolve("TTF_Init", t.Init);
        lib.Resolve("TTF_WasInit", t.WasInit);
        lib.Resolve("TTF_OpenFont", t.OpenFont);
        lib.Resolve("TTF_OpenFontRW", t.OpenFontRW);
        lib.Resolve("TTF_CloseFont", t.CloseFont);
        lib.Resolve("TTF_SetFontHinting", t.SetFontHinting);
        lib.Resolve("TTF_SetFontStyle", t.SetFontStyle);
        lib.Resolve("TTF_SetFontOutline", t.SetFontOutline);
        lib.Resolve("TTF_GetFontOutline", t.GetFontOutline);
        lib.Resolve("TTF_SetFontSize", t.SetFontSize);
        lib.Resolve("TTF_FontAscent", t.FontAscent);
        lib.Resolve("TTF_FontLineSkip", t.FontLineSkip);
        lib.Resolve("TTF_GetFontKerningSizeGlyphs32", t.GetFontKerningSizeGlyphs32);
        lib.Resolve("TTF_GlyphIsProvided32", t.GlyphIsProvided32);
        lib.Resolve("TTF_GlyphMetrics32", t.GlyphMetrics32);
        lib.Resolve("TTF_RenderGlyph32_Blended", t.RenderGlyph32_Blended);
    });
}

}  // namespace

const TtfLibrary* TtfLibrary::Open(std::string& error) {
    // A local static is initialised once even when threads race here. A failure is kept as well,
    // so later calls report it without trying again.
    static const LoadedTable<TtfLibrary> opened = OpenOnce();
    if (!opened.ok) error = opened.error;
    if (opened.ok) g_open.store(&opened.functions);
    return opened.ok ? &opened.functions : nullptr;
}

// Stays null after a failed Open too.
const TtfLibrary* TtfLibrary::IfOpen() { return g_open.load(); }

}  // namespace platform
