// The environment these tests need, set from inside the program as well, so they behave
// the same whether a runner passes the variables or not.
#include <cstdlib>

#include <gtest/gtest.h>

// Mesa keeps a few allocations until exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);
}  // namespace
