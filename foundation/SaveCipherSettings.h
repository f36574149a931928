#pragma once
// ===========================================================================================
//  SAVE CIPHER SETTINGS: the only place that holds key material.
//
//  The stored key and IV tables, the two multipliers that turn them into the working key
//  and IV, and the device-id fallback word and filler character. Record files and the
//  sequence file stay readable only while these values stay the same: changing any of them
//  makes every existing save unreadable (it is then kept aside and the game starts afresh).
// ===========================================================================================
#include <array>
#include <cstdint>

namespace Tessera::SaveCipherSettings {

inline constexpr std::array<uint8_t, 32> kStoredKey = {
    0x3f, 0xa1, 0x5c, 0x07, 0xd2, 0x68, 0x9b, 0x14, 0xe6, 0x2d, 0x71, 0xc8, 0x0b, 0x56, 0xf3, 0x8e,
    0x49, 0xb7, 0x22, 0x95, 0x6a, 0xdc, 0x13, 0x80, 0xfe, 0x37, 0xa4, 0x5b, 0xc1, 0x0e, 0x79, 0xe2,
};
inline constexpr std::array<uint8_t, 16> kStoredIV = {
    0x84, 0x1d, 0xca, 0x63, 0x2f, 0xb0, 0x57, 0xe9, 0x06, 0x9c, 0x41, 0xf8, 0x7a, 0x35, 0xdb, 0x12,
};
// Working byte = stored byte * multiplier (mod 256). Odd multipliers keep every byte value distinct.
inline constexpr uint8_t kKeyMultiplier = 157;
inline constexpr uint8_t kIVMultiplier = 59;

// Device id when the platform reports none, and the character that pads an id to 10.
inline constexpr const char* kDeviceIdFallback = "NODEVICE";
inline constexpr char kDeviceIdFiller = '#';

}  // namespace Tessera::SaveCipherSettings
