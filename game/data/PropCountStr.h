// The count of an award as award tiles show it.
#pragma once

#include <string>

#include "game/core/PropType.h"

namespace game {

// A counted kind in decimal ("250"). A timed kind (seconds) in hours and minutes: "{m}m" under an
// hour, else "{h}h" or "{h}h{m}m"; every timed kind but InfinityLife gets "∞" in front.
std::string GetCountStr(const PropConfig& award);

}  // namespace game
