// DesHexCipher: DES (CBC, PKCS#7 padding) of a text to upper-case hex text and back, with the
// key's UTF-8 bytes as both key and initialisation vector, so a key is exactly 8 single-byte
// characters. The default key is the setting CoreSettings::DesHexKey.
// Results are engine::CryptoResult, whose Bytes hold the text: a wrong key length, bad hex digits
// or bad padding give a failed result naming the cause.
#pragma once

#include <string_view>

#include "engine/crypto/CryptoTypes.h"

namespace game {

class DesHexCipher {
public:
    DesHexCipher() = delete;

    // 16 x (floor(n / 8) + 1) hex digits for n plain bytes.
    static engine::CryptoResult Encrypt(std::string_view text, std::string_view key);
    // Pairs of hex digits (an odd last digit is ignored), either case.
    static engine::CryptoResult Decrypt(std::string_view hex, std::string_view key);
    static engine::CryptoResult EncryptDefault(std::string_view text);
    static engine::CryptoResult DecryptDefault(std::string_view hex);
};

}  // namespace game
