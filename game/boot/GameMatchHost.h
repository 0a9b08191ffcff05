// GameMatchHost: the match manager's host in the real game. The default MatchHost already reaches
// the window manager, the UI root and the sound manager; this one adds what only the boot can
// reach: the change to the `Game` state through the game-state flow, the rewarded-video check and
// the vibration through the platform facade (which honours the player's setting).
#pragma once

#include <string_view>

#include "game/match/MatchHost.h"

namespace game {

class GameMatchHost : public MatchHost {
public:
    void ChangeToGameState() override;
    bool IsVideoReady(std::string_view placement) override;
    void Vibrate() override;
    // The in-level screen's goal nodes have no animation running (true without the screen).
    bool AreGoalNodesIdle() override;
};

}  // namespace game
