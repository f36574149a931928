#pragma once
// A small command-line parser shared by the game and the tools. Each option is bound to a
// variable; numbers are read whole and range-checked ("12x", "-3" for a count, "1e400" are
// refused), so a typing error stops the program instead of running it with a made-up value.
//
//   platform::CommandLine cl("battleshot", "renders a campaign level offscreen to PNG files");
//   cl.Int("--level", level, 1, 10000, "N", "the campaign level");
//   cl.String("--out", out, "DIR", "the folder for the pictures");
//   if (auto rc = cl.Parse(argc, argv)) return *rc;  // 0 after --help, 2 after a bad value
//
// --help (and -h) prints the usage on stdout; an error prints one line naming the option and
// the value, then a hint, on stderr. Nothing else is done in either case, so a program that
// parses first writes nothing when it only answers --help.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandLine {
public:
    CommandLine(std::string program, std::string summary);

    // A switch without a value.
    void Flag(std::string name, bool& target, std::string help);
    // An integer in [min, max]; `given`, when set, tells whether the option was on the line.
    template <typename N>
    void Int(std::string name, N& target, long long min, long long max, std::string metavar, std::string help,
             bool* given = nullptr) {
        Add(std::move(name), std::move(metavar), std::move(help), Kind::Value, given,
            [&target, min, max](std::string_view text, std::string& error) {
                auto v = ParseInteger(text, min, max, error);
                if (v) target = static_cast<N>(*v);
                return v.has_value();
            });
    }
    // An unsigned 64-bit number (seeds): any value from 0 to 2^64-1, nothing else.
    void Unsigned(std::string name, unsigned long long& target, std::string metavar, std::string help,
                  bool* given = nullptr);
    // An integer whose value may be left out: "--autoplay" alone sets `bare`, "--autoplay 5"
    // sets 5. A following word that does not start with "--" is taken as the value.
    template <typename N>
    void OptionalInt(std::string name, N& target, N bare, long long min, long long max, std::string metavar,
                     std::string help, bool* given = nullptr) {
        Add(std::move(name), "[" + metavar + "]", std::move(help), Kind::OptionalValue, given,
            [&target, bare, min, max](std::string_view text, std::string& error) {
                if (text.empty()) {
                    target = bare;
                    return true;
                }
                auto v = ParseInteger(text, min, max, error);
                if (v) target = static_cast<N>(*v);
                return v.has_value();
            });
    }
    // A finite number in [min, max].
    void Double(std::string name, double& target, double min, double max, std::string metavar, std::string help,
                bool* given = nullptr);
    void String(std::string name, std::string& target, std::string metavar, std::string help,
                bool* given = nullptr);
    // A text from a fixed list (e.g. --squad mixed|starter|strong).
    void Choice(std::string name, std::string& target, std::vector<std::string> choices, std::string help);
    // Words without a leading "--", filled in order; a word beyond the last is an error.
    void Positional(std::string metavar, std::string& target, std::string help, bool required = false);
    template <typename N>
    void PositionalInt(std::string metavar, N& target, long long min, long long max, std::string help) {
        AddPositional(std::move(metavar), std::move(help), false,
                      [&target, min, max](std::string_view text, std::string& error) {
                          auto v = ParseInteger(text, min, max, error);
                          if (v) target = static_cast<N>(*v);
                          return v.has_value();
                      });
    }
    // Free text after the options in the usage (what the program writes, examples, exit codes).
    void Epilog(std::string text) { epilog_ = std::move(text); }

    // nullopt: go on. Otherwise the exit status: 0 after --help, 2 after a usage error.
    std::optional<int> Parse(int argc, const char* const* argv);
    std::optional<int> Parse(int argc, char** argv) { return Parse(argc, const_cast<const char* const*>(argv)); }

    // Reports a usage error found after parsing (two options that exclude each other): one
    // line on stderr, the hint, and the status to exit with (2).
    int Fail(const std::string& message) const;

    std::string Usage() const;

    // The whole text as a number in [min, max], or nullopt with the reason in `error`.
    static std::optional<long long> ParseInteger(std::string_view text, long long min, long long max,
                                                 std::string& error);
    static std::optional<double> ParseDouble(std::string_view text, double min, double max, std::string& error);

private:
    enum class Kind { Flag, Value, OptionalValue };
    using Assign = std::function<bool(std::string_view, std::string&)>;
    struct Option {
        std::string name, metavar, help;
        Kind kind;
        bool* given;
        Assign assign;
    };
    struct Slot {
        std::string metavar, help;
        bool required;
        Assign assign;
        bool filled = false;
    };
    void Add(std::string name, std::string metavar, std::string help, Kind kind, bool* given, Assign assign);
    void AddPositional(std::string metavar, std::string help, bool required, Assign assign);
    const Option* Find(std::string_view name) const;

    std::string program_, summary_, epilog_;
    std::vector<Option> options_;
    std::vector<Slot> positionals_;
};

}  // namespace platform
