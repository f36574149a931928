/*
 * Checks how the typed resource registry answers a path: from added values first, then from
 * providers matched by prefix, then with null. The registry is static, so the fixture empties it
 * before and after each test to stop entries leaking into the next one. A sprite carries a string
 * naming the registration that made it, so one comparison shows both the source and the path that
 * source received.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

using namespace platform;

namespace {

struct Sprite {
    std::string made;  // which registration produced it
};
struct Clip {
    std::string made;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Resources::Clear();
    }
    void TearDown() override { Resources::Clear(); }

    static Resources::Provider<Sprite> Maker(const std::string& tag) {
        // The tag is captured by value because the provider is kept and called after Maker has
        // returned.
        return [tag](const std::string& path) { return std::make_shared<Sprite>(Sprite{tag + ":" + path}); };
    }
    static std::string Made(const std::string& path) {
        auto s = Resources::Get<Sprite>(path);
        return s ? s->made : "none";
    }
};

TEST_F(ResourcesTest, ExactValuesThenLongestPrefixThenNone) {
    Resources::Add("Flags/FR", std::make_shared<Sprite>(Sprite{"file"}));
    // The shorter prefix is registered first, so a lookup that took the first match would give
    // "flags:" for "Flags/Big/DE".
    Resources::AddProvider<Sprite>("Flags/", Maker("flags"));
    Resources::AddProvider<Sprite>("Flags/Big/", Maker("big"));
    Resources::AddProvider<Sprite>("Icons/", [](const std::string& path) {
        return path == "Icons/Coin" ? std::make_shared<Sprite>(Sprite{"coin"}) : nullptr;
    });
    Resources::AddProvider<Sprite>("", Maker("any"));
    struct Case {
        const char* path;
        const char* expected;
    };
    // In the last two rows the "assets/" prefix, the leading slash and the backslashes are gone by
    // the time the provider sees the path.
    const Case cases[] = {
        {"Flags/FR", "file"},
        {"Flags/DE", "flags:Flags/DE"},
        {"Flags/Big/DE", "big:Flags/Big/DE"},
        {"Icons/Coin", "coin"},
        {"Icons/Gem", "any:Icons/Gem"},  // the longer prefix declined: the shorter one serves
        {"assets/Flags/DE", "flags:Flags/DE"},
        {"\\Flags\\DE", "flags:Flags/DE"},
    };
    for (const Case& c : cases) EXPECT_EQ(Made(c.path), c.expected) << c.path;
    EXPECT_EQ(Resources::Get<Clip>("Flags/FR"), nullptr);  // types do not mix
}

TEST_F(ResourcesTest, MissingReadsAsNoneQuietlyAndResolvesOnceAProviderArrives) {
    LogCapture log;
    EXPECT_EQ(Resources::Get<Sprite>("Flags/XX"), nullptr);
    EXPECT_FALSE(Resources::Has<Sprite>("Flags/XX"));
    // The misses above must not be remembered, or this provider would not be asked.
    Resources::AddProvider<Sprite>("Flags/", Maker("late"));
    EXPECT_EQ(Made("Flags/XX"), "late:Flags/XX");
    // Removal must also drop what the provider already made, as "Flags/XX" was served just above.
    Resources::RemoveProvider<Sprite>("Flags/");
    EXPECT_EQ(Made("Flags/XX"), "none");
    // A failing generator is logged and reads as none.
    Resources::AddProvider<Sprite>("Bad/", [](const std::string&) -> std::shared_ptr<Sprite> {
        throw std::runtime_error("no pixels");
    });
    EXPECT_EQ(Made("Bad/1"), "none");
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Bad/1"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ResourcesTest, GeneratedValuesAreCachedUntilTheCacheIsCleared) {
    Resources::AddProvider<Sprite>("Gen/", Maker("gen"));
    auto first = Resources::Get<Sprite>("Gen/a");
    EXPECT_EQ(Resources::Get<Sprite>("Gen/a"), first);
    EXPECT_EQ(Resources::Get<const Sprite>("Gen/a"), first);
    Resources::ClearCache();
    auto again = Resources::Get<Sprite>("Gen/a");
    ASSERT_NE(again, nullptr);
    // first is still held, so a new sprite cannot reuse its address and differing pointers prove a
    // fresh object.
    EXPECT_NE(again, first);
    // Added values replace earlier ones and can be removed again.
    Resources::Add("Gen/a", std::make_shared<Sprite>(Sprite{"added"}));
    EXPECT_EQ(Made("Gen/a"), "added");
    Resources::Remove<Sprite>("Gen/a");
    EXPECT_EQ(Made("Gen/a"), "gen:Gen/a");
}

}  // namespace
