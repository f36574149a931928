/*
 * Turns argv into values written straight into the caller's variables. Each registration method
 * wraps its target in an assign function that checks the text before it stores anything, and Parse
 * walks the words, picks the option or the next positional slot and calls that function. Targets
 * are held by reference and the given flags by pointer, so they must outlive every Parse call, and
 * all registration has to come first. Bad words end in Fail, which prints the message and yields
 * the exit status for Parse to hand back.
 */
#include "platform/core/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace platform {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

// Keeps registration order, which is also the order Usage prints. Names are not checked for
// duplicates: Find stops at the first match, so a second option of the same name would be listed
// but never assigned.
void CommandLine::Add(std::string name, std::string metavar, std::string help, Kind kind, bool* given,
                      Assign assign) {
    options_.push_back({std::move(name), std::move(metavar), std::move(help), kind, given, std::move(assign)});
}

void CommandLine::AddPositional(std::string metavar, std::string help, bool required, Assign assign) {
    positionals_.push_back({std::move(metavar), std::move(help), required, std::move(assign)});
}

void CommandLine::Flag(std::string name, bool& target, std::string help) {
    Add(std::move(name), "", std::move(help), Kind::Flag, nullptr, [&target](std::string_view, std::string&) {
        // Only ever sets true, so a switch that is not on the line leaves the caller's initial
        // value as it was.
        target = true;
        return true;
    });
}

void CommandLine::Unsigned(std::string name, unsigned long long& target, std::string metavar, std::string help,
                           bool* given) {
    Add(std::move(name), std::move(metavar), std::move(help), Kind::Value, given,
        [&target](std::string_view text, std::string& error) {
            unsigned long long v = 0;
            // from_chars takes no sign for an unsigned type, so "-1" does not wrap around.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // On overflow from_chars still consumes all the digits, so the end test tells the two
            // errors apart: 18446744073709551616 passes here and is reported as too large below,
            // while the same digits followed by an x are refused here as no number.
            if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size()) {
                error = Quoted(text) + " is not a whole number of 0 or more";
                return false;
            }
            if (ec == std::errc::result_out_of_range) {
                error = Quoted(text) + " is too large (at most " +
                        std::to_string(std::numeric_limits<unsigned long long>::max()) + ")";
                return false;
            }
            target = v;
            return true;
        });
}

void CommandLine::Double(std::string name, double& target, double min, double max, std::string metavar,
                         std::string help, bool* given) {
    Add(std::move(name), std::move(metavar), std::move(help), Kind::Value, given,
        [&target, min, max](std::string_view text, std::string& error) {
            auto v = ParseDouble(text, min, max, error);
            if (v) target = *v;
            return v.has_value();
        });
}

void CommandLine::String(std::string name, std::string& target, std::string metavar, std::string help,
                         bool* given) {
    Add(std::move(name), std::move(metavar), std::move(help), Kind::Value, given,
        [&target](std::string_view text, std::string& error) {
            if (text.empty()) {
                error = "the value is empty";
                return false;
            }
            target = std::string(text);
            return true;
        });
}

void CommandLine::Choice(std::string name, std::string& target, std::vector<std::string> choices,
                         std::string help) {
    // Joins the choices for both the usage and the error text, e.g. mixed|starter|strong. Add gets
    // a copy rather than a move, because the lambda captures the same string and the evaluation
    // order of arguments is unspecified.
    std::string metavar;
    for (const auto& c : choices) metavar += (metavar.empty() ? "" : "|") + c;
    Add(std::move(name), metavar, std::move(help), Kind::Value, nullptr,
        [&target, choices, metavar](std::string_view text, std::string& error) {
            // The match is exact and case-sensitive; on a miss the target keeps its old value.
            for (const auto& c : choices)
                if (c == text) {
                    target = c;
                    return true;
                }
            error = Quoted(text) + " is not one of " + metavar;
            return false;
        });
}

void CommandLine::Positional(std::string metavar, std::string& target, std::string help, bool required) {
    AddPositional(std::move(metavar), std::move(help), required,
                  [&target](std::string_view text, std::string&) {
                      target = std::string(text);
                      return true;
                  });
}

std::optional<long long> CommandLine::ParseInteger(std::string_view text, long long min, long long max,
                                                   std::string& error) {
    long long v = 0;
    // Takes a leading minus but neither a plus nor leading spaces, so "-5" parses while "+5" and "
    // 5" are refused as not whole.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool whole = !text.empty() && ec != std::errc::invalid_argument && end == text.data() + text.size();
    if (!whole) {
        error = Quoted(text) + " is not a whole number";
        return std::nullopt;
    }
    // The overflow code must be tested on its own: from_chars leaves v at 0 then, which would pass
    // as a valid result whenever the range includes 0.
    if (ec == std::errc::result_out_of_range || v < min || v > max) {
        error = Quoted(text) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
        return std::nullopt;
    }
    return v;
}

std::optional<double> CommandLine::ParseDouble(std::string_view text, double min, double max, std::string& error) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool whole = !text.empty() && ec != std::errc::invalid_argument && end == text.data() + text.size();
    if (!whole) {
        error = Quoted(text) + " is not a number";
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan". A NaN compares false with both bounds, so without the
    // isfinite test it would slip through the range check. "1e400" leaves v at 0 and is caught by
    // the error code.
    if (ec == std::errc::result_out_of_range || !std::isfinite(v) || v < min || v > max) {
        char range[96];
        std::snprintf(range, sizeof range, " is out of range (%g to %g)", min, max);
        error = Quoted(text) + range;
        return std::nullopt;
    }
    return v;
}

// The pointer leads into options_, so it holds only until the next option is added and the vector
// may reallocate.
const CommandLine::Option* CommandLine::Find(std::string_view name) const {
    for (const auto& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

// Does not exit by itself; it returns the status so that a caller can print and leave in one
// return statement.
int CommandLine::Fail(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n(%s --help lists the options)\n", program_.c_str(), message.c_str(),
                 program_.c_str());
    return 2;
}

// Values are stored as words are read, so an error halfway leaves the earlier targets already
// changed, and a repeated option ends with its last value. The filled marks are reset for each
// call, but the given flags are not: the caller has to start them at false.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    for (auto& p : positionals_) p.filled = false;
    size_t nextSlot = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Answered as soon as it is reached, before the check for missing positionals, so help
        // works without the required arguments. An error in an earlier word still wins.
        if (word == "--help" || word == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        // A dash followed by a digit counts as a positional, so "-5" can fill a number slot, and
        // so does a lone "-". Anything else with a leading dash, "-x" included, must be a
        // registered name.
        if (word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9')) {
            const Option* o = Find(word);
            if (!o) return Fail("unknown option " + Quoted(word));
            std::string_view value;
            // A required value is the next word whatever it looks like, which lets a negative
            // number through. An optional one is taken unless it starts with "--"; otherwise value
            // stays empty, which OptionalInt reads as left out. Advancing i keeps the value from
            // being read again as a word of its own.
            if (o->kind == Kind::Value) {
                if (i + 1 >= argc) return Fail(o->name + " needs a value (" + o->metavar + ")");
                value = argv[++i];
            } else if (o->kind == Kind::OptionalValue && i + 1 < argc &&
                       std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
                value = argv[++i];
            }
            std::string error;
            if (!o->assign(value, error)) return Fail(o->name + ": " + error);
            if (o->given) *o->given = true;
            continue;
        }
        if (nextSlot >= positionals_.size()) return Fail("unexpected argument " + Quoted(word));
        // Slots fill strictly in registration order, so a required slot registered after an
        // optional one is reached only when both words are given.
        Slot& slot = positionals_[nextSlot++];
        std::string error;
        if (!slot.assign(word, error)) return Fail(slot.metavar + ": " + error);
        slot.filled = true;
    }
    for (const auto& p : positionals_)
        if (p.required && !p.filled) return Fail(p.metavar + " is missing");
    return std::nullopt;
}

std::string CommandLine::Usage() const {
    std::string text = "usage: " + program_;
    if (!options_.empty()) text += " [options]";
    for (const auto& p : positionals_) text += p.required ? " " + p.metavar : " [" + p.metavar + "]";
    text += "\n" + summary_ + "\n";
    auto line = [&text](const std::string& left, const std::string& help) {
        std::string l = "  " + left;
        // Help texts start at column 24. "  --out DIR" is 11 characters and gets 13 spaces; a left
        // part that already reaches 24 is followed by two spaces instead, so the texts never
        // touch.
        if (l.size() < 24) l.resize(24, ' ');
        else l += "  ";
        text += l + help + "\n";
    };
    for (const auto& p : positionals_) line(p.metavar, p.help);
    for (const auto& o : options_) line(o.metavar.empty() ? o.name : o.name + " " + o.metavar, o.help);
    // Added by hand because Parse handles this word itself and it is not in options_.
    line("--help", "print this text and exit");
    if (!epilog_.empty()) text += epilog_ + (epilog_.back() == '\n' ? "" : "\n");
    return text;
}

}  // namespace platform
