#pragma once
// What a data sheet's Get returns for a key it does not hold.
#include <cstdint>

namespace Ledgerline {

enum class DefaultReturnKind : int32_t {
    Exception = 0,   // the lookup fails with KeyNotFoundError
    Null = 1,        // no row (nullptr)
    FirstValue = 2,  // the row with the smallest key
    LastValue = 3,   // the row with the largest key
};

}  // namespace Ledgerline
