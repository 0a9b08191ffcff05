// Registers the mission pursuit windows' views and parts under their template names, over the
// do-nothing views the window table starts with.
#pragma once

namespace game {

void RegisterMissionPursuitViews();

}  // namespace game
