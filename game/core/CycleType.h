// The unit of a cycle leaderboard, as the backend numbers it. The core utilities name cycles by it,
// so it sits here, below the backend client that reads it from the cycle records.
#pragma once

namespace game {

enum class CycleType : int { Month = 0, Week = 1, Day = 2, Hour = 3, Minute = 4 };

}  // namespace game
