// Single DES (8-byte key) in CBC (8-byte IV) and ECB mode, kept for old content formats.
// DES lives in OpenSSL's legacy provider, loaded once on first use into a library context
// of our own so the rest of the process keeps the default provider set. If it cannot be
// loaded, every DES call returns a failed result saying so.
#pragma once

#include <string_view>

#include "engine/crypto/CryptoTypes.h"

namespace engine {

CryptoResult DesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plaintext,
                           CipherPadding padding = CipherPadding::Pkcs7);
CryptoResult DesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                           CipherPadding padding = CipherPadding::Pkcs7);
CryptoResult DesEcbEncrypt(std::string_view key, std::string_view plaintext,
                           CipherPadding padding = CipherPadding::Pkcs7);
CryptoResult DesEcbDecrypt(std::string_view key, std::string_view ciphertext,
                           CipherPadding padding = CipherPadding::Pkcs7);

}  // namespace engine
