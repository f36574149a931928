#pragma once
// The static table behind every data sheet: filled once at start by the
// deserializer, then read by key from anywhere in the game (main thread).
#include <cstdint>
#include <utility>

#include "data/DefaultReturnKind.h"
#include "data/SheetDictionary.h"

namespace Ledgerline {

template <class Row>
class SheetTable {
public:
    using Dictionary = SheetDictionary<Row>;

    // The row under key; for a missing key what kind says (see DefaultReturnKind).
    static const Row* Get(int32_t key, DefaultReturnKind kind) {
        State& s = state();
        if (const Row* row = s.dictionary.Find(key)) return row;
        switch (kind) {
            case DefaultReturnKind::Exception: throw KeyNotFoundError(Row::SHEET_NAME, key);
            case DefaultReturnKind::Null: return nullptr;
            case DefaultReturnKind::FirstValue: return s.firstValue;
            case DefaultReturnKind::LastValue: return s.lastValue;
        }
        return nullptr;
    }

    // The table itself, in the order its rows were added.
    static Dictionary& GetDictionary() { return state().dictionary; }

    // Makes dic the table and points FirstValue / LastValue at the rows under its
    // smallest and largest key. An empty dic throws EmptySheetError and leaves the
    // table as it was.
    static void SetDictionary(Dictionary dic) {
        if (dic.Empty()) throw EmptySheetError(Row::SHEET_NAME);
        int32_t minKey = dic.begin()->first;
        int32_t maxKey = minKey;
        for (const auto& [key, row] : dic) {
            if (key < minKey) minKey = key;
            if (key > maxKey) maxKey = key;
        }
        State& s = state();
        s.dictionary = std::move(dic);
        s.firstValue = s.dictionary.Find(minKey);
        s.lastValue = s.dictionary.Find(maxKey);
    }

    static const Row* FirstValue() { return state().firstValue; }
    static const Row* LastValue() { return state().lastValue; }

    // Back to the state at program start: no rows, no first or last value.
    static void Clear() {
        State& s = state();
        s.dictionary = Dictionary();
        s.firstValue = nullptr;
        s.lastValue = nullptr;
    }

private:
    struct State {
        Dictionary dictionary;
        const Row* firstValue = nullptr;
        const Row* lastValue = nullptr;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace Ledgerline
