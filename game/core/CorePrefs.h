// CorePrefs: the stored player settings that core services read (the mute switches of the sound
// manager, the language of the texts). The local store is built after the core, so it installs a
// reader at start; each read goes through it, so a change in the store shows at the next read.
// Without a reader every key reads as 0, as a key the store does not hold.
#pragma once

#include <functional>
#include <string_view>

namespace game {

class CorePrefs {
public:
    CorePrefs() = delete;

    // Store key names, as the local store spells them.
    static constexpr std::string_view MuteMusic = "MuteMusic";
    static constexpr std::string_view MuteSound = "MuteSound";
    static constexpr std::string_view CurrentLanguage = "CurrentLanguage";

    using Reader = std::function<int(std::string_view key)>;

    static int GetInt(std::string_view key);
    // An empty reader restores the default (every key 0).
    static void SetReader(Reader reader);
};

}  // namespace game
