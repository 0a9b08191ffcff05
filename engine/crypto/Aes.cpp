/*
 * Maps the key length to an OpenSSL CBC cipher and leaves the other checks and the work to the
 * shared block cipher routine. The two public functions differ only in the direction flag they
 * pass to RunAesCbc.
 */
#include "engine/crypto/Aes.h"

#include <fmt/format.h>

#include "engine/crypto/BlockCipher.h"

namespace engine {
namespace {

CryptoResult RunAesCbc(bool encrypt, std::string_view key, std::string_view iv, std::string_view input,
                       CipherPadding padding) {
    const char* verb = encrypt ? "encrypt" : "decrypt";
    const EVP_CIPHER* cipher = nullptr;
    const char* name = nullptr;
    if (key.size() == 16) {
        cipher = EVP_aes_128_cbc();
        name = "AES-128-CBC";
    } else if (key.size() == 32) {
        cipher = EVP_aes_256_cbc();
        name = "AES-256-CBC";
    } else {
        // The cipher is chosen from the key length, so a length with no match, such as 24, has to
        // end here.
        return CryptoResult::Failure(
            fmt::format("AES-CBC {}: key must be 16 or 32 bytes, got {}", verb, key.size()));
    }
    // CipherRun keeps only a string_view of this text, so it needs a named string that lives until
    // the call returns.
    const std::string operation = fmt::format("{} {}", name, verb);
    return crypto_detail::RunBlockCipher({cipher, operation, encrypt, padding}, key, iv, input);
}

}  // namespace

CryptoResult AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plaintext,
                           CipherPadding padding) {
    return RunAesCbc(true, key, iv, plaintext, padding);
}

CryptoResult AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                           CipherPadding padding) {
    return RunAesCbc(false, key, iv, ciphertext, padding);
}

}  // namespace engine
