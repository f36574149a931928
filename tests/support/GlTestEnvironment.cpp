// Linked into every test program that renders or plays sound: offscreen video, silent audio,
// set from inside the program so the tests behave the same under any runner.
#include <cstdlib>

#include <gtest/gtest.h>

// Mesa keeps a few allocations until exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
}  // namespace
