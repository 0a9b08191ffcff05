// DesStringCipher: DES (CBC, PKCS#7 padding) of a text to bytes with an extra byte shift, and back;
// input that does not decrypt is read back as plain text. The key's UTF-8 bytes are both key and
// initialisation vector (exactly 8 single-byte characters). The default key is the setting
// CoreSettings::DesStringKey (by default joined from the three pieces of DesStringKeyPieces).
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoTypes.h"

namespace game {

class DesStringCipher {
public:
    DesStringCipher() = delete;

    static std::string GetDefaultKey();

    // 8 x (floor(n / 8) + 1) bytes for n plain bytes, each shifted up by that length; a failed
    // result for a key that is not 8 bytes.
    static engine::CryptoResult Encrypt(std::string_view text, std::string_view key);
    // Shifts the caller's bytes down in place and decrypts them; they stay shifted. When they do
    // not decrypt, the shift is undone and the bytes themselves are returned as the text.
    static std::string Decrypt(std::string& bytes, std::string_view key);
    static engine::CryptoResult EncryptDefault(std::string_view text) { return Encrypt(text, GetDefaultKey()); }
    static std::string DecryptDefault(std::string& bytes) { return Decrypt(bytes, GetDefaultKey()); }

    // Every byte becomes (byte + n) mod 256 when up, else (byte - n) mod 256, n being the length.
    static void TransformBytes(std::string& bytes, bool up);
};

}  // namespace game
