// The bounds a level file must keep to be played. Every item of a level is a physics body on the
// board from the first frame, so the cost of a frame grows with the number of items, and past a
// few hundred the heap takes longer to settle than a player waits (bench_match measures both).
// The shipped levels stay far inside: at most 13 rows, 27 items in a row and 99 items in all.
#pragma once

#include <cstddef>
#include <string>

#include "game/level/LevelRecords.h"

namespace game {

struct LevelLimits {
    static constexpr int MaxItems = 300;       // items on the board: the sum of every row's Num
    static constexpr int MaxRows = 40;         // rows of Targets and Items together
    static constexpr int MaxVariants = 16;     // variant files of one level id
    static constexpr std::size_t MaxFileBytes = 64 * 1024;
};

// Empty when the level keeps the limits; otherwise what is out of bounds. Counts are summed in 64
// bits, so rows near the int range cannot wrap around into a small total.
std::string CheckLevelLimits(const LevelData& level);

}  // namespace game
