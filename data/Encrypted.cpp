/*
 * Turns float and double values into masked integers and back, prints masked numbers as text, and
 * carries them through JSON. A floating-point value is viewed as an integer of equal width and
 * XORed with KEY; the same XOR undoes it. ToString unmasks first, while the JSON functions move
 * the masked integer as it stands. ReadMasked validates before the assignment, so rejected input
 * leaves the target unchanged.
 */
#include "data/Encrypted.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Ledgerline {
namespace {

// Shortest text that reads back to the same value; "NaN", "Infinity", "-Infinity" for the specials.
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // ec needs no check.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

template <class T>
void WriteMasked(nlohmann::json& j, T masked) {
    j = nlohmann::json{{"encryptedValue", masked}};
}

template <class T>
T ReadMasked(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("encryptedValue"))
        throw std::invalid_argument("a masked value needs the field \"encryptedValue\"");
    const nlohmann::json& v = j["encryptedValue"];
    // The unsigned test comes first because nlohmann's is_number_integer also accepts unsigned
    // numbers. For int32_t, 3000000000 is compared as uint64_t with 2147483647 and refused,
    // instead of wrapping to a negative number. A fraction such as 1.0 is refused too.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
              : v.is_number_integer()  ? v.get<int64_t>() >= std::numeric_limits<T>::min() &&
                                            v.get<int64_t>() <= std::numeric_limits<T>::max()
                                       : false;
    if (!fits) throw std::invalid_argument("\"encryptedValue\" must be an integer of the masked width");
    return static_cast<T>(v.get<int64_t>());
}

}  // namespace

EncryptedFloat::EncryptedFloat(float value) : encryptedValue(std::bit_cast<int32_t>(value) ^ KEY) {}
float EncryptedFloat::Decrypt(int32_t encryptedValue) { return std::bit_cast<float>(encryptedValue ^ KEY); }

EncryptedDouble::EncryptedDouble(double value) : encryptedValue(std::bit_cast<int64_t>(value) ^ KEY) {}
double EncryptedDouble::Decrypt(int64_t encryptedValue) { return std::bit_cast<double>(encryptedValue ^ KEY); }

std::string EncryptedInt::ToString() const { return std::to_string(Decrypt(encryptedValue)); }
std::string EncryptedLong::ToString() const { return std::to_string(Decrypt(encryptedValue)); }
std::string EncryptedFloat::ToString() const { return FloatText(Decrypt(encryptedValue)); }
std::string EncryptedDouble::ToString() const { return FloatText(Decrypt(encryptedValue)); }

void to_json(nlohmann::json& j, const EncryptedInt& v) { WriteMasked(j, v.encryptedValue); }
// No XOR happens here: the JSON must already hold the masked number, since a plain one would
// decrypt to something else.
void from_json(const nlohmann::json& j, EncryptedInt& v) { v.encryptedValue = ReadMasked<int32_t>(j); }
void to_json(nlohmann::json& j, const EncryptedLong& v) { WriteMasked(j, v.encryptedValue); }
void from_json(const nlohmann::json& j, EncryptedLong& v) { v.encryptedValue = ReadMasked<int64_t>(j); }
void to_json(nlohmann::json& j, const EncryptedFloat& v) { WriteMasked(j, v.encryptedValue); }
void from_json(const nlohmann::json& j, EncryptedFloat& v) { v.encryptedValue = ReadMasked<int32_t>(j); }
void to_json(nlohmann::json& j, const EncryptedDouble& v) { WriteMasked(j, v.encryptedValue); }
void from_json(const nlohmann::json& j, EncryptedDouble& v) { v.encryptedValue = ReadMasked<int64_t>(j); }

}  // namespace Ledgerline
