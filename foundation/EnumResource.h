#pragma once
// Enum-indexed tables: one item per value of the enumeration, in the order of its values.
//
// The enumeration's values are declared once for the library:
//   TESSERA_ENUM_VALUES(BoosterType, BoosterType::Thunder, BoosterType::Heal, BoosterType::Shield)
// (at global namespace scope). Then:
//   Tessera::EnumResource<BoosterType, SpriteRef> icons;   // icons.items authored in order
//   icons[BoosterType::Heal]; for (auto [type, sprite] : icons) ...
#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/JsonWrapper.h"

namespace Tessera {

// Specialised per enumeration with `static constexpr std::array values{...}` (ascending).
template <class TEnum> struct EnumTraits;

#define TESSERA_ENUM_VALUES(Enum, ...)                                  \
    template <> struct Tessera::EnumTraits<Enum> {                      \
        static constexpr std::array<Enum, std::size({__VA_ARGS__})> values{__VA_ARGS__}; \
    };

template <class TEnum> constexpr const auto& EnumValues() { return EnumTraits<TEnum>::values; }

// Position of value among the enumeration's values; throws std::out_of_range for another value.
template <class TEnum> size_t EnumIndex(TEnum value) {
    const auto& values = EnumValues<TEnum>();
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return i;
    throw std::out_of_range("Value is not one of the enumeration's values");
}

template <class TEnum, class TItem>
class EnumResource {
public:
    std::vector<TItem> items;
    TESSERA_FIELDS(items)

    // Throw std::out_of_range for a value outside the enumeration or missing items.
    const TItem& Get(TEnum value) const { return items.at(EnumIndex(value)); }
    TItem& Get(TEnum value) { return items.at(EnumIndex(value)); }
    const TItem& operator[](TEnum value) const { return Get(value); }
    TItem& operator[](TEnum value) { return Get(value); }

    static std::vector<TEnum> Keys() {
        const auto& v = EnumValues<TEnum>();
        return std::vector<TEnum>(v.begin(), v.end());
    }
    const std::vector<TItem>& Values() const { return items; }
    int Count() const { return static_cast<int>(items.size()); }

    // Iterates (value, item) for every value of the enumeration, pairing the i-th value with
    // items[i] (std::out_of_range when there are fewer items).
    class Iterator {
    public:
        Iterator(const EnumResource* owner, size_t i) : owner_(owner), i_(i) {}
        std::pair<TEnum, const TItem&> operator*() const { return {EnumValues<TEnum>()[i_], owner_->items.at(i_)}; }
        Iterator& operator++() { ++i_; return *this; }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        const EnumResource* owner_;
        size_t i_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, EnumValues<TEnum>().size()); }
};

}  // namespace Tessera
