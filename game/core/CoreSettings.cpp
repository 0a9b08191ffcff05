#include "game/core/CoreSettings.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"

namespace game {

namespace {

std::string FromEnvironment(const char* name, std::string fallback, std::atomic<bool>& warned) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    const std::string key(value);
    bool plain = key.size() == 8;
    for (unsigned char c : key) plain = plain && c < 0x80;
    if (plain) return key;
    if (!warned.exchange(true))
        engine::Log::Error(std::string(name) + " is not 8 single-byte characters; the default key is used");
    return fallback;
}

}  // namespace

std::string CoreSettings::DesHexKey() {
    static std::atomic<bool> warned{false};
    return FromEnvironment("TRAYFALL_DES_HEX_KEY", std::string(DesHexDefaultKey), warned);
}

std::string CoreSettings::DesStringKey() {
    static std::atomic<bool> warned{false};
    std::string joined;
    for (std::string_view piece : DesStringKeyPieces) joined.append(piece);
    return FromEnvironment("TRAYFALL_DES_STRING_KEY", std::move(joined), warned);
}

}  // namespace game
