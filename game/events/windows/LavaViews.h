// Registers the lava run's windows and parts under their template names, over the do-nothing views
// the window table starts with.
#pragma once

namespace game {

void RegisterLavaViews();

}  // namespace game
