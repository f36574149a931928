// Masked numbers: exact round trips for every bit pattern, fixed masks, text and JSON forms.
#include <any>
#include <bit>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/Encrypted.h"

using namespace Ledgerline;

namespace {

// Each value is read back by three routes that must agree: the static Decrypt on the stored field,
// the conversion operator, and the virtual Decrypt through the interface.
TEST(Encrypted, IntegersRoundTripAndAreMasked) {
    for (int32_t v : {0, -1, 1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EncryptedInt e(v);
        EXPECT_EQ(EncryptedInt::Decrypt(e.encryptedValue), v);
        EXPECT_EQ(static_cast<int32_t>(e), v);
        // any_cast demands the exact type, so this also fails if the interface hands out an
        // integer of another width.
        EXPECT_EQ(std::any_cast<int32_t>(static_cast<const IEncryptedType&>(e).Decrypt()), v);
        EXPECT_NE(e.encryptedValue, v) << "the stored field must not be the plain value";
    }
    // The literals are wrapped in int64_t because a braced list in a range-for needs one common
    // element type.
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{9000000000}, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max()}) {
        EncryptedLong e(v);
        EXPECT_EQ(EncryptedLong::Decrypt(e.encryptedValue), v);
        EXPECT_EQ(static_cast<int64_t>(e), v);
        EXPECT_EQ(std::any_cast<int64_t>(static_cast<const IEncryptedType&>(e).Decrypt()), v);
        EXPECT_NE(e.encryptedValue, v);
    }
}

// Values are compared as bit patterns, because == cannot do the job: a NaN differs from itself,
// and -0 equals +0. The signalling NaNs are the hardest inputs, since an arithmetic step or a
// float-to-double conversion on the way may set their quiet bit and change the pattern.
TEST(Encrypted, FloatsComeBackBitForBit) {
    const uint32_t floatBits[] = {
        0x00000000u,  // +0
        0x80000000u,  // -0
        0x7F800000u,  // +inf
        0xFF800000u,  // -inf
        0x7FC00000u,  // quiet NaN
        0x7FA12345u,  // signalling NaN with a payload
        0xFFFFFFFFu,  // negative NaN, all payload bits
        0x00000001u,  // smallest denormal
        0x807FFFFFu,  // largest negative denormal
        0x7F7FFFFFu,  // largest finite
        0x3F800000u,  // 1
    };
    for (uint32_t bits : floatBits) {
        SCOPED_TRACE(testing::Message() << std::hex << bits);
        EncryptedFloat e(std::bit_cast<float>(bits));
        EXPECT_EQ(std::bit_cast<uint32_t>(EncryptedFloat::Decrypt(e.encryptedValue)), bits);
        EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<float>(e)), bits);
        EXPECT_EQ(std::bit_cast<uint32_t>(std::any_cast<float>(static_cast<const IEncryptedType&>(e).Decrypt())), bits);
        // The stored field is cast to unsigned so that both sides are compared as plain bits of
        // the same signedness.
        EXPECT_NE(static_cast<uint32_t>(e.encryptedValue), bits);
    }
    // The same kinds of value as in the float list, in the same order, at double width.
    const uint64_t doubleBits[] = {
        0x0000000000000000ull, 0x8000000000000000ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull,
        0x7FF8000000000000ull, 0x7FF4000000ABCDEFull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull,
        0x800FFFFFFFFFFFFFull, 0x7FEFFFFFFFFFFFFFull, 0x3FF0000000000000ull,
    };
    for (uint64_t bits : doubleBits) {
        SCOPED_TRACE(testing::Message() << std::hex << bits);
        EncryptedDouble e(std::bit_cast<double>(bits));
        EXPECT_EQ(std::bit_cast<uint64_t>(EncryptedDouble::Decrypt(e.encryptedValue)), bits);
        EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<double>(e)), bits);
        EXPECT_EQ(std::bit_cast<uint64_t>(std::any_cast<double>(static_cast<const IEncryptedType&>(e).Decrypt())), bits);
        EXPECT_NE(static_cast<uint64_t>(e.encryptedValue), bits);
    }
}

// The masks do not vary between objects, so two stored fields can be compared directly without
// decrypting. A mask chosen per object would break this.
TEST(Encrypted, EqualValuesHaveEqualStoredFields) {
    EXPECT_EQ(EncryptedInt(1234).encryptedValue, EncryptedInt(1234).encryptedValue);
    EXPECT_NE(EncryptedInt(1234).encryptedValue, EncryptedInt(1235).encryptedValue);
    EXPECT_EQ(EncryptedLong(-5).encryptedValue, EncryptedLong(-5).encryptedValue);
    EXPECT_EQ(EncryptedFloat(2.5f).encryptedValue, EncryptedFloat(2.5f).encryptedValue);
    EXPECT_EQ(EncryptedDouble(-0.125).encryptedValue, EncryptedDouble(-0.125).encryptedValue);
    // Default-made values hold a masked zero.
    EXPECT_EQ(EncryptedInt().encryptedValue, EncryptedInt(0).encryptedValue);
    EXPECT_EQ(EncryptedDouble().encryptedValue, EncryptedDouble(0.0).encryptedValue);
}

TEST(Encrypted, TextIsThatOfThePlainValue) {
    EXPECT_EQ(EncryptedInt(42).ToString(), "42");
    EXPECT_EQ(EncryptedInt(-7).ToString(), "-7");
    EXPECT_EQ(EncryptedLong(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    // The text must come from the float itself. Widened to double first, 0.1f would show its error
    // as 0.10000000149.
    EXPECT_EQ(EncryptedFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(EncryptedFloat(-0.0f).ToString(), "-0");
    EXPECT_EQ(EncryptedDouble(2.5).ToString(), "2.5");
    // Infinities and NaN are spelled out as words, unlike the "inf" and "nan" that C++ streams
    // usually print.
    EXPECT_EQ(EncryptedDouble(std::numeric_limits<double>::infinity()).ToString(), "Infinity");
    EXPECT_EQ(EncryptedFloat(-std::numeric_limits<float>::infinity()).ToString(), "-Infinity");
    EXPECT_EQ(EncryptedDouble(std::numeric_limits<double>::quiet_NaN()).ToString(), "NaN");
}

TEST(Encrypted, JsonHoldsOnlyTheStoredField) {
    // A signalling NaN is a sharp test here: JSON has no NaN, so only the stored integer can carry
    // its payload through.
    EncryptedDouble d(std::bit_cast<double>(0x7FF4000000ABCDEFull));
    nlohmann::json j = d;
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j.at("encryptedValue").get<int64_t>(), d.encryptedValue);
    EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<double>(j.get<EncryptedDouble>())), 0x7FF4000000ABCDEFull);

    EncryptedInt i(77);
    // This goes through dump and parse, so the text form is tested and not just the JSON object in
    // memory.
    EXPECT_EQ(static_cast<int32_t>(nlohmann::json::parse(nlohmann::json(i).dump()).get<EncryptedInt>()), 77);
    // The key encryptedValue is required. An object without it must not quietly become a default
    // value.
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"value": 3})").get<EncryptedInt>());
    // 4294967296 is 2 to the 32nd, one more than a 32-bit pattern can hold. Cut down to 32 bits it
    // would turn into 0 without notice.
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"encryptedValue": 4294967296})").get<EncryptedFloat>());
    // A fraction must be refused, because a plain numeric conversion would drop the .5 and accept
    // 1.
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"encryptedValue": 1.5})").get<EncryptedLong>());
}

}  // namespace
