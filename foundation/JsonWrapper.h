#pragma once
// JSON for records and other serialisable classes.
//
// A serialisable class declares its fields ONCE, with TESSERA_FIELDS, listing the
// members in declaration order; the names become the JSON keys. Both directions
// (ToJson and FromJsonOverwrite) walk that one list:
//
//   struct MonsterIngameData {
//       MonsterType type = MonsterType::Melee;   // enums are JSON integers
//       int32_t level = 0;
//       MyVector2Int xzPos;                       // a nested class with its own TESSERA_FIELDS
//       TESSERA_FIELDS(type, level, xzPos)
//   };
//
// Supported field types: bool, every integer width, float, double, std::string, enums,
// std::vector / std::array / std::map<std::string, X> of supported types, nested classes
// with TESSERA_FIELDS, std::shared_ptr<X> of those (null when empty; reading makes a new
// object, so entries shared between fields come back as separate objects), and any type nlohmann::json can convert itself (to_json/from_json).
// Fields not listed (statics, in-memory state, std::optional values) are not written.
// The macro may list private members too (it expands to a static member function).
//
// Writing is compact (no spaces, no line breaks) in the listed order; text is UTF-8 with
// JSON escapes, floats in their shortest exact form. Reading overwrites only the keys
// present in the JSON, ignores unknown keys, and leaves the object as it was when the text
// does not parse or a value has the wrong type (a JsonError is thrown). Both directions go
// straight between the fields and the text, without building a document in between.
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tessera {

using OrderedJson = nlohmann::ordered_json;

// Expands to `template <class S, class V> static void VisitFields(S& self, V&& visit)`, which
// calls visit("name", self.name) for every listed member, in order.
#define TESSERA_FIELD_VISIT_ONE_(member) visit(#member, self.member);
#define TESSERA_FIELDS(...)                                                         \
    template <class TesseraSelf_, class TesseraVisitor_>                             \
    static void VisitFields(TesseraSelf_& self, TesseraVisitor_&& visit) {            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSERA_FIELD_VISIT_ONE_, __VA_ARGS__)) \
    }

// A JSON text that does not parse, or a value of the wrong type for its field.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

struct NoopVisitor {
    template <class F> void operator()(const char*, F&) const {}
};

template <class T>
concept HasFields = requires(T& t) { T::VisitFields(t, NoopVisitor{}); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

void AppendString(std::string& out, std::string_view s);
void AppendInt(std::string& out, long long v);
void AppendUInt(std::string& out, unsigned long long v);
void AppendFloat(std::string& out, float v);
void AppendDouble(std::string& out, double v);

template <class T> void Write(std::string& out, const T& v) {
    if constexpr (HasFields<T>) {
        out += '{';
        bool first = true;
        T::VisitFields(v, [&out, &first](const char* name, const auto& field) {
            if (!first) out += ',';
            first = false;
            out += '"';
            out += name;
            out += "\":";
            Write(out, field);
        });
        out += '}';
    } else if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        Write(out, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendInt(out, v);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUInt(out, v);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        AppendString(out, std::string_view(v));
    } else if constexpr (IsSharedPtr<T>::value) {
        if (v) Write(out, *v);
        else out += "null";
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ',';
            first = false;
            Write(out, static_cast<const typename T::value_type&>(e));
        }
        out += ']';
    } else if constexpr (IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : v) {
            if (!first) out += ',';
            first = false;
            AppendString(out, k);
            out += ':';
            Write(out, e);
        }
        out += '}';
    } else {
        out += OrderedJson(v).dump();  // a type that converts itself
    }
}

// A strict reader over one JSON text.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()) {}
    [[noreturn]] void Fail(const std::string& what) const;
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    // Consumes c (after white space) when it is next.
    bool Consume(char c) {
        SkipSpace();
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Consume(c)) Fail(std::string("expected '") + c + "'");
    }
    char Next() {
        SkipSpace();
        return p_ < end_ ? *p_ : '\0';
    }
    bool AtEnd() {
        SkipSpace();
        return p_ == end_;
    }
    void ReadString(std::string& out);
    bool ReadBool();
    bool ConsumeNull();
    // A number: whole when it has no fraction or exponent and fits, else floating.
    struct Number {
        bool whole;
        long long i;
        unsigned long long u;
        bool isUnsigned;
        double d;
    };
    Number ReadNumber();
    // Skips one value of any kind (checking it) and returns its text.
    std::string_view SkipValue();

private:
    const char* p_;
    const char* begin_;
    const char* end_;
};

template <class T> void Read(Reader& r, T& v) {
    if constexpr (HasFields<T>) {
        if (!r.Consume('{')) r.Fail("expected an object");
        if (r.Consume('}')) return;
        std::string key;
        do {
            if (r.Next() != '"') r.Fail("expected a key");
            r.ReadString(key);
            r.Expect(':');
            bool found = false;
            T::VisitFields(v, [&r, &key, &found](const char* name, auto& field) {
                if (!found && key == name) {
                    found = true;
                    Read(r, field);
                }
            });
            if (!found) r.SkipValue();
        } while (r.Consume(','));
        r.Expect('}');
    } else if constexpr (std::is_same_v<T, bool>) {
        v = r.ReadBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(r, raw);
        v = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (r.Next() != '-' && (r.Next() < '0' || r.Next() > '9')) r.Fail("expected a number");
        Reader::Number n = r.ReadNumber();
        v = n.whole ? (n.isUnsigned ? static_cast<T>(n.u) : static_cast<T>(n.i)) : static_cast<T>(n.d);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (r.ConsumeNull()) {
            v = std::numeric_limits<T>::quiet_NaN();  // how non-finite values are written
            return;
        }
        if (r.Next() != '-' && (r.Next() < '0' || r.Next() > '9')) r.Fail("expected a number");
        Reader::Number n = r.ReadNumber();
        v = static_cast<T>(n.d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (r.Next() != '"') r.Fail("expected a string");
        r.ReadString(v);
    } else if constexpr (IsSharedPtr<T>::value) {
        // Always a new object: a shared one (held elsewhere too) is never written through.
        if (r.ConsumeNull()) {
            v.reset();
            return;
        }
        auto fresh = std::make_shared<typename T::element_type>();
        Read(r, *fresh);
        v = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        T out;
        if (!r.ConsumeNull()) {
            if (!r.Consume('[')) r.Fail("expected an array");
            if (!r.Consume(']')) {
                do {
                    typename T::value_type e{};
                    Read(r, e);
                    out.push_back(std::move(e));
                } while (r.Consume(','));
                r.Expect(']');
            }
        }
        v = std::move(out);
    } else if constexpr (IsStdArray<T>::value) {
        if (!r.Consume('[')) r.Fail("expected an array");
        T out = v;
        if (!r.Consume(']')) {
            size_t i = 0;
            do {
                if (i < out.size()) Read(r, out[i]);
                else r.SkipValue();
                ++i;
            } while (r.Consume(','));
            r.Expect(']');
        }
        v = std::move(out);
    } else if constexpr (IsStringMap<T>::value) {
        if (!r.Consume('{')) r.Fail("expected an object");
        T out;
        if (!r.Consume('}')) {
            std::string key;
            do {
                if (r.Next() != '"') r.Fail("expected a key");
                r.ReadString(key);
                r.Expect(':');
                Read(r, out[key]);
            } while (r.Consume(','));
            r.Expect('}');
        }
        v = std::move(out);
    } else {
        std::string_view raw = r.SkipValue();
        try {
            v = OrderedJson::parse(raw).template get<T>();
        } catch (const nlohmann::json::exception& e) {
            r.Fail(e.what());
        }
    }
}

// The text without its trailing NUL characters (cipher filler).
std::string_view TrimNul(const std::string& json);

}  // namespace detail

class JsonWrapper {
public:
    // The JSON text of obj: compact, or indented by 4 when prettyPrint is true.
    template <class T> static std::string ToJson(const T& obj, bool prettyPrint = false) {
        std::string out;
        out.reserve(256);
        detail::Write(out, obj);
        if (prettyPrint) return OrderedJson::parse(out).dump(4);
        return out;
    }
    // The same as a document (for tools that edit or show records).
    template <class T> static OrderedJson ToJsonValue(const T& obj) { return OrderedJson::parse(ToJson(obj)); }

    // Overwrites the fields of obj that appear in json; the others keep their values.
    // Trailing NUL characters (cipher filler) are ignored. Throws JsonError on text that does
    // not parse or a value of the wrong type; obj is then unchanged.
    template <class T> static T& FromJsonOverwrite(const std::string& json, T& obj) {
        detail::Reader reader(detail::TrimNul(json));
        if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
            T staged = obj;  // all-or-nothing: a type error half-way leaves obj untouched
            detail::Read(reader, staged);
            if (!reader.AtEnd()) reader.Fail("unexpected text after the value");
            obj = std::move(staged);
        } else {
            detail::Read(reader, obj);
            if (!reader.AtEnd()) reader.Fail("unexpected text after the value");
        }
        return obj;
    }
    // With no object to overwrite, a new default T is made from json.
    template <class T>
    static std::shared_ptr<T> FromJsonOverwrite(const std::string& json, std::shared_ptr<T> objectToOverwrite) {
        if (!objectToOverwrite) {
            auto fresh = std::make_shared<T>();
            FromJsonOverwrite(json, *fresh);
            return fresh;
        }
        FromJsonOverwrite(json, *objectToOverwrite);
        return objectToOverwrite;
    }
    template <class T> static T FromJson(const std::string& json) {
        T obj{};
        FromJsonOverwrite(json, obj);
        return obj;
    }

    // Parses text into a document, ignoring trailing NUL characters (nlohmann's errors).
    static OrderedJson Parse(const std::string& json);
};


}  // namespace Tessera
