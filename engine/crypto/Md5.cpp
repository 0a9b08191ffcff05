/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result in hex. If hashing fails,
 * Md5 returns an empty string, and Md5Hex then returns an empty one too.
 */
#include "engine/crypto/Md5.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/crypto/BlockCipher.h"

namespace engine {

std::string Md5(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        // Only a crippled OpenSSL build (MD5 disabled) gets here.
        Log::Error(fmt::format("crypto: MD5 failed: {}", crypto_detail::TakeOpenSslErrors()));
        return {};
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Md5Hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    // Reading each byte as unsigned keeps c >> 4 within 0 to 15: 0xa3 gives 'a' then '3'.
    for (unsigned char c : Md5(bytes)) {
        hex += digits[c >> 4];
        hex += digits[c & 0x0f];
    }
    return hex;
}

}  // namespace engine
