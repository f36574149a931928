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
// with TESSERA_FIELDS, and any type nlohmann::json can convert itself (to_json/from_json).
// Fields not listed (statics, in-memory state, std::optional values) are not written.
// The macro may list private members too (it expands to a static member function).
//
// Writing is compact (no spaces, no line breaks) in the listed order. Reading overwrites
// only the keys present in the JSON, ignores unknown keys, and leaves the object as it
// was when the text does not parse or a value has the wrong type (the error is thrown).
#include <array>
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

template <class T> OrderedJson ToValue(const T& v);
template <class T> void ReadValue(const OrderedJson& j, T& v);

template <class T> OrderedJson ToValue(const T& v) {
    if constexpr (HasFields<T>) {
        OrderedJson obj = OrderedJson::object();
        T::VisitFields(v, [&obj](const char* name, const auto& field) { obj[name] = ToValue(field); });
        return obj;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        OrderedJson arr = OrderedJson::array();
        for (const auto& e : v) arr.push_back(ToValue(e));
        return arr;
    } else if constexpr (IsStringMap<T>::value) {
        OrderedJson obj = OrderedJson::object();
        for (const auto& [k, e] : v) obj[k] = ToValue(e);
        return obj;
    } else {
        return OrderedJson(v);
    }
}

template <class T> void ReadValue(const OrderedJson& j, T& v) {
    if constexpr (HasFields<T>) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
        T::VisitFields(v, [&j](const char* name, auto& field) {
            auto it = j.find(name);
            if (it != j.end()) ReadValue(*it, field);
        });
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
    } else if constexpr (IsVector<T>::value) {
        T out;
        if (!j.is_null()) {
            if (!j.is_array()) throw nlohmann::json::type_error::create(302, "expected an array", &j);
            out.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], out[i]);
        }
        v = std::move(out);
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array()) throw nlohmann::json::type_error::create(302, "expected an array", &j);
        T out = v;
        for (size_t i = 0; i < out.size() && i < j.size(); ++i) ReadValue(j[i], out[i]);
        v = std::move(out);
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
        T out;
        for (auto it = j.begin(); it != j.end(); ++it) ReadValue(it.value(), out[it.key()]);
        v = std::move(out);
    } else {
        v = j.get<T>();
    }
}

}  // namespace detail

class JsonWrapper {
public:
    // The JSON text of obj: compact, or indented by 4 when prettyPrint is true.
    template <class T> static std::string ToJson(const T& obj, bool prettyPrint = false) {
        return ToJsonValue(obj).dump(prettyPrint ? 4 : -1);
    }
    template <class T> static OrderedJson ToJsonValue(const T& obj) { return detail::ToValue(obj); }

    // Overwrites the fields of obj that appear in json; the others keep their values.
    // Trailing NUL characters (cipher filler) are ignored. Throws nlohmann::json::exception
    // on text that does not parse or a value of the wrong type; obj is then unchanged.
    template <class T> static T& FromJsonOverwrite(const std::string& json, T& obj) {
        OrderedJson j = Parse(json);
        if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
            T staged = obj;  // all-or-nothing: a type error half-way leaves obj untouched
            detail::ReadValue(j, staged);
            obj = std::move(staged);
        } else {
            detail::ReadValue(j, obj);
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

    // Parses text, ignoring trailing NUL characters.
    static OrderedJson Parse(const std::string& json);
};

}  // namespace Tessera
