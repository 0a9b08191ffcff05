// How the collect activity's claim window shows its awards: the next stage's award shown and
// flown to the home entry, one award claimed by a tap, or several claimed together.
#pragma once

namespace game {

enum class AwardShowMode : int { SingleShow = 0, SingleClaim = 1, MultiAward = 2 };

}  // namespace game
