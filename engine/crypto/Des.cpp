/*
 * Runs single DES in CBC or ECB mode with ciphers fetched from a separate OpenSSL library context.
 * The public functions all meet in RunDes, which asks the LegacyCiphers singleton for a cipher and
 * passes it to the shared block cipher routine. Setup is tried once per process: if it fails, the
 * stored error text is repeated in each later result.
 */
#include "engine/crypto/Des.h"

#include <string>

#include <fmt/format.h>
#include <openssl/provider.h>

#include "engine/core/Log.h"
#include "engine/crypto/BlockCipher.h"

namespace engine {
namespace {

// The library context holding the legacy and default providers and the two DES ciphers
// fetched from it. Built once (thread-safe static), released at exit.
class LegacyCiphers {
public:
    static const LegacyCiphers& Instance() {
        static const LegacyCiphers instance;
        return instance;
    }

    // The singleton keeps ownership of both ciphers, so callers must not free them.
    const EVP_CIPHER* DesCbc() const { return desCbc_; }
    const EVP_CIPHER* DesEcb() const { return desEcb_; }
    // Empty means that both ciphers were fetched; test it before using either pointer.
    const std::string& LoadError() const { return loadError_; }

    // A copy would release the same OpenSSL handles a second time.
    LegacyCiphers(const LegacyCiphers&) = delete;
    LegacyCiphers& operator=(const LegacyCiphers&) = delete;

private:
    LegacyCiphers() {
        context_ = OSSL_LIB_CTX_new();
        if (!context_) {
            Fail("could not create an OpenSSL library context");
            return;
        }
        legacy_ = OSSL_PROVIDER_load(context_, "legacy");
        if (!legacy_) {
            Fail("OpenSSL's legacy provider could not be loaded");
            return;
        }
        // Loading a provider by name stops OpenSSL from adding the default one by itself, so that
        // one is named too.
        default_ = OSSL_PROVIDER_load(context_, "default");
        desCbc_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
        desEcb_ = EVP_CIPHER_fetch(context_, "DES-ECB", nullptr);
        if (!desCbc_ || !desEcb_) Fail("DES ciphers are missing from OpenSSL's legacy provider");
    }

    // Runs after a failed setup as well, with some members still null: the cipher and context
    // calls accept null, and the providers are tested first. Ciphers and providers go before the
    // context they came from.
    ~LegacyCiphers() {
        EVP_CIPHER_free(desCbc_);
        EVP_CIPHER_free(desEcb_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }

    // The text stored here is also the failure flag. It cannot end up empty, because each caller
    // passes a cause of its own.
    void Fail(std::string_view cause) {
        std::string details = crypto_detail::TakeOpenSslErrors();
        loadError_ = details.empty() ? std::string(cause) : fmt::format("{} ({})", cause, details);
        Log::Error(fmt::format("crypto: DES is unavailable: {}", loadError_));
    }

    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* desCbc_ = nullptr;
    EVP_CIPHER* desEcb_ = nullptr;
    std::string loadError_;
};

CryptoResult RunDes(bool cbc, bool encrypt, std::string_view key, std::string_view iv, std::string_view input,
                    CipherPadding padding) {
    const std::string operation = fmt::format("DES-{} {}", cbc ? "CBC" : "ECB", encrypt ? "encrypt" : "decrypt");
    const LegacyCiphers& ciphers = LegacyCiphers::Instance();
    // This test comes before the ciphers are read, since a failed setup can leave them null.
    if (!ciphers.LoadError().empty())
        return CryptoResult::Failure(fmt::format("{}: DES is unavailable: {}", operation, ciphers.LoadError()));
    // The 8-byte key and the IV length are checked later, in RunBlockCipher, against the chosen
    // cipher.
    const EVP_CIPHER* cipher = cbc ? ciphers.DesCbc() : ciphers.DesEcb();
    return crypto_detail::RunBlockCipher({cipher, operation, encrypt, padding}, key, iv, input);
}

}  // namespace

CryptoResult DesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plaintext,
                           CipherPadding padding) {
    return RunDes(true, true, key, iv, plaintext, padding);
}

CryptoResult DesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view ciphertext,
                           CipherPadding padding) {
    return RunDes(true, false, key, iv, ciphertext, padding);
}

CryptoResult DesEcbEncrypt(std::string_view key, std::string_view plaintext, CipherPadding padding) {
    // The empty IV matches the length of 0 that an ECB cipher reports, so the shared IV check
    // passes.
    return RunDes(false, true, key, {}, plaintext, padding);
}

CryptoResult DesEcbDecrypt(std::string_view key, std::string_view ciphertext, CipherPadding padding) {
    return RunDes(false, false, key, {}, ciphertext, padding);
}

}  // namespace engine
