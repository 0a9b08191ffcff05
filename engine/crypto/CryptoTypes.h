// Records shared by the crypto functions. Bytes travel as std::string throughout.
#pragma once

#include <string>
#include <utility>

namespace engine {

// The outcome of a crypto operation: the bytes, or a message naming the operation and the cause.
struct CryptoResult {
    bool Ok = false;
    std::string Bytes;
    std::string Error;

    static CryptoResult Success(std::string bytes) { return {true, std::move(bytes), {}}; }
    static CryptoResult Failure(std::string error) { return {false, {}, std::move(error)}; }
};

// None is for data already a whole number of blocks (known-answer checks, framed formats).
enum class CipherPadding { Pkcs7, None };

}  // namespace engine
