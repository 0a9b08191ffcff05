// ConfigCipher: the content cipher of every text asset the game ships encrypted (levels, tables,
// online-configuration defaults). There is no stored key: the password is a name the caller knows
// from the asset itself (the level id's decimal text, the table name, the section name), and key
// and IV are derived from it by MD5. Decryption never fails its caller: bytes that do not decrypt
// are taken as plain text, so an unencrypted asset reads as it stands.
//
// Main thread only: the derived key and IV live in shared buffers that the next derivation
// overwrites, so use them at once and never keep them.
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoTypes.h"

namespace game {

class ConfigCipher {
public:
    static constexpr std::size_t KeyLength = 32;
    static constexpr std::size_t IvLength = 16;

    ConfigCipher() = delete;

    // The plain text of `bytes`; when they do not decrypt with `name`, the bytes themselves as text.
    // A byte-order mark (UTF-8, UTF-16, UTF-32) selects that encoding and is dropped.
    static std::string DecryptToText(std::string_view bytes, std::string_view name);
    // The raw cipher bytes of the UTF-8 text (no BOM): 16 * (n / 16 + 1) bytes for n text bytes.
    static engine::CryptoResult EncryptText(std::string_view text, std::string_view name);

    // The 16 digest bytes followed by 16 zero bytes (an AES-256 key); valid until the next call.
    static std::string_view GetKey(std::string_view name);
    // The 16 digest bytes; valid until the next call.
    static std::string_view GetIV(std::string_view name);
    // MD5 of the name's UTF-8 bytes, computed once per name and kept for the process.
    static const std::string& GetNameHash(std::string_view name);
};

}  // namespace game
