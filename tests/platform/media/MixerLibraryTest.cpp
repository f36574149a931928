// SDL_mixer is loaded by the start of the sound, not by the start of the program.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "platform/media/Audio.h"
#include "platform/media/MixerLibrary.h"

using namespace platform;

namespace {

bool MixerLoaded() { return dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr; }

TEST(MixerLibrary, IsLoadedWhenTheSoundStartsAndNotBefore) {
    // A fresh run of this program (other tests here open the sound), on the dummy audio driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool atStart = MixerLoaded();
            SoundManager::Init(true);
            const bool headless = MixerLoaded();
            SoundManager::Shutdown();
            SoundManager::Init(false);
            const bool withSound = MixerLoaded() && SoundManager::audible();
            SoundManager::Shutdown();
            std::_Exit((atStart ? 1 : 0) | (headless ? 2 : 0) | (withSound ? 0 : 4));
        },
        ::testing::ExitedWithCode(0), "");
    std::string error;
    EXPECT_NE(MixerLibrary::Open(error), nullptr) << error;
}

}  // namespace
