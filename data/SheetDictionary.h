#pragma once
// The key-to-row table of one data sheet. Lookups are by key; enumeration
// follows the order in which rows were added (the order of the sheet's array).
// References to rows stay valid while rows are added and when the table is
// moved, so a sheet can hand out plain pointers to its rows.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

#include "data/SheetErrors.h"

namespace Ledgerline {

template <class Row>
class SheetDictionary {
public:
    using value_type = std::pair<const int32_t, Row>;
    using const_iterator = typename std::deque<value_type>::const_iterator;
    using iterator = typename std::deque<value_type>::iterator;

    // Adds a row under key; a key already present throws DuplicateKeyError.
    void Add(int32_t key, Row row) {
        if (index_.count(key) != 0) throw DuplicateKeyError(Row::SHEET_NAME, key);
        entries_.emplace_back(key, std::move(row));
        index_.emplace(key, entries_.size() - 1);
    }

    bool ContainsKey(int32_t key) const { return index_.count(key) != 0; }

    // The row under key, or nullptr.
    const Row* Find(int32_t key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Row* Find(int32_t key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // The row under key; a missing key throws KeyNotFoundError.
    const Row& At(int32_t key) const {
        const Row* row = Find(key);
        if (row == nullptr) throw KeyNotFoundError(Row::SHEET_NAME, key);
        return *row;
    }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

private:
    std::deque<value_type> entries_;
    std::unordered_map<int32_t, std::size_t> index_;
};

}  // namespace Ledgerline
