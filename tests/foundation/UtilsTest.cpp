/*
 * Checks the foundation helpers against hand-worked results: number formatting, angles, byte
 * order, list and random helpers, coloured logging and tables keyed by an enumeration. Most tests
 * call a helper directly and compare its result with a literal, often through a local table of
 * cases. The random tests use fixed seeds, so that their draws repeat. The seed and the quiet log
 * setting are process-wide, while the scene test builds its own engine and has to run a frame
 * before destroyed children are gone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "foundation/EnumResource.h"
#include "foundation/LogUtils.h"
#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace Tessera;

namespace {
enum class Booster { Thunder = 0, Heal = 1, Shield = 2 };
}
// The order given here is the order Keys() returns and the order in which EnumResource pairs items
// with keys. The random test also expects exactly these three values to turn up.
TESSERA_ENUM_VALUES(Booster, Booster::Thunder, Booster::Heal, Booster::Shield)

namespace {

// Digits are cut off, not rounded, and a larger unit starts at 10000 of the smaller one: 9999999
// is still 9999K, while 10000000 becomes 10M. The 9B row shows that the unit is picked in single
// precision, where 9999999999 equals 1e10, but the division keeps the exact integer and yields 9.
// T is the last unit, so the extremes keep seven digits. The int64 minimum matters because its
// negation does not fit in an int64.
TEST(UtilsFormatTest, NumberToKMB) {
    struct Case { int64_t n; const char* text; };
    for (const Case& c : std::vector<Case>{{0, "0"},
                                           {9999, "9999"},
                                           {10000, "10K"},
                                           {99999, "99K"},
                                           {100000, "100K"},
                                           {1234567, "1234K"},
                                           {9999999, "9999K"},
                                           {10000000, "10M"},
                                           {12345678, "12M"},
                                           {15000000000LL, "15B"},
                                           {-25000, "-25K"},
                                           {-9999, "-9999"},
                                           {9999999999LL, "9B"},        // single precision already reaches 1e10
                                           {99999999999999LL, "99T"},
                                           {std::numeric_limits<int64_t>::max(), "9223372T"},
                                           {std::numeric_limits<int64_t>::min(), "-9223372T"}})
        EXPECT_EQ(Utils::NumberToKMB(c.n), c.text) << c.n;
}

// This form keeps at most two decimals, drops trailing zeros, changes unit at 1000 and shows
// negatives as 0. The unit is chosen before rounding, so 999999 becomes 999.999 and then 1000K
// instead of 1M. EE is the last unit, which is why 5e30 reads 5000EE.
TEST(UtilsFormatTest, NumberToKMBWithDot) {
    struct Case { float n; const char* text; };
    for (const Case& c : std::vector<Case>{{0.f, "0"},
                                           {-3.f, "0"},
                                           {0.5f, "0.5"},
                                           {0.004f, "0"},
                                           {0.005f, "0"},  // the float is 0.0049999998
                                           {0.006f, "0.01"},
                                           {999.f, "999"},
                                           {1000.f, "1K"},
                                           {1500.f, "1.5K"},
                                           {1234.5f, "1.23K"},
                                           {1005.f, "1.01K"},  // 1.005 rounds up on its 15 significant digits
                                           {999999.f, "1000K"},
                                           {2e6f, "2M"},
                                           {2e15f, "2AA"},
                                           {5e27f, "5EE"},
                                           {5e30f, "5000EE"}})
        EXPECT_EQ(Utils::NumberToKMBWithDot(c.n), c.text) << c.n;
}

TEST(UtilsMathTest, AnglesAndRectangles) {
    for (auto [in, out] : std::vector<std::pair<float, float>>{{370, 10}, {-10, 350}, {360, 0}, {10, 10}, {720, 0}, {-360, 0}, {0, 0}})
        EXPECT_FLOAT_EQ(Utils::Clamp0360(in), out) << in;

    // Degrees turn counter-clockwise. For (2, 1) by -90 the cosine is 0 and the sine is -1, which
    // gives (1, -2). The tolerance absorbs a cosine that is not exactly 0 in floating point.
    glm::vec2 r = Utils::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    glm::vec2 r2 = Utils::RotateVector2({2, 1}, -90);
    EXPECT_NEAR(r2.x, 1, 1e-6);
    EXPECT_NEAR(r2.y, -2, 1e-6);

    // The border counts as inside, so both corners give false.
    const glm::vec2 bl{0, 0}, tr{4, 2};
    struct Case { glm::vec2 p; bool outside; };
    for (const Case& c : std::vector<Case>{{{1, 1}, false}, {{0, 0}, false}, {{4, 2}, false}, {{2, 2.01f}, true},
                                           {{-0.1f, 1}, true}, {{4.1f, 1}, true}, {{2, -0.1f}, true}})
        EXPECT_EQ(Utils::Outside(c.p, bl, tr), c.outside) << c.p.x << "," << c.p.y;
}

TEST(UtilsMathTest, BigEndianBytes) {
    EXPECT_EQ(Utils::GetBytes(0x01020304), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(Utils::GetBytes(-2), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}));
    // Read with the most significant byte first this is 0x80000001, the int32 minimum plus one.
    // GetInt changes its argument, so a second call on the same vector would read a different
    // number.
    std::vector<uint8_t> bytes{0x80, 0, 0, 1};
    EXPECT_EQ(Utils::GetInt(bytes), std::numeric_limits<int32_t>::min() + 1);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0x80}));  // reversed in place
    std::vector<uint8_t> tooShort{1, 2, 3};
    EXPECT_THROW(Utils::GetInt(tooShort), std::invalid_argument);
}

TEST(UtilsListTest, ResizeRandomAndEmptiness) {
    std::vector<int> v{1, 2, 3, 4};
    Utils::Resize(v, 2);
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
    Utils::Resize(v, 5, 9);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 9, 9, 9}));
    EXPECT_GE(v.capacity(), 5u);
    Utils::Resize(v, 5, 0);
    EXPECT_EQ(v.size(), 5u);
    EXPECT_THROW(Utils::Resize(v, -1), std::out_of_range);

    std::vector<int>* none = nullptr;
    std::vector<int> empty;
    EXPECT_TRUE(Utils::IsNullOrEmpty(none));
    EXPECT_TRUE(Utils::IsNullOrEmpty(empty));
    // Also shows that the refused resize to -1 did not empty the list.
    EXPECT_FALSE(Utils::IsNullOrEmpty(v));

    EXPECT_THROW(Utils::GetRandom(empty), std::out_of_range);
    // With 200 draws from three values, a fair generator misses one with a chance of about 2e-35,
    // and the fixed seed makes the outcome repeatable.
    platform::Random::SetSeed(7);
    std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    std::set<Booster> boosters;
    for (int i = 0; i < 200; ++i) {
        seen.insert(Utils::GetRandom(names));
        boosters.insert(Utils::GetRandom<Booster>());
    }
    // The seed is shared by the whole process, so it is cleared before later tests draw.
    platform::Random::ClearSeed();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(boosters.size(), 3u);
}

TEST(UtilsRandomTest, GaussianFollowsBoxMullerAndClamps) {
    // Two generators with the same seed: b replays the two draws that RandomGaussian takes from a.
    // Their order matters, since the first sets the radius and the second the angle.
    platform::Rng a(42), b(42);
    double u1 = b.NextDouble(), u2 = b.NextDouble();
    double g = std::sqrt(-2.0 * std::log(1.0 - u1)) * std::sin(2.0 * M_PI * (1.0 - u2));
    // The curve is centred on the middle of the range, 10 + 5 = 15, and the result is then clamped
    // to 10..20.
    double expected = std::clamp(10.0 + 5.0 + g * 2.0, 10.0, 20.0);
    EXPECT_DOUBLE_EQ(Utils::RandomGaussian(10.0, 20.0, 2.0, &a), expected);

    platform::Rng wide(3);
    std::set<int> ints;
    bool hitMin = false, hitMax = false;
    for (int i = 0; i < 500; ++i) {
        double d = Utils::RandomGaussian(-1.0, 1.0, 50.0, &wide);
        ASSERT_GE(d, -1.0);
        ASSERT_LE(d, 1.0);
        hitMin |= d == -1.0;
        hitMax |= d == 1.0;
        // At a spread of 50, a result of 1 needs a draw inside a window one unit wide, roughly 0.8
        // % per draw or about four in 500. A much shorter loop could miss it.
        ints.insert(Utils::RandomGaussian(0, 3, 50.0, &wide));
    }
    EXPECT_TRUE(hitMin && hitMax);
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // the clamped maximum becomes maxExclusive - 1
    EXPECT_THROW(Utils::RandomGaussian(2.0, 1.0), std::invalid_argument);
    // A spread that is not a number (or infinite) stays inside the range in both forms.
    for (double spread : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        for (int i = 0; i < 20; ++i) {
            // The integer form excludes its upper bound, while the floating-point form below
            // includes it.
            const int v = Utils::RandomGaussian(4, 9, spread, &wide);
            EXPECT_TRUE(v >= 4 && v < 9) << v;
            const double d = Utils::RandomGaussian(4.0, 9.0, spread, &wide);
            EXPECT_TRUE(d >= 4.0 && d <= 9.0) << d;
        }
    }
    double unseeded = Utils::RandomGaussian(0.0, 1.0);
    EXPECT_TRUE(unseeded >= 0.0 && unseeded <= 1.0);
}

TEST(LogUtilsTest, ColouredLinesAndJoinedSequences) {
    platform::Log::SetQuiet(true);
    // The capture still receives lines while the log is quiet.
    platform::LogCapture log;
    LogUtils::Log("hello");
    LogUtils::LogWarning("careful", "red");
    LogUtils::LogError("broken");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, platform::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "<color=#03A9F4>hello</color>");
    EXPECT_EQ(lines[1].level, platform::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "<color=red>careful</color>");
    EXPECT_EQ(lines[2].level, platform::LogLevel::Error);
    EXPECT_EQ(LogUtils::GetTextWithColor("x", "#fff"), "<color=#fff>x</color>");
    // A null pointer reads as "null", which keeps it distinct from an empty list, whose text is
    // empty.
    const std::vector<int>* none = nullptr;
    EXPECT_EQ(LogUtils::GetString(none), "null");
    EXPECT_EQ(LogUtils::GetString(std::vector<int>{1, 2, 3}), "1, 2, 3");
    EXPECT_EQ(LogUtils::GetString(std::vector<std::string>{}), "");
}

TEST(EnumResourceTest, ItemsFollowTheEnumerationOrder) {
    EnumResource<Booster, std::string> icons;
    icons.items = {"bolt", "cross", "shield"};
    EXPECT_EQ(icons.Get(Booster::Heal), "cross");
    EXPECT_EQ(icons[Booster::Shield], "shield");
    EXPECT_EQ(icons.Keys(), (std::vector<Booster>{Booster::Thunder, Booster::Heal, Booster::Shield}));
    EXPECT_EQ(icons.Count(), 3);
    std::vector<std::string> walked;
    for (auto [key, item] : icons) walked.push_back(std::to_string(static_cast<int>(key)) + item);
    EXPECT_EQ(walked, (std::vector<std::string>{"0bolt", "1cross", "2shield"}));

    EXPECT_THROW(icons.Get(static_cast<Booster>(7)), std::out_of_range);
    // Shield is still a listed key but now has no item at its position. Lookup and iteration both
    // throw; the loop does not quietly end after two pairs.
    icons.items.pop_back();
    EXPECT_THROW(icons.Get(Booster::Shield), std::out_of_range);
    EXPECT_THROW(for (auto pair : icons) (void)pair, std::out_of_range);
}

TEST(UtilsSceneTest, DestroyAllChildrenAndWaitAll) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::GameObject* parent = engine.scene().Create("parent");
    for (int i = 0; i < 3; ++i) engine.scene().Create("child", &parent->transform());
    Utils::DestroyAllChildren(&parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 3);  // removed at the end of the frame
    // The frame carries out the pending removals. The parent must survive, as just its children
    // were asked to go.
    engine.Frame();
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_FALSE(parent->IsDestroyed());
}

}  // namespace
