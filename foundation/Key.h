#pragma once
// The stored key and IV tables. Their values come from SaveCipherSettings.h; BaoMat turns
// them into the working key and IV in place on first use, so after that these arrays hold
// the working values.
#include <array>
#include <cstdint>

namespace Tessera {

class Key {
public:
    static std::array<uint8_t, 32> key;
    static std::array<uint8_t, 16> vector;
};

}  // namespace Tessera
