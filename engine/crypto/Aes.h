// AES in CBC mode. The key length picks the variant: 16 bytes for AES-128, 32 for AES-256.
// The IV is 16 bytes. Any bad input comes back as a failed result, never an exception.
#pragma once

#include <string_view>

#include "engine/crypto/CryptoTypes.h"

namespace engine {

CryptoResult AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plaintext,
                           CipherPadding padding = CipherPadding::Pkcs7);
CryptoResult AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                           CipherPadding padding = CipherPadding::Pkcs7);

}  // namespace engine
