#pragma once
// Errors raised by the data-sheet tables and the deserializer.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Ledgerline {

// Base of every data-sheet failure; the message names the sheet and the key where it can.
class DataSheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Get(key, Exception) for a key the sheet does not hold.
class KeyNotFoundError : public DataSheetError {
public:
    KeyNotFoundError(const std::string& sheet, int32_t key)
        : DataSheetError(sheet + ": key " + std::to_string(key) + " not found"), key(key) {}
    int32_t key;
};

// A second row under a key that the table already holds.
class DuplicateKeyError : public DataSheetError {
public:
    DuplicateKeyError(const std::string& sheet, int32_t key)
        : DataSheetError(sheet + ": duplicate key " + std::to_string(key)), key(key) {}
    int32_t key;
};

// SetDictionary with no rows: there is no smallest or largest key.
class EmptySheetError : public DataSheetError {
public:
    explicit EmptySheetError(const std::string& sheet) : DataSheetError(sheet + ": the sheet has no rows") {}
};

// The data set has no array at all for a sheet.
class MissingArrayError : public DataSheetError {
public:
    explicit MissingArrayError(const std::string& array) : DataSheetError(array + ": the array is missing") {}
};

}  // namespace Ledgerline
