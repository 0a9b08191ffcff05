// GameState: the states of the game-state flow. Only Main and Game are ever requested; Start is
// treated like Init by the switch.
#pragma once

#include <string_view>

namespace game {

enum class GameState : int { Init = 0, Start = 1, Main = 2, Game = 3 };

// "Init", "Start", "Main" or "Game"; also the name of the state's scene.
std::string_view EnumName(GameState state);

}  // namespace game
