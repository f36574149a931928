#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "foundation/JsonWrapper.h"

using namespace Tessera;

namespace {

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
    for (const std::string& s : {std::string("plain"), std::string("quote \" backslash \\ slash /"),
                                std::string("\b\f\n\r\t and \x01\x1f"), std::string("caf\xC3\xA9 \xF0\x9F\x98\x80"),
                                std::string("nul \0 inside", 12)}) {
        Mixed m;
        m.text = s;
        std::string json = JsonWrapper::ToJson(m);
        std::string expected = "{\"text\":" + nlohmann::json(s).dump() + ",";
        EXPECT_EQ(json.substr(0, expected.size()), expected) << s;
        EXPECT_EQ(JsonWrapper::FromJson<Mixed>(json).text, s) << s;
    }
    // Escapes that a writer may use but this one does not.
    Mixed m = JsonWrapper::FromJson<Mixed>("{\"text\":\"\\u00e9\\/\\ud83d\\ude00\\u0041\"}");
    EXPECT_EQ(m.text, "\xC3\xA9/\xF0\x9F\x98\x80" "A");
}

TEST(JsonTest, NumbersAndContainersRoundTrip) {
    Mixed m;
    m.f = 0.1f;
    m.d = 3.0;
    m.big = std::numeric_limits<uint64_t>::max();
    m.small = -128;
    m.flags = {true, false, true};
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

    // Non-finite floats are written as null and read back as NaN; a short array keeps the rest.
    m.d = std::nan("");
    EXPECT_NE(JsonWrapper::ToJson(m).find("\"d\":null"), std::string::npos);
    EXPECT_TRUE(std::isnan(JsonWrapper::FromJson<Mixed>(JsonWrapper::ToJson(m)).d));
    Mixed partial = JsonWrapper::FromJson<Mixed>(" { \"fixed\" : [ 1 ] , \"d\" : 2.5e1 , \"small\" : 3.9 } ");
    EXPECT_EQ(partial.fixed, (std::array<int32_t, 3>{1, 8, 9}));
    EXPECT_EQ(partial.d, 25.0);
    EXPECT_EQ(partial.small, 3);  // whole-number fields truncate a fraction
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
