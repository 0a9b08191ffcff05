// Settings of the core toolbox. A build may override each with a compile definition of the same
// name (a developer build passing its own keys, for example):
//   -DTRAYFALL_DES_HEX_KEY=\"8chars!!\"   the default key of DesHexCipher
//   -DTRAYFALL_DES_STRING_KEY_PIECES=\"ab\",\"cde\",\"fgh\"   the three pieces of DesStringCipher's key
// A key must be exactly 8 single-byte characters; the ciphers reject any other length.
#pragma once

#include <array>
#include <string_view>

#ifndef TRAYFALL_DES_HEX_KEY
#define TRAYFALL_DES_HEX_KEY "Wq5nRj8s"
#endif
#ifndef TRAYFALL_DES_STRING_KEY_PIECES
#define TRAYFALL_DES_STRING_KEY_PIECES "Tf", "3kQ", "m7Z"
#endif

namespace game {

struct CoreSettings {
    static constexpr std::string_view DesHexDefaultKey = TRAYFALL_DES_HEX_KEY;
    // Joined at run time on first use (2, 3 and 3 characters), so the key never sits in the
    // binary as one text.
    static constexpr std::array<std::string_view, 3> DesStringKeyPieces = {TRAYFALL_DES_STRING_KEY_PIECES};
};

}  // namespace game
