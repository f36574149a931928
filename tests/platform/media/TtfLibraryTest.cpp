// SDL_ttf (with FreeType, HarfBuzz and GLib) is loaded by the first font, outside the program's
// global scope, not by the start of the program.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "platform/media/Font.h"
#include "platform/media/TtfLibrary.h"

using namespace platform;

namespace {

bool Loaded(const char* library) { return dlopen(library, RTLD_LAZY | RTLD_NOLOAD) != nullptr; }
// A symbol of the library as the global scope sees it (a library opened RTLD_LOCAL is not there).
bool Global(const char* symbol) { return dlsym(RTLD_DEFAULT, symbol) != nullptr; }

TEST(TtfLibrary, IsLoadedByTheFirstFontAndStaysOutOfTheGlobalScope) {
    // A fresh run of this program (other tests here open fonts).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool atStart = Loaded("libSDL2_ttf-2.0.so.0") || Loaded("libharfbuzz.so.0");
            std::shared_ptr<Font> font = Font::Default();
            const bool drawn = font && font->GetGlyph('A', 20) && font->GetGlyph('A', 20)->page;
            const bool loaded = Loaded("libSDL2_ttf-2.0.so.0");
            const bool global = Global("TTF_Init") || Global("FT_Init_FreeType") || Global("hb_font_create");
            std::_Exit((atStart ? 1 : 0) | (drawn ? 0 : 2) | (loaded ? 0 : 4) | (global ? 8 : 0));
        },
        ::testing::ExitedWithCode(0), "");
    std::string error;
    EXPECT_NE(TtfLibrary::Open(error), nullptr) << error;
}

}  // namespace
