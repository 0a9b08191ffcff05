// Settings of the core toolbox. An installation sets the cipher keys in its environment at run
// time (TRAYFALL_DES_HEX_KEY, and TRAYFALL_DES_STRING_KEY for the string cipher's whole key); a
// build may change each default with a compile definition of the same name:
//   -DTRAYFALL_DES_HEX_KEY=\"8chars!!\"   the default key of DesHexCipher
//   -DTRAYFALL_DES_STRING_KEY_PIECES=\"ab\",\"cde\",\"fgh\"   the three pieces of DesStringCipher's key
// A key must be exactly 8 single-byte characters; the ciphers reject any other length.
#pragma once

#include <array>
#include <string>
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

    // The keys in use, read at each call: the environment's key when it is set to exactly 8
    // single-byte characters, else the default (a key of another length is logged as an error once).
    static std::string DesHexKey();
    static std::string DesStringKey();
};

}  // namespace game
