#pragma once
// The save cipher: AES-256-CBC with zero padding (the plaintext is filled with zero bytes
// to a multiple of 16; deciphering keeps the filler), every file from the same IV, and the
// MD5 digest. The working key and IV are derived from the stored tables of Key on first use
// (see SaveCipherSettings.h). Byte strings are std::string.
#include <string>

namespace Tessera {

class BaoMat {
public:
    // UTF-8 byte-order mark + plainText, enciphered. Throws std::invalid_argument naming
    // "plainText" when it is empty.
    static std::string MaHoa(const std::string& plainText);
    // The deciphered text with a leading byte-order mark skipped and the NUL filler kept.
    // Throws std::invalid_argument naming "cipherText" when empty, std::runtime_error when
    // the length is not a multiple of 16.
    static std::string GiaiMa(const std::string& cipherText);
    // MD5 of the bytes of input as 32 upper-case hexadecimal digits.
    static std::string GetMD5(const std::string& input);
};

}  // namespace Tessera
