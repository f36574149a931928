#pragma once
// Numbers held in a masked form, so that the plain value sits neither in memory
// nor in a serialised sheet as such. Masking is a XOR of the value's bits with a
// fixed per-type key, so every value (NaN payloads, infinities, -0, denormals)
// comes back bit for bit. The serialised form is {"encryptedValue": <int>}.
#include <any>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

// A masked value that can hand back its plain value, type-erased.
class IEncryptedType {
public:
    virtual ~IEncryptedType() = default;
    virtual std::any Decrypt() const = 0;
};

namespace Ledgerline {

class EncryptedInt : public IEncryptedType {
public:
    EncryptedInt() = default;
    explicit EncryptedInt(int32_t value) : encryptedValue(value ^ KEY) {}
    static int32_t Decrypt(int32_t encryptedValue) { return encryptedValue ^ KEY; }
    operator int32_t() const { return Decrypt(encryptedValue); }
    virtual std::string ToString() const;
    std::any Decrypt() const override { return Decrypt(encryptedValue); }

    int32_t encryptedValue = KEY;  // the masked form of 0

private:
    static constexpr int32_t KEY = static_cast<int32_t>(0x5A3C96E1u);
};

class EncryptedLong : public IEncryptedType {
public:
    EncryptedLong() = default;
    explicit EncryptedLong(int64_t value) : encryptedValue(value ^ KEY) {}
    static int64_t Decrypt(int64_t encryptedValue) { return encryptedValue ^ KEY; }
    operator int64_t() const { return Decrypt(encryptedValue); }
    virtual std::string ToString() const;
    std::any Decrypt() const override { return Decrypt(encryptedValue); }

    int64_t encryptedValue = KEY;

private:
    static constexpr int64_t KEY = static_cast<int64_t>(0xC3A5E1F07B2D4869ull);
};

class EncryptedFloat : public IEncryptedType {
public:
    EncryptedFloat() : EncryptedFloat(0.0f) {}
    explicit EncryptedFloat(float value);
    static float Decrypt(int32_t encryptedValue);
    operator float() const { return Decrypt(encryptedValue); }
    virtual std::string ToString() const;
    std::any Decrypt() const override { return Decrypt(encryptedValue); }

    int32_t encryptedValue = 0;

private:
    static constexpr int32_t KEY = static_cast<int32_t>(0x2E7B19D4u);
};

class EncryptedDouble : public IEncryptedType {
public:
    EncryptedDouble() : EncryptedDouble(0.0) {}
    explicit EncryptedDouble(double value);
    static double Decrypt(int64_t encryptedValue);
    operator double() const { return Decrypt(encryptedValue); }
    virtual std::string ToString() const;
    std::any Decrypt() const override { return Decrypt(encryptedValue); }

    int64_t encryptedValue = 0;

private:
    static constexpr int64_t KEY = static_cast<int64_t>(0x6F1D8B3AC4E2970Dull);
};

// JSON form: {"encryptedValue": n}. Reading requires that one integer field.
void to_json(nlohmann::json& j, const EncryptedInt& v);
void from_json(const nlohmann::json& j, EncryptedInt& v);
void to_json(nlohmann::json& j, const EncryptedLong& v);
void from_json(const nlohmann::json& j, EncryptedLong& v);
void to_json(nlohmann::json& j, const EncryptedFloat& v);
void from_json(const nlohmann::json& j, EncryptedFloat& v);
void to_json(nlohmann::json& j, const EncryptedDouble& v);
void from_json(const nlohmann::json& j, EncryptedDouble& v);

}  // namespace Ledgerline
