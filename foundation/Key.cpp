/*
 * Defines the two tables as writable copies of the constants, ready for in-place conversion.
 */
#include "foundation/Key.h"

#include "foundation/SaveCipherSettings.h"

namespace Tessera {

std::array<uint8_t, 32> Key::key = SaveCipherSettings::kStoredKey;
std::array<uint8_t, 16> Key::vector = SaveCipherSettings::kStoredIV;

}  // namespace Tessera
