/*
 * Enciphers and deciphers text with a shared pair of OpenSSL contexts, and computes MD5 digests
 * independently of them. MaHoa adds the mark and the zero filler before Run; GiaiMa checks the
 * length, calls Run and strips the mark. The first call to either one builds the contexts through
 * Shared, which also rewrites the tables in Key in place. One mutex guards both contexts.
 */
#include "foundation/BaoMat.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include <openssl/evp.h>

#include "foundation/Key.h"
#include "foundation/SaveCipherSettings.h"

namespace Tessera {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// The two cipher transforms, made once from the working key and IV and reused by every call.
struct Transforms {
    EVP_CIPHER_CTX* encryptor = nullptr;
    EVP_CIPHER_CTX* decryptor = nullptr;
    std::mutex mutex;

    Transforms() {
        // The multiplication overwrites Key, so a second pass would yield a different key and IV.
        // The flag is needed because a function-local static whose constructor throws is
        // constructed again on the next call.
        static bool derived = false;  // once, even if a later step fails and set-up is retried
        if (!derived) {
            // The cast keeps the low 8 bits of the product: with a factor of 3, for example, 200
            // gives 600 and is stored as 88.
            for (auto& b : Key::key) b = static_cast<uint8_t>(b * SaveCipherSettings::kKeyMultiplier);
            for (auto& b : Key::vector) b = static_cast<uint8_t>(b * SaveCipherSettings::kIVMultiplier);
            derived = true;
        }
        encryptor = EVP_CIPHER_CTX_new();
        decryptor = EVP_CIPHER_CTX_new();
        if (!encryptor || !decryptor ||
            EVP_EncryptInit_ex(encryptor, EVP_aes_256_cbc(), nullptr, Key::key.data(), Key::vector.data()) != 1 ||
            EVP_DecryptInit_ex(decryptor, EVP_aes_256_cbc(), nullptr, Key::key.data(), Key::vector.data()) != 1)
            throw std::runtime_error("Cannot set up the save cipher");
        // With padding left on, OpenSSL would add its own padding bytes when enciphering, and
        // expect them when deciphering.
        EVP_CIPHER_CTX_set_padding(encryptor, 0);
        EVP_CIPHER_CTX_set_padding(decryptor, 0);
    }
    ~Transforms() {
        EVP_CIPHER_CTX_free(encryptor);
        EVP_CIPHER_CTX_free(decryptor);
    }
};

Transforms& Shared() {
    static Transforms t;
    return t;
}

// Runs one whole CBC pass from the shared IV over data (a multiple of 16 bytes).
std::string Run(EVP_CIPHER_CTX* ctx, bool encrypt, const std::string& data) {
    // One spare block beyond the input leaves room for what the cipher calls may write; the resize
    // below cuts it to the real length.
    std::string out(data.size() + 16, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    auto* in = reinterpret_cast<const unsigned char*>(data.data());
    // Null cipher and key arguments keep those already set and restart only the IV. Without this,
    // a call would chain on from the last block of the previous one.
    bool ok = encrypt ? EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, Key::vector.data()) == 1 &&
                            EVP_EncryptUpdate(ctx, o, &n, in, static_cast<int>(data.size())) == 1 &&
                            EVP_EncryptFinal_ex(ctx, o + n, &tail) == 1
                      : EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, Key::vector.data()) == 1 &&
                            EVP_DecryptUpdate(ctx, o, &n, in, static_cast<int>(data.size())) == 1 &&
                            EVP_DecryptFinal_ex(ctx, o + n, &tail) == 1;
    if (!ok) throw std::runtime_error(encrypt ? "AES encipher failed" : "AES decipher failed");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

std::string BaoMat::MaHoa(const std::string& plainText) {
    if (plainText.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'plainText')");
    std::string data;
    data.reserve(plainText.size() + 3 + 16);
    data.append(kBom, 3);
    data.append(plainText);
    // Rounds up to whole blocks: 20 bytes of text plus the mark make 23, which grow to 32; 13
    // bytes make exactly 16 and get no filler.
    data.resize((data.size() + 15) / 16 * 16, '\0');
    Transforms& t = Shared();
    // Held for the whole pass, because the context carries chaining state between the init, update
    // and final steps.
    std::lock_guard lock(t.mutex);
    return Run(t.encryptor, true, data);
}

std::string BaoMat::GiaiMa(const std::string& cipherText) {
    if (cipherText.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'cipherText')");
    if (cipherText.size() % 16 != 0)
        throw std::runtime_error("The input data is not a complete block (" + std::to_string(cipherText.size()) +
                                 " bytes)");
    Transforms& t = Shared();
    std::string plain;
    {
        std::lock_guard lock(t.mutex);
        plain = Run(t.decryptor, false, cipherText);
    }
    // Only one mark is removed, so a text that itself began with one gets it back. Enciphering
    // "abc" and deciphering it returns those 3 characters followed by 10 NULs.
    if (plain.compare(0, 3, kBom, 3) == 0) plain.erase(0, 3);
    return plain;
}

std::string BaoMat::GetMD5(const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 failed");
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // The high half comes first and small bytes keep their zero, so 0x0A becomes "0A".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace Tessera
