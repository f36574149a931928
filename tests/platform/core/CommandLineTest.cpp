/*
 * Checks the command-line parser, from the reading of single numbers up to whole argument lists
 * and the usage text. Options are bound to variables first; parsing then writes into those
 * variables and reports whether the program should go on or stop with a status. A helper builds a
 * new parser and new variables for each argument list, so no case sees the values of another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/CommandLine.h"

using platform::CommandLine;

namespace {

TEST(CommandLine, NumbersAreReadWholeAndRangeChecked) {
    struct Case {
        const char* text;
        long long min, max;
        bool ok;
        long long value;
    };
    // Both bounds are allowed, as 0 in 0..0 shows. Leading spaces, trailing letters, exponents and
    // hexadecimal are refused even where their start is a number. 9223372036854775808 is one more
    // than LLONG_MAX and must be refused, not cut down to the maximum. The value column is unused
    // for refused rows.
    const std::vector<Case> cases = {
        {"42", 0, 100, true, 42},
        {"-3", -5, 5, true, -3},
        {"0", 0, 0, true, 0},
        {"-3", 0, 100, false, 0},
        {"101", 0, 100, false, 0},
        {"12x", 0, 100, false, 0},
        {" 5", 0, 100, false, 0},
        {"", 0, 100, false, 0},
        {"1e3", 0, 10000, false, 0},
        {"9223372036854775807", 0, LLONG_MAX, true, LLONG_MAX},
        {"9223372036854775808", 0, LLONG_MAX, false, 0},
        {"0x10", 0, 100, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto v = CommandLine::ParseInteger(c.text, c.min, c.max, error);
        EXPECT_EQ(v.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*v, c.value);
        } else {
            EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
        }
    }
    // NaN compares false with both bounds, so a plain range comparison would let it through. 1e400
    // is too large for a double, and 11 is simply above the maximum of 10.
    for (const char* bad : {"nan", "inf", "-inf", "1e400", "2.5s", "", "11"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::ParseDouble(bad, 0, 10, error)) << bad;
    }
    std::string error;
    EXPECT_EQ(CommandLine::ParseDouble("2.5", 0, 10, error), 2.5);
}

// Parses `args` (the program name first) with a parser that knows a few kinds of option.
struct Parsed {
    // Empty means carry on; otherwise it is the exit status, 2 for an error and 0 after --help.
    std::optional<int> rc;
    bool flag = false, seedGiven = false;
    // -1 lies outside the accepted 0..1000, so it shows that frames was left untouched.
    int frames = -1, autoplay = 0;
    unsigned long long seed = 0;
    std::string out, kind = "a";
};

Parsed ParseLine(std::vector<const char*> args) {
    Parsed p;
    CommandLine cl("prog", "a test program");
    cl.Flag("--flag", p.flag, "a switch");
    cl.Int("--frames", p.frames, 0, 1000, "N", "frames");
    // The extra flag tells an explicit seed of 0 from no seed at all.
    cl.Unsigned("--seed", p.seed, "N", "seed", &p.seedGiven);
    // The 3 is used when no number follows. A following option such as --flag is not taken as the
    // value, but a plain word such as x is, and is then refused.
    cl.OptionalInt("--autoplay", p.autoplay, 3, 1, 100, "N", "fights");
    cl.Choice("--kind", p.kind, {"a", "b"}, "kind");
    cl.Positional("OUT", p.out, "output folder");
    args.insert(args.begin(), "prog");
    p.rc = cl.Parse(static_cast<int>(args.size()), args.data());
    return p;
}

TEST(CommandLine, OptionsFillTheirVariablesAndErrorsStopWithStatusTwo) {
    Parsed p = ParseLine({"--frames", "12", "--flag", "dir", "--seed", "18446744073709551615", "--autoplay"});
    EXPECT_FALSE(p.rc);
    EXPECT_EQ(p.frames, 12);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.out, "dir");
    EXPECT_TRUE(p.seedGiven);
    EXPECT_EQ(p.seed, 18446744073709551615ull);
    EXPECT_EQ(p.autoplay, 3);

    EXPECT_EQ(ParseLine({"--autoplay", "7", "--flag"}).autoplay, 7);
    EXPECT_EQ(ParseLine({"--autoplay", "--flag"}).autoplay, 3);
    EXPECT_FALSE(ParseLine({}).seedGiven);

    for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{
             {"--frames"}, {"--frames", "-1"}, {"--seed", "-1"}, {"--seed", "18446744073709551616"},
             {"--autoplay", "0"}, {"--autoplay", "x"}, {"--kind", "c"}, {"--unknown"}, {"one", "two"}}) {
        Parsed r = ParseLine(bad);
        EXPECT_EQ(r.rc, 2) << bad[0];
    }
    // A refused value leaves the default in place.
    EXPECT_EQ(ParseLine({"--frames", "5000"}).frames, -1);
    // Help ends parsing at once, so the bad number after it is not reported.
    EXPECT_EQ(ParseLine({"--help", "--frames", "x"}).rc, 0);
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string out, kind;
    int n = 0;
    CommandLine cl("prog", "does things");
    cl.Positional("OUT", out, "output folder", true);
    cl.Int("--count", n, 0, 9, "N", "how many");
    cl.Choice("--kind", kind, {"x", "y"}, "which");
    const std::string usage = cl.Usage();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text.
    EXPECT_EQ(usage.rfind("usage: prog [options] OUT\ndoes things\n", 0), 0u) << usage;
    for (const char* part : {"--count N", "how many", "--kind x|y", "OUT", "--help"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    const char* missing[] = {"prog"};
    EXPECT_EQ(cl.Parse(1, missing), 2);  // OUT is required
}

}  // namespace
