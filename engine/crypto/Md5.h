// MD5 digests, for checksums and legacy formats (not for security).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The 16 raw digest bytes.
std::string Md5(std::string_view bytes);
// The digest as 32 lowercase hex digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
