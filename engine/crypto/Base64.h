// Base64 with the standard alphabet and '=' padding (RFC 4648, section 4).
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoTypes.h"

namespace engine {

std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of 4, only alphabet characters, and at most two '='
// at the very end. Anything else (whitespace included) is a failed result.
CryptoResult Base64Decode(std::string_view text);

}  // namespace engine
