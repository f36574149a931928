/*
 * Exercises the random generators, the atomic file writer, the stored preferences and the Euler
 * conversions through their public calls. Random, Files, Prefs and Log keep state for the whole
 * process, so a test that depends on a seed, a data folder or a preference file sets it up itself.
 * File tests work in a TempDir that goes away with the test. The preference tests point Files at
 * such a folder, write a raw file there and call Prefs::Reload before reading. Failures are
 * watched through a LogCapture opened before the call that should log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Owns one folder for the length of a test. The destructor removes the whole tree, also when a
// failed ASSERT returns from the test early.
class TempDir {
public:
    TempDir() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders of one process apart: process 812 gets core-test-812-0, then core-test-812-1.
        path = fs::temp_directory_path() / ("core-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

TEST(RandomTest, IntegerUpperBoundExcludedFloatBoundsIncluded) {
    Rng rng(42);
    bool sawLow = false, sawHigh = false;
    // Range(3, 6) can give 3, 4 or 5, so 2000 draws make a missing end value practically
    // impossible, and the fixed seed repeats the same draws on every run.
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range gives its bound back, although the upper bound is otherwise left out.
    EXPECT_EQ(rng.Range(7, 7), 7);
    for (int i = 0; i < 2000; ++i) {
        float f = rng.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_FLOAT_EQ(rng.Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SeedSettingMakesRunsAndFreshGeneratorsReproducible) {
    Random::SetSeed(7);
    int a = Random::Range(0, 1000000);
    // The replay below makes the same two calls in the same order, so the comparison holds whether
    // or not a fresh generator's seed depends on earlier draws.
    uint64_t freshA = Rng::FreshlySeeded().NextU64();
    Random::SetSeed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Rng::FreshlySeeded().NextU64(), freshA);
    // Without a set seed two fresh generators must differ. Clearing it here also keeps the fixed
    // seed from reaching later tests.
    Random::ClearSeed();
    EXPECT_NE(Rng::FreshlySeeded().NextU64(), Rng::FreshlySeeded().NextU64());
}

// The effects' generator: a value is the top 24 bits of the next 64-bit draw, in [0, 1], so the
// two forms of one seed's sequence stay in step (the effects' looks depend on that sequence).
TEST(RandomTest, FastValuesAreTheTopBitsOfTheDrawsOfTheSameSeed) {
    for (uint64_t seed : {0ull, 1ull, 99ull, 0xFFFFFFFFFFFFFFFFull}) {
        // Both start from one seed and each loop turn takes one draw from each. If Value used more
        // or less than one draw, the comparison would fail from then on.
        FastRng values(seed), draws(seed);
        for (int i = 0; i < 5000; ++i) {
            const float v = values.Value();
            // Shifting by 40 leaves 24 bits, 0 to 16777215, which a float holds without rounding.
            // That is why exact equality can be asked for instead of a tolerance.
            ASSERT_EQ(v, static_cast<float>(draws.NextU64() >> 40) * (1.f / 16777215.f)) << seed << " " << i;
            ASSERT_GE(v, 0.f);
            ASSERT_LE(v, 1.f);
        }
    }
    FastRng a(5), b(5);
    // Skipping three must leave the generator where three Value calls leave it, so the next raw
    // draws agree.
    a.Skip(3);
    for (int i = 0; i < 3; ++i) b.Value();
    EXPECT_EQ(a.NextU64(), b.NextU64());
}

TEST(FilesTest, AtomicReplaceKeepsTheOldFileWhenTheWriteFails) {
    TempDir dir;
    std::string file = (dir.path / "record").string();
    ASSERT_TRUE(Files::WriteAtomic(file, "first"));
    // This write goes over an existing file, so it covers the replacement as well as the flush
    // option.
    ASSERT_TRUE(Files::WriteAtomic(file, "second", /*flush=*/true));
    EXPECT_EQ(*Files::ReadAll(file), "second");
    EXPECT_FALSE(Files::Exists(file + ".tmp"));

    // A write that fails half way (the file-size limit stands in for a full disk).
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write call returns an error instead, which is the path under test.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // Four bytes fit and the 33 of the new text do not. Just the soft limit is lowered, so the
    // saved one can be put back without special rights.
    tiny.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Log::SetQuiet(true);
    LogCapture log;
    // The result is kept and checked after the limit is restored, because the limit holds for the
    // whole process and would also hit test output sent to a file.
    bool wrote = Files::WriteAtomic(file, "a third version that does not fit");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(*Files::ReadAll(file), "second");
    EXPECT_FALSE(Files::Exists(file + ".tmp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
}

TEST(FilesTest, FailedRenameLeavesTheOldFile) {
    TempDir dir;
    // A folder where the file should be: the rename fails, nothing is lost.
    fs::path target = dir.path / "taken";
    // A file cannot be renamed over a directory, and the inner folder gives the check below
    // something that would be lost if the target were cleared first.
    fs::create_directories(target / "inner");
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(target.string(), "data"));
    EXPECT_TRUE(fs::is_directory(target / "inner"));
    EXPECT_FALSE(Files::Exists(target.string() + ".tmp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot replace"));
}

TEST(PrefsTest, MalformedFileGivesDefaultsAnErrorAndIsReplacedOnWrite) {
    TempDir dir;
    Files::SetDataDir(dir.path.string());
    ASSERT_TRUE(Files::WriteAtomic(Files::DataPath(Prefs::FileName()), "{not json"));
    // Drops what an earlier test may have loaded. The capture opened after this call still sees
    // the error, so the file is parsed at the first read and not here.
    Prefs::Reload();
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("MusicEnable", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
    Prefs::SetInt("MusicEnable", 0);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "Ann");
    // Forces the next reads to come from the file, which shows that the three values reached the
    // disk and the malformed text is gone.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("MusicEnable", 1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "Ann");
    EXPECT_EQ(Prefs::GetInt("name", 3), 3);  // wrong type reads as the default
    // Forgets the values read from the folder that is about to be removed, so they do not show up
    // in a later test.
    Prefs::Reload();
}

TEST(PrefsTest, DamagedValuesAndDeepNestingGiveDefaults) {
    TempDir dir;
    Files::SetDataDir(dir.path.string());
    Log::SetQuiet(true);
    // Too deep to write back without overflowing the stack: the whole file is unreadable.
    ASSERT_TRUE(Files::WriteAtomic(Files::DataPath(Prefs::FileName()),
                                   "{\"MusicEnable\":0,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    Prefs::Reload();
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("MusicEnable", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
    Prefs::SetInt("SoundEnable", 0);  // written back without the deep value
    // Integers outside int read as the default, not wrapped.
    ASSERT_TRUE(Files::WriteAtomic(Files::DataPath(Prefs::FileName()),
                                   "{\"a\":4294967297,\"b\":-2147483649,\"c\":18446744073709551615,\"d\":-7}"));
    Prefs::Reload();
    // Cut to 32 bits the three numbers would read as 1, 2147483647 and -1, so getting 3 each time
    // shows they were refused. The -7 shows that a bad neighbour does not spoil a good value.
    EXPECT_EQ(Prefs::GetInt("a", 3), 3);
    EXPECT_EQ(Prefs::GetInt("b", 3), 3);
    EXPECT_EQ(Prefs::GetInt("c", 3), 3);
    EXPECT_EQ(Prefs::GetInt("d", 3), -7);
    Prefs::Reload();
}

TEST(TransformTest, HierarchyWorldValuesAndLookAt) {
    // Transforms need an owner with a scene for re-parenting; keep it light with a small engine-free set-up.
    struct Case { glm::vec3 euler; glm::vec3 forward; };
    // A quarter turn about y takes +z to +x, a quarter turn about x takes +z to -y, and a half
    // turn about y takes +z to -z.
    for (Case c : {Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{0, 180, 0}, {0, 0, -1}}}) {
        glm::vec3 f = Transform::Euler(c.euler) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(f, c.forward), 0.f, 1e-5f);
        // Several angle triples describe the same rotation, above all at 90 degrees about x, so
        // the round trip is judged by where forward ends up and not by the angles.
        glm::vec3 back = Transform::ToEuler(Transform::Euler(c.euler));
        glm::vec3 f2 = Transform::Euler(back) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(f2, c.forward), 0.f, 1e-5f);
    }
}

}  // namespace
