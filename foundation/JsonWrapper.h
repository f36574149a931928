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
// object, so entries shared between fields come back as separate objects), and any type
// nlohmann::json can convert itself (to_json/from_json; its header then includes
// <nlohmann/json.hpp>, which this header only declares).
//
// Reading is strict, for damaged files: containers nest at most Reader::MAX_DEPTH deep
// (unknown keys are skipped without recursion), an integer field takes only a whole number
// within its type's range, a float field only a finite number (null keeps its value), and an
// enumeration declared with TESSERA_ENUM_VALUES only one of its values.
// Fields not listed (statics, in-memory state, std::optional values) are not written.
// The macro may list private members too (it expands to a static member function).
//
// Writing is compact (no spaces, no line breaks) in the listed order; text is UTF-8 with
// JSON escapes, floats in their shortest exact form. Reading overwrites only the keys
// present in the JSON, ignores unknown keys, and leaves the object as it was when the text
// does not parse or a value has the wrong type (a JsonError is thrown). Both directions go
// straight between the fields and the text, without building a document in between.
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <stdexcept>
#include <string_view>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Only the declarations: the JSON library's full header stays out of every file that merely
// declares or stores a record (a type that converts itself includes it where it is defined).
#include <nlohmann/json_fwd.hpp>

namespace Tessera {

using OrderedJson = nlohmann::ordered_json;

namespace detail {
// nlohmann's document type, made to depend on T so that it is only needed complete where a
// type that converts itself is written or read.
template <class T> using JsonFor = std::conditional_t<sizeof(T) != 0, nlohmann::ordered_json, void>;
}  // namespace detail

// TESSERA_FOR_EACH_(m, a, b, ...) expands to m(a) m(b) ... (up to 40 arguments).
#define TESSERA_EXPAND_(x) x
#define TESSERA_FE_1_(m, a) m(a)
#define TESSERA_FE_2_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_1_(m, __VA_ARGS__))
#define TESSERA_FE_3_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_2_(m, __VA_ARGS__))
#define TESSERA_FE_4_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_3_(m, __VA_ARGS__))
#define TESSERA_FE_5_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_4_(m, __VA_ARGS__))
#define TESSERA_FE_6_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_5_(m, __VA_ARGS__))
#define TESSERA_FE_7_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_6_(m, __VA_ARGS__))
#define TESSERA_FE_8_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_7_(m, __VA_ARGS__))
#define TESSERA_FE_9_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_8_(m, __VA_ARGS__))
#define TESSERA_FE_10_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_9_(m, __VA_ARGS__))
#define TESSERA_FE_11_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_10_(m, __VA_ARGS__))
#define TESSERA_FE_12_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_11_(m, __VA_ARGS__))
#define TESSERA_FE_13_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_12_(m, __VA_ARGS__))
#define TESSERA_FE_14_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_13_(m, __VA_ARGS__))
#define TESSERA_FE_15_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_14_(m, __VA_ARGS__))
#define TESSERA_FE_16_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_15_(m, __VA_ARGS__))
#define TESSERA_FE_17_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_16_(m, __VA_ARGS__))
#define TESSERA_FE_18_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_17_(m, __VA_ARGS__))
#define TESSERA_FE_19_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_18_(m, __VA_ARGS__))
#define TESSERA_FE_20_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_19_(m, __VA_ARGS__))
#define TESSERA_FE_21_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_20_(m, __VA_ARGS__))
#define TESSERA_FE_22_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_21_(m, __VA_ARGS__))
#define TESSERA_FE_23_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_22_(m, __VA_ARGS__))
#define TESSERA_FE_24_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_23_(m, __VA_ARGS__))
#define TESSERA_FE_25_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_24_(m, __VA_ARGS__))
#define TESSERA_FE_26_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_25_(m, __VA_ARGS__))
#define TESSERA_FE_27_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_26_(m, __VA_ARGS__))
#define TESSERA_FE_28_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_27_(m, __VA_ARGS__))
#define TESSERA_FE_29_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_28_(m, __VA_ARGS__))
#define TESSERA_FE_30_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_29_(m, __VA_ARGS__))
#define TESSERA_FE_31_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_30_(m, __VA_ARGS__))
#define TESSERA_FE_32_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_31_(m, __VA_ARGS__))
#define TESSERA_FE_33_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_32_(m, __VA_ARGS__))
#define TESSERA_FE_34_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_33_(m, __VA_ARGS__))
#define TESSERA_FE_35_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_34_(m, __VA_ARGS__))
#define TESSERA_FE_36_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_35_(m, __VA_ARGS__))
#define TESSERA_FE_37_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_36_(m, __VA_ARGS__))
#define TESSERA_FE_38_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_37_(m, __VA_ARGS__))
#define TESSERA_FE_39_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_38_(m, __VA_ARGS__))
#define TESSERA_FE_40_(m, a, ...) m(a) TESSERA_EXPAND_(TESSERA_FE_39_(m, __VA_ARGS__))
#define TESSERA_FE_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                         _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38,   \
                         _39, _40, name, ...)                                                                        \
    name
#define TESSERA_FOR_EACH_(m, ...)                                                                                      \
    TESSERA_EXPAND_(TESSERA_FE_PICK_(__VA_ARGS__, TESSERA_FE_40_, TESSERA_FE_39_, TESSERA_FE_38_, TESSERA_FE_37_,       \
                                     TESSERA_FE_36_, TESSERA_FE_35_, TESSERA_FE_34_, TESSERA_FE_33_, TESSERA_FE_32_,    \
                                     TESSERA_FE_31_, TESSERA_FE_30_, TESSERA_FE_29_, TESSERA_FE_28_, TESSERA_FE_27_,    \
                                     TESSERA_FE_26_, TESSERA_FE_25_, TESSERA_FE_24_, TESSERA_FE_23_, TESSERA_FE_22_,    \
                                     TESSERA_FE_21_, TESSERA_FE_20_, TESSERA_FE_19_, TESSERA_FE_18_, TESSERA_FE_17_,    \
                                     TESSERA_FE_16_, TESSERA_FE_15_, TESSERA_FE_14_, TESSERA_FE_13_, TESSERA_FE_12_,    \
                                     TESSERA_FE_11_, TESSERA_FE_10_, TESSERA_FE_9_, TESSERA_FE_8_, TESSERA_FE_7_,       \
                                     TESSERA_FE_6_, TESSERA_FE_5_, TESSERA_FE_4_, TESSERA_FE_3_, TESSERA_FE_2_,         \
                                     TESSERA_FE_1_)(m, __VA_ARGS__))

// Expands to `template <class S, class V> static void VisitFields(S& self, V&& visit)`, which
// calls visit("name", self.name) for every listed member, in order.
#define TESSERA_FIELD_VISIT_ONE_(member) visit(#member, self.member);
#define TESSERA_FIELDS(...)                                                         \
    template <class TesseraSelf_, class TesseraVisitor_>                             \
    static void VisitFields(TesseraSelf_& self, TesseraVisitor_&& visit) {            \
        TESSERA_FOR_EACH_(TESSERA_FIELD_VISIT_ONE_, __VA_ARGS__)                      \
    }

// A JSON text that does not parse, or a value of the wrong type for its field.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The declared values of an enumeration (EnumResource.h's TESSERA_ENUM_VALUES); the reader
// refuses any other value of an enumeration that declares them.
template <class TEnum> struct EnumTraits;

namespace detail {

template <class T>
concept HasDeclaredValues = requires { EnumTraits<T>::values; };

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
        out += JsonFor<T>(v).dump();  // a type that converts itself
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
        bool whole;         // an integer that fits 64 bits (i, or u when isUnsigned)
        bool integerText;   // written without fraction or exponent (perhaps beyond 64 bits)
        long long i;
        unsigned long long u;
        bool isUnsigned;
        double d;
    };
    Number ReadNumber();
    // Skips one value of any kind (checking it) and returns its text. Iterative: any nesting
    // up to MAX_DEPTH is skipped without recursion; deeper text fails.
    std::string_view SkipValue();

    // Containers nested deeper than this (in fields or skipped values) make the text fail.
    static constexpr int MAX_DEPTH = 128;
    // Reading a field's container: Enter fails beyond MAX_DEPTH; Leave on the way out.
    void Enter() {
        if (++depth_ > MAX_DEPTH) Fail("nested too deeply");
    }
    void Leave() { --depth_; }

private:
    int depth_ = 0;
    const char* p_;
    const char* begin_;
    const char* end_;
};

template <class T> void Read(Reader& r, T& v) {
    if constexpr (HasFields<T>) {
        if (!r.Consume('{')) r.Fail("expected an object");
        r.Enter();  // no Leave on a failure: the reader is then dropped
        if (r.Consume('}')) {
            r.Leave();
            return;
        }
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
        r.Leave();
    } else if constexpr (std::is_same_v<T, bool>) {
        v = r.ReadBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(r, raw);
        if constexpr (HasDeclaredValues<T>) {
            bool known = false;
            for (T value : EnumTraits<T>::values) known = known || static_cast<std::underlying_type_t<T>>(value) == raw;
            if (!known) r.Fail("value " + std::to_string(raw) + " is not one of the enumeration's values");
        }
        v = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (r.Next() != '-' && (r.Next() < '0' || r.Next() > '9')) r.Fail("expected a number");
        Reader::Number n = r.ReadNumber();
        // A fraction, an exponent or a value outside the field's range is damage, never rounded or wrapped.
        if (!n.whole) r.Fail(n.integerText ? "number out of range" : "expected a whole number");
        if (n.isUnsigned ? !std::in_range<T>(n.u) : !std::in_range<T>(n.i)) r.Fail("number out of range");
        v = n.isUnsigned ? static_cast<T>(n.u) : static_cast<T>(n.i);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A non-finite value is written as null (JSON has none); reading it keeps the field's
        // finite value, so a stored record never brings a NaN or an infinity back.
        if (r.ConsumeNull()) return;
        if (r.Next() != '-' && (r.Next() < '0' || r.Next() > '9')) r.Fail("expected a number");
        Reader::Number n = r.ReadNumber();
        const T value = static_cast<T>(n.d);
        if (!std::isfinite(value)) r.Fail("number out of range");
        v = value;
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
            r.Enter();
            if (!r.Consume(']')) {
                do {
                    typename T::value_type e{};
                    Read(r, e);
                    out.push_back(std::move(e));
                } while (r.Consume(','));
                r.Expect(']');
            }
            r.Leave();
        }
        v = std::move(out);
    } else if constexpr (IsStdArray<T>::value) {
        if (!r.Consume('[')) r.Fail("expected an array");
        r.Enter();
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
        r.Leave();
        v = std::move(out);
    } else if constexpr (IsStringMap<T>::value) {
        if (!r.Consume('{')) r.Fail("expected an object");
        r.Enter();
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
        r.Leave();
        v = std::move(out);
    } else {
        std::string_view raw = r.SkipValue();
        try {
            v = JsonFor<T>::parse(raw).template get<T>();
        } catch (const typename JsonFor<T>::exception& e) {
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
        if (prettyPrint) return Indented(out);
        return out;
    }
    // The same as a document (for tools that edit or show records; the caller includes
    // <nlohmann/json.hpp> to use it).
    template <class T> static detail::JsonFor<T> ToJsonValue(const T& obj) { return Parse(ToJson(obj)); }
    // A compact JSON text indented by 4.
    static std::string Indented(const std::string& compact);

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
    // Throws JsonError for nesting deeper than Reader::MAX_DEPTH.
    static OrderedJson Parse(const std::string& json);
};


}  // namespace Tessera
