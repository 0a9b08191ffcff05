#include "game/core/DesHexCipher.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/crypto/Des.h"
#include "game/core/CoreSettings.h"

namespace game {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

engine::CryptoResult DesHexCipher::Encrypt(std::string_view text, std::string_view key) {
    engine::CryptoResult sealed = engine::DesCbcEncrypt(key, key, text);
    if (!sealed.Ok) return sealed;
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(sealed.Bytes.size() * 2);
    for (unsigned char b : sealed.Bytes) {
        hex += Digits[b >> 4];
        hex += Digits[b & 0x0F];
    }
    return engine::CryptoResult::Success(std::move(hex));
}

engine::CryptoResult DesHexCipher::Decrypt(std::string_view hex, std::string_view key) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return engine::CryptoResult::Failure(fmt::format("DesHexCipher.Decrypt: bad hex digit at {}", high < 0 ? i : i + 1));
        bytes += static_cast<char>(high * 16 + low);
    }
    return engine::DesCbcDecrypt(key, key, bytes);
}

engine::CryptoResult DesHexCipher::EncryptDefault(std::string_view text) {
    return Encrypt(text, CoreSettings::DesHexKey());
}

engine::CryptoResult DesHexCipher::DecryptDefault(std::string_view hex) {
    return Decrypt(hex, CoreSettings::DesHexKey());
}

}  // namespace game
