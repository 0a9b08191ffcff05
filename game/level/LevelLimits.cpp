/*
 * Tests the row count first, then each single count, and last the sum, and returns the text for
 * the first bound broken.
 */
#include "game/level/LevelLimits.h"

#include <cstdint>

namespace game {

std::string CheckLevelLimits(const LevelData& level) {
    const std::size_t rows = level.Targets.size() + level.Items.size();
    if (rows > static_cast<std::size_t>(LevelLimits::MaxRows))
        return std::to_string(rows) + " rows of targets and items (the limit is " + std::to_string(LevelLimits::MaxRows) + ")";
    std::int64_t total = 0;
    for (const auto& [list, key] : {std::pair{&level.Targets, "Targets"}, std::pair{&level.Items, "Items"}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const int num = (*list)[i].Num;
            if (num > LevelLimits::MaxItems)
                return std::string(key) + "[" + std::to_string(i) + "] has " + std::to_string(num) + " items (the limit is " +
                       std::to_string(LevelLimits::MaxItems) + " in all)";
            // Only positive counts add up, because a row below zero spawns nothing and must not
            // hide others: 290, -50 and 20 make 310 and are refused, where a plain sum would give
            // 260.
            if (num > 0) total += num;
        }
    }
    if (total > LevelLimits::MaxItems)
        return std::to_string(total) + " items in all (the limit is " + std::to_string(LevelLimits::MaxItems) + ")";
    return {};
}

}  // namespace game
