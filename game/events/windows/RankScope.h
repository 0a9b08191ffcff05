// The three lists of the rank tab: the world list and the region list of the current cycle, and
// the hall of fame (the first three of each past cycle).
#pragma once

namespace game {

enum class RankScope : int { Global = 0, Local = 1, Master = 2 };

}  // namespace game
