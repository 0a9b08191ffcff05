// PlayerNameGenerator: the default name of a new player and the names of filler rows:
// "Player_" and four characters drawn from the digits and the small ASCII letters.
// Header-only, over the game's shared random source, so the local store's first-run defaults
// reach it without depending on the backend adapter's library.
#pragma once

#include <string>
#include <string_view>

#include "game/core/GameRandom.h"

namespace game {

class PlayerNameGenerator {
public:
    PlayerNameGenerator() = delete;

    static constexpr std::string_view Alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

    static char RandomChar() { return Alphabet[GameRandom::Range(0, static_cast<int>(Alphabet.size()))]; }

    static std::string GenerateName() {
        std::string name = "Player_";
        for (int i = 0; i < 4; ++i) name += RandomChar();
        return name;
    }
};

}  // namespace game
