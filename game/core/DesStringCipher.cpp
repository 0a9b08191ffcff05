#include "game/core/DesStringCipher.h"

#include <utility>

#include "engine/crypto/Des.h"
#include "game/core/CoreSettings.h"

namespace game {

std::string DesStringCipher::GetDefaultKey() { return CoreSettings::DesStringKey(); }

engine::CryptoResult DesStringCipher::Encrypt(std::string_view text, std::string_view key) {
    engine::CryptoResult sealed = engine::DesCbcEncrypt(key, key, text);
    if (sealed.Ok) TransformBytes(sealed.Bytes, true);
    return sealed;
}

std::string DesStringCipher::Decrypt(std::string& bytes, std::string_view key) {
    TransformBytes(bytes, false);
    engine::CryptoResult opened = engine::DesCbcDecrypt(key, key, bytes);
    if (opened.Ok) return std::move(opened.Bytes);
    TransformBytes(bytes, true);
    return bytes;
}

void DesStringCipher::TransformBytes(std::string& bytes, bool up) {
    const auto shift = static_cast<unsigned char>(bytes.size() & 0xFF);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        c = static_cast<char>(static_cast<unsigned char>(up ? b + shift : b - shift));
    }
}

}  // namespace game
