// The count of an award as award tiles show it.
#pragma once

#include <string>

#include "game/core/PropType.h"

namespace game {

// A counted kind in decimal ("250"). A timed kind (seconds) in hours and minutes: "{m}m" under an
// hour, else "{h}h" or "{h}h{m}m"; every timed kind but InfinityLife gets "∞" in front.
std::string GetCountStr(const PropConfig& award);
// The amount under an award's icon: "x{count}" for a counted kind ("x4"), the time alone for a timed
// kind ("2h", "∞30m"): a span of time is not a number of pieces.
std::string GetAmountStr(const PropConfig& award);

}  // namespace game
