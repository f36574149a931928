/*
 * Pins the exact text the JSON writer produces and the strictness of the reader. Most tests write
 * a small struct whose fields are listed with TESSERA_FIELDS, compare the text, then read it back.
 * The failure tests start from an object holding a marker value and require both a JsonError and
 * an unchanged marker, so a read either applies whole or not at all. Field order in the macro is
 * the order in the text, which the literal comparisons rely on.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "foundation/JsonWrapper.h"

#include <nlohmann/json.hpp>

using namespace Tessera;
using Tessera::detail::Reader;

namespace {

// The text field stays first in the list because the escaping test compares only the start of the
// output. The array defaults 7, 8, 9 are distinct and non-zero so that elements a short input
// leaves alone can be recognised.
struct Mixed {
    std::string text;
    float f = 0.f;
    double d = 0.0;
    uint64_t big = 0;
    int8_t small = 0;
    std::vector<bool> flags;
    std::array<int32_t, 3> fixed{7, 8, 9};
    std::map<std::string, int64_t> counts;
    TESSERA_FIELDS(text, f, d, big, small, flags, fixed, counts)
};

TEST(JsonTest, StringsAreEscapedLikeAStandardWriter) {
    // The last string is built with an explicit length of 12; without it, construction would stop
    // at the embedded NUL and the case would test only "nul ".
    for (const std::string& s : {std::string("plain"), std::string("quote \" backslash \\ slash /"),
                                std::string("\b\f\n\r\t and \x01\x1f"), std::string("caf\xC3\xA9 \xF0\x9F\x98\x80"),
                                std::string("nul \0 inside", 12)}) {
        Mixed m;
        m.text = s;
        std::string json = JsonWrapper::ToJson(m);
        // nlohmann's dump serves as the reference for escaping. The closing comma is part of the
        // prefix, so extra characters after the string would also fail the comparison.
        std::string expected = "{\"text\":" + nlohmann::json(s).dump() + ",";
        EXPECT_EQ(json.substr(0, expected.size()), expected) << s;
        EXPECT_EQ(JsonWrapper::FromJson<Mixed>(json).text, s) << s;
    }
    // Escapes that a writer may use but this one does not.
    Mixed m = JsonWrapper::FromJson<Mixed>("{\"text\":\"\\u00e9\\/\\ud83d\\ude00\\u0041\"}");
    // The literal is split before "A" because A is a hex digit and would be taken into the
    // preceding \x80 escape. The surrogate pair in the input becomes one four-byte UTF-8
    // character.
    EXPECT_EQ(m.text, "\xC3\xA9/\xF0\x9F\x98\x80" "A");
}

TEST(JsonTest, NumbersAndContainersRoundTrip) {
    Mixed m;
    // 0.1f has to appear as 0.1, not as the longer digits of its double value, and 3.0 keeps its
    // ".0". The int8_t below must come out as a number, not as a character.
    m.f = 0.1f;
    m.d = 3.0;
    m.big = std::numeric_limits<uint64_t>::max();
    m.small = -128;
    m.flags = {true, false, true};
    // Inserted as b, a but expected as a, b: the map's own ordering decides the order of keys in
    // the text.
    m.counts = {{"b", 2}, {"a", -1}};
    std::string json = JsonWrapper::ToJson(m);
    EXPECT_EQ(json,
              "{\"text\":\"\",\"f\":0.1,\"d\":3.0,\"big\":18446744073709551615,\"small\":-128,"
              "\"flags\":[true,false,true],\"fixed\":[7,8,9],\"counts\":{\"a\":-1,\"b\":2}}");
    Mixed back = JsonWrapper::FromJson<Mixed>(json);
    EXPECT_EQ(back.f, 0.1f);
    EXPECT_EQ(back.big, m.big);
    EXPECT_EQ(back.small, -128);
    EXPECT_EQ(back.flags, m.flags);
    EXPECT_EQ(back.counts, m.counts);
    EXPECT_EQ(JsonWrapper::ToJsonValue(m)["counts"]["b"], 2);

    // Non-finite floats are written as null; reading null keeps the field's finite value.
    m.d = std::nan("");
    EXPECT_NE(JsonWrapper::ToJson(m).find("\"d\":null"), std::string::npos);
    Mixed fresh;
    fresh.d = 4.5;
    EXPECT_EQ(JsonWrapper::FromJsonOverwrite(JsonWrapper::ToJson(m), fresh).d, 4.5);
    // A short array keeps the rest.
    Mixed partial = JsonWrapper::FromJson<Mixed>(" { \"fixed\" : [ 1 ] , \"d\" : 2.5e1 , \"small\" : -128 } ");
    EXPECT_EQ(partial.fixed, (std::array<int32_t, 3>{1, 8, 9}));
    EXPECT_EQ(partial.d, 25.0);
    EXPECT_EQ(partial.small, -128);
}

enum class Hue { Red = 0, Blue = 2 };
enum class Loose { A = 0 };  // no declared values: any value of its underlying type

struct Damage {
    int32_t level = 0;
    int64_t coin = 0;
    uint8_t tiny = 0;
    Hue hue = Hue::Red;
    Loose loose = Loose::A;
    float ratio = 1.f;
    TESSERA_FIELDS(level, coin, tiny, hue, loose, ratio)
};

}  // namespace

// The anonymous namespace is closed around this specialisation because a template can only be
// specialised in a namespace that encloses it. It also has to stand before the first test that
// reads or writes a Hue, since that use instantiates the traits.
template <> struct Tessera::EnumTraits<Hue> {
    static constexpr std::array values{Hue::Red, Hue::Blue};
};

namespace {

// Damaged numbers fail the whole text (the record is then kept aside), never read as
// something else: no rounding, no wrapping, no infinity, no undeclared enum value.
TEST(JsonTest, NumbersOutsideTheirFieldFail) {
    // Several values would look plausible if converted carelessly: 4294967297 is 2^32 + 1 and
    // would wrap to 1, and 18446744073709551615 would become -1 as int64_t. 1E2 equals 100, yet an
    // integer field takes no exponent or fraction. 1e39 fits a double but not a float, while 1e400
    // fits neither.
    for (const char* bad : {"{\"coin\":1e38}", "{\"coin\":1.0}", "{\"level\":3.9}", "{\"level\":1E2}",
                            "{\"level\":4294967297}", "{\"level\":-2147483649}", "{\"coin\":18446744073709551615}",
                            "{\"coin\":99999999999999999999999}", "{\"tiny\":256}", "{\"tiny\":-1}",
                            "{\"hue\":1}", "{\"hue\":-7}", "{\"loose\":2147483648}", "{\"ratio\":1e39}",
                            "{\"ratio\":-1e400}", "{\"ratio\":1e400}"}) {
        Damage d;
        d.coin = 42;
        EXPECT_THROW(JsonWrapper::FromJsonOverwrite(bad, d), JsonError) << bad;
        EXPECT_EQ(d.coin, 42) << bad;
    }
    // Values on the very edge of each type must still pass, so a range check that is off by one
    // fails here. The Loose value -5 is accepted because that enum declares no list of values.
    const Damage ok = JsonWrapper::FromJson<Damage>(
        "{\"level\":-2147483648,\"coin\":9223372036854775807,\"tiny\":255,\"hue\":2,\"loose\":-5,\"ratio\":-0.5}");
    EXPECT_EQ(ok.level, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ok.coin, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ok.tiny, 255);
    EXPECT_EQ(ok.hue, Hue::Blue);
    EXPECT_EQ(static_cast<int>(ok.loose), -5);
    EXPECT_EQ(ok.ratio, -0.5f);
}

// Nesting is bounded: deep text fails cleanly (no stack overflow), in a skipped key or a field.
TEST(JsonTest, DeepNestingFailsWithoutRecursion) {
    // The enclosing object adds one level, so MAX_DEPTH - 1 arrays reach exactly the permitted
    // depth. Reading level = 3 afterwards shows that skipping the unknown value stopped at the
    // right character.
    for (int depth : {Reader::MAX_DEPTH - 1, 50000}) {
        const std::string deep = "{\"unknown\":" + std::string(static_cast<size_t>(depth), '[') +
                                 std::string(static_cast<size_t>(depth), ']') + ",\"level\":3}";
        Damage d;
        if (depth < Reader::MAX_DEPTH) {
            EXPECT_EQ(JsonWrapper::FromJsonOverwrite(deep, d).level, 3);
        } else {
            EXPECT_THROW(JsonWrapper::FromJsonOverwrite(deep, d), JsonError);
        }
    }
    // Builds 50000 nested objects around a single 1, so the bound is also tried through object
    // nesting and not only through arrays.
    const std::string objects = "{\"unknown\":" + [] {
        std::string s;
        for (int i = 0; i < 50000; ++i) s += "{\"a\":";
        return s + "1" + std::string(50000, '}');
    }() + "}";
    Damage d;
    EXPECT_THROW(JsonWrapper::FromJsonOverwrite(objects, d), JsonError);
    // The document form (tools that show a kept-aside record) has the same bound.
    EXPECT_THROW(JsonWrapper::Parse(objects), JsonError);
    EXPECT_EQ(JsonWrapper::Parse("{\"a\":[[1]]}")["a"][0][0], 1);
}

struct Entry {
    std::string name;
    int32_t score = 0;
    TESSERA_FIELDS(name, score)
};
struct Holder {
    std::shared_ptr<Entry> one;
    std::vector<std::shared_ptr<Entry>> many;
    TESSERA_FIELDS(one, many)
};

TEST(JsonTest, SharedEntriesAreWrittenWholeAndReadAsNewObjects) {
    Holder h;
    EXPECT_EQ(JsonWrapper::ToJson(h), "{\"one\":null,\"many\":[]}");
    h.one = std::make_shared<Entry>(Entry{"a", 1});
    h.many = {h.one, nullptr};
    const std::string json = JsonWrapper::ToJson(h);
    // The entry shared by both fields is written out twice; the text carries no trace of the
    // sharing, which is why reading it back gives two separate objects.
    EXPECT_EQ(json, "{\"one\":{\"name\":\"a\",\"score\":1},\"many\":[{\"name\":\"a\",\"score\":1},null]}");

    // Overwriting must not write through a pointer that other holders share.
    std::shared_ptr<Entry> before = h.one;
    JsonWrapper::FromJsonOverwrite("{\"one\":{\"name\":\"b\"}}", h);
    EXPECT_EQ(before->name, "a");
    ASSERT_TRUE(h.one);
    EXPECT_EQ(h.one->name, "b");
    EXPECT_EQ(h.one->score, 0);  // a new object: fields absent from the text keep their defaults

    Holder back = JsonWrapper::FromJson<Holder>(json);
    ASSERT_EQ(back.many.size(), 2u);
    EXPECT_EQ(back.many[0]->name, "a");
    EXPECT_EQ(back.many[1], nullptr);
    EXPECT_NE(back.one, back.many[0]);
}

TEST(JsonTest, MalformedTextIsRejected) {
    // Besides plain syntax errors the list holds a lone surrogate, a raw newline inside a string,
    // a number with a leading zero and a fault inside a skipped key, so ignored values are parsed
    // just as strictly. "[]" is valid JSON but not an object, and text after the closing brace is
    // refused.
    for (const char* bad : {"", "{", "{\"text\"}", "{\"text\":tru}", "{\"f\":01}", "{\"f\":1.}", "{\"f\":-}",
                            "{\"text\":\"\\ud800\"}", "{\"text\":\"a\nb\"}", "{\"text\":\"\\x\"}", "{} trailing",
                            "{\"unknown\":[1,{\"a\":}]}", "{\"flags\":[true,]}", "{\"text\":5}", "{\"f\":\"1\"}",
                            "{\"flags\":{}}", "[]", "{\"counts\":{\"a\":true}}"}) {
        Mixed m;
        m.text = "kept";
        EXPECT_THROW(JsonWrapper::FromJsonOverwrite(bad, m), JsonError) << bad;
        EXPECT_EQ(m.text, "kept") << bad;
    }
}

}  // namespace
