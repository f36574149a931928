/*
 * Does the character-level work under the templates that write and read records. The Append
 * functions each add one JSON token to the end of a growing string. The Reader methods move one
 * shared cursor, p_, forward through the text, each starting where the last one stopped, and throw
 * through Fail on malformed input. Parse and Indented go through a whole nlohmann document
 * instead, for callers that need one or want indented text.
 */
#include "foundation/JsonWrapper.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Tessera {
namespace detail {

// Copies plain characters in runs and stops only for those that need an escape: for a"b it appends
// a, then the escaped quote, then b.
void AppendString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the pending run of plain characters
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and get escaped as control
        // characters.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

void AppendInt(std::string& out, long long v) {
    // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminator,
    // so r.ptr marks the end.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendUInt(std::string& out, unsigned long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

namespace {
// Kept generic so that a float is formatted as a float: 0.1f gives 0.1, where widening it to
// double first would give 0.10000000149011612.
template <class F> void AppendFloating(std::string& out, F v) {
    if (!std::isfinite(v)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
    std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    out += text;
    // A value of 3 is written as 3.0, while 1e+20 already shows its kind and is left alone.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";  // stays a floating value
}
}  // namespace

void AppendFloat(std::string& out, float v) { AppendFloating(out, v); }
void AppendDouble(std::string& out, double v) { AppendFloating(out, v); }

// The offset is that of the cursor, which may stand at the start of the bad token or just past it,
// depending on how far the caller had moved.
void Reader::Fail(const std::string& what) const {
    throw JsonError("JSON error at offset " + std::to_string(p_ - begin_) + ": " + what);
}

namespace {
// Encodes one code point in one to four bytes, six bits in each continuation byte: 0xE9 becomes C3
// A9. ReadString has already joined or refused surrogates, so none arrive here.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// Replaces out with the decoded string, leaving the cursor after the closing quote. White space is
// skipped only before the opening quote. On a failure out may hold a partial result.
void Reader::ReadString(std::string& out) {
    out.clear();
    if (!Consume('"')) Fail("expected a string");
    auto hex4 = [this]() -> uint32_t {
        if (end_ - p_ < 4) Fail("short \\u escape");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
            else Fail("bad \\u escape");
        }
        return v;
    };
    for (;;) {
        // Plain characters are copied as one block, up to a quote, a backslash, a control
        // character or the end of the text.
        const char* run = p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
        out.append(run, static_cast<size_t>(p_ - run));
        if (p_ >= end_) Fail("unterminated string");
        char c = *p_++;
        if (c == '"') return;
        if (c != '\\') Fail("control character in a string");
        if (p_ >= end_) Fail("unterminated string");
        switch (char e = *p_++) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // A high surrogate needs a second escape straight after it, six characters in
                    // all.
                    if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') Fail("lone surrogate");
                    p_ += 2;
                    uint32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    Fail("lone surrogate");
                }
                AppendUtf8(out, cp);
                break;
            }
            default: (void)e; Fail("bad escape");
        }
    }
}

// Matches only the word itself; whatever follows it is left for the caller's next check.
bool Reader::ReadBool() {
    SkipSpace();
    if (end_ - p_ >= 4 && std::string_view(p_, 4) == "true") {
        p_ += 4;
        return true;
    }
    if (end_ - p_ >= 5 && std::string_view(p_, 5) == "false") {
        p_ += 5;
        return false;
    }
    Fail("expected true or false");
}

// When it returns false only white space has been passed, so the caller can go on to try another
// kind of value.
bool Reader::ConsumeNull() {
    SkipSpace();
    if (end_ - p_ >= 4 && std::string_view(p_, 4) == "null") {
        p_ += 4;
        return true;
    }
    return false;
}

// Checks the JSON grammar with q first, then converts the accepted text. Until the grammar has
// passed, p_ stays at the number's start, so a syntax error reports that position.
Reader::Number Reader::ReadNumber() {
    SkipSpace();
    const char* start = p_;
    const char* q = p_;
    auto digits = [&q, this] {
        const char* d = q;
        while (q < end_ && *q >= '0' && *q <= '9') ++q;
        return q > d;
    };
    if (q < end_ && *q == '-') ++q;
    // A leading zero stands alone: 012 reads as 0, and the 12 left behind fails the caller's next
    // check.
    if (q < end_ && *q == '0') ++q;
    else if (!digits()) Fail("bad number");
    bool whole = true;
    if (q < end_ && *q == '.') {
        ++q;
        whole = false;
        if (!digits()) Fail("bad number");
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        ++q;
        whole = false;
        if (q < end_ && (*q == '+' || *q == '-')) ++q;
        if (!digits()) Fail("bad number");
    }
    p_ = q;
    // integerText keeps its value even if whole is cleared later, which lets the integer fields
    // tell an oversized number from a fraction.
    Number n{whole, whole, 0, 0, false, 0.0};
    if (whole) {
        auto r = std::from_chars(start, q, n.i);
        if (r.ec == std::errc()) {
            n.d = static_cast<double>(n.i);
            return n;
        }
        // Second try for values above the signed range, such as 9223372036854775808; only u and d
        // are then set, and i stays 0.
        if (*start != '-' && std::from_chars(start, q, n.u).ec == std::errc()) {
            n.isUnsigned = true;
            n.d = static_cast<double>(n.u);
            return n;
        }
        n.whole = false;  // beyond 64 bits: read as floating (integer fields refuse it)
    }
    auto r = std::from_chars(start, q, n.d);
    // Beyond the double range (or below its smallest step) the text has no faithful value.
    if (r.ec == std::errc::result_out_of_range) Fail("number out of range");
    if (r.ec != std::errc()) Fail("bad number");
    return n;
}

// Keeps its own stack of expected closing characters in place of recursion. The returned view
// points into the reader's text, so it lasts only as long as that text does.
std::string_view Reader::SkipValue() {
    SkipSpace();
    const char* start = p_;
    // The closing characters of the containers open inside this value, innermost last.
    std::string open;
    std::string scratch;
    for (;;) {
        // One value: a scalar, or the opening of a container (its elements follow in the loop).
        const char c = Next();
        if (c == '{' || c == '[') {
            ++p_;
            // Counts the containers already entered by Read as well: with depth_ at 3 and 125 open
            // here, one more is refused.
            if (depth_ + static_cast<int>(open.size()) >= MAX_DEPTH) Fail("nested too deeply");
            const char close = c == '{' ? '}' : ']';
            // An empty container is a finished value and is never pushed; it falls through to the
            // after-value step.
            if (!Consume(close)) {
                open += close;
                if (close == '}') {
                    if (Next() != '"') Fail("expected a key");
                    // Keys and strings are decoded into scratch only to check them.
                    ReadString(scratch);
                    Expect(':');
                }
                continue;  // the first element
            }
        } else if (c == '"') {
            ReadString(scratch);
        } else if (c == 't' || c == 'f') {
            ReadBool();
        } else if (c == 'n') {
            if (!ConsumeNull()) Fail("unexpected text");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            ReadNumber();
        } else {
            Fail(p_ >= end_ ? "unexpected end of text" : "unexpected text");
        }
        // After a value: the next element of the innermost container, or its end.
        for (;;) {
            // With nothing left open, the value that began at start is complete.
            if (open.empty()) return std::string_view(start, static_cast<size_t>(p_ - start));
            if (Consume(',')) {
                if (open.back() == '}') {
                    if (Next() != '"') Fail("expected a key");
                    ReadString(scratch);
                    Expect(':');
                }
                // After a comma a value must follow, so [1,] fails at the bracket when the outer
                // loop looks for one.
                break;  // read the element
            }
            // Closes one level and loops, as one value can end several containers: in {"a":[1]}
            // the 1 is followed by both closings.
            Expect(open.back());
            open.pop_back();
        }
    }
}

// Returns a view into json, which must outlive it; a text of nothing but NULs gives an empty view.
std::string_view TrimNul(const std::string& json) {
    size_t end = json.size();
    while (end > 0 && json[end - 1] == '\0') --end;
    return std::string_view(json.data(), end);
}

}  // namespace detail

// The ordered document keeps the fields in their written order, where the default nlohmann type
// would sort the keys.
std::string JsonWrapper::Indented(const std::string& compact) { return OrderedJson::parse(compact).dump(4); }

OrderedJson JsonWrapper::Parse(const std::string& json) {
    std::string_view text = detail::TrimNul(json);
    // The same bound as the reader: a deeper document would overflow the stack when it is
    // written out again (dump recurses) or destroyed.
    return OrderedJson::parse(text.begin(), text.end(), [](int depth, nlohmann::json::parse_event_t, OrderedJson&) {
        // The callback runs during parsing, so the throw stops the work before the whole document
        // is built; returning true keeps the element.
        if (depth > detail::Reader::MAX_DEPTH) throw JsonError("JSON nested deeper than " + std::to_string(detail::Reader::MAX_DEPTH));
        return true;
    });
}

}  // namespace Tessera
