// The cup race, the sky race and the space mission never run at the same time: each start first
// asks whether any of the three is active (its state key above 0; a missing key reads 0).
#pragma once

namespace game {

// True while the cup race (until settled), the sky race or the space mission is active.
bool IsExclusiveEventActive();

}  // namespace game
