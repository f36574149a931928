#pragma once
// Marks a 64-bit tick field as a date-time for developer displays. A tag only: it has no
// effect at run time.
//
//   [[maybe_unused]] static constexpr Tessera::DisplayAsDateTimeAttribute lastTimeUpdateTrophyDisplay{};
#include <string_view>

namespace Tessera {

struct DisplayAsDateTimeAttribute {
    std::string_view format = "yyyy-MM-dd HH:mm:ss,fff";
};

}  // namespace Tessera
