/*
 * Encrypts or decrypts one whole buffer with the OpenSSL cipher the caller picked. RunBlockCipher
 * compares the key, IV and input lengths with what the cipher reports, then takes a fresh context
 * through init, update and final. Failures go through Fail, which moves OpenSSL's pending errors
 * into the message and so leaves the queue empty.
 */
#include "engine/crypto/BlockCipher.h"

#include <memory>

#include <fmt/format.h>
#include <openssl/err.h>

namespace engine::crypto_detail {
namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

CryptoResult Fail(const CipherRun& run, std::string_view cause) {
    std::string openSsl = TakeOpenSslErrors();
    if (openSsl.empty()) return CryptoResult::Failure(fmt::format("{}: {}", run.Operation, cause));
    return CryptoResult::Failure(fmt::format("{}: {} ({})", run.Operation, cause, openSsl));
}

}  // namespace

std::string TakeOpenSslErrors() {
    std::string text;
    // ERR_get_error removes the oldest entry and returns 0 once none are left, which ends the
    // loop.
    while (unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        if (!text.empty()) text += "; ";
        text += buffer;
    }
    return text;
}

CryptoResult RunBlockCipher(const CipherRun& run, std::string_view key, std::string_view iv,
                            std::string_view input) {
    // Errors left over from an unrelated call would otherwise be blamed on this one.
    ERR_clear_error();
    if (!run.Cipher) return Fail(run, "cipher is not available");

    const size_t keyLength = static_cast<size_t>(EVP_CIPHER_get_key_length(run.Cipher));
    const size_t ivLength = static_cast<size_t>(EVP_CIPHER_get_iv_length(run.Cipher));
    const size_t blockSize = static_cast<size_t>(EVP_CIPHER_get_block_size(run.Cipher));
    // The init call takes bare pointers without lengths, so a short key or IV would be read past
    // its end.
    if (key.size() != keyLength)
        return Fail(run, fmt::format("key must be {} bytes, got {}", keyLength, key.size()));
    if (iv.size() != ivLength)
        return Fail(run, fmt::format("IV must be {} bytes, got {}", ivLength, iv.size()));

    const bool padded = run.Padding == CipherPadding::Pkcs7;
    // Padded encryption takes any length. Padded ciphertext holds at least one block, so empty
    // input is refused there, while without padding zero blocks are valid in both directions.
    if (run.Encrypt) {
        if (!padded && input.size() % blockSize != 0)
            return Fail(run, fmt::format("unpadded input length {} is not a multiple of {}", input.size(),
                                         blockSize));
    } else if (input.size() % blockSize != 0 || (padded && input.empty())) {
        return Fail(run, fmt::format("ciphertext length {} is not a {}multiple of {}", input.size(),
                                     padded ? "positive " : "", blockSize));
    }

    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return Fail(run, "out of memory");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // A cipher without an IV, such as one in ECB mode, gets null.
    const auto* ivBytes = ivLength ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
    if (EVP_CipherInit_ex2(ctx.get(), run.Cipher, keyBytes, ivBytes, run.Encrypt ? 1 : 0, nullptr) != 1)
        return Fail(run, "cipher setup failed");
    // Padding is on by default in OpenSSL and has to be switched off before the first update.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padded ? 1 : 0);

    // The spare block is room for padding: with 16-byte blocks, 16 padded bytes become 32. The
    // resize at the end cuts the string to what was written.
    std::string output(input.size() + blockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return Fail(run, "cipher update failed");
    int tail = 0;
    // Padded decryption holds back the last block until this call, which checks and strips the
    // padding. Success does not prove the key right, since a wrong one can also yield bytes that
    // look like valid padding.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &tail) != 1)
        return Fail(run, run.Encrypt ? "cipher finish failed" : "bad padding (wrong key or corrupted data)");
    output.resize(static_cast<size_t>(written + tail));
    return CryptoResult::Success(std::move(output));
}

}  // namespace engine::crypto_detail
