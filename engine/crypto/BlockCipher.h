// Internal to engine/crypto: one pass of an OpenSSL block cipher with every length checked
// up front, so callers only pick the cipher and name the operation for messages.
#pragma once

#include <string_view>

#include <openssl/evp.h>

#include "engine/crypto/CryptoTypes.h"

namespace engine::crypto_detail {

struct CipherRun {
    const EVP_CIPHER* Cipher = nullptr;
    std::string_view Operation;  // e.g. "AES-256-CBC decrypt", starts every error message
    bool Encrypt = true;
    CipherPadding Padding = CipherPadding::Pkcs7;
};

CryptoResult RunBlockCipher(const CipherRun& run, std::string_view key, std::string_view iv,
                            std::string_view input);

// Drains OpenSSL's error queue into one line (empty if the queue was empty).
std::string TakeOpenSslErrors();

}  // namespace engine::crypto_detail
