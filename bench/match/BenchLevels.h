// Levels the match benchmarks play: the largest shipped level, and that level's kinds repeated in
// triples up to a wanted number of items.
#pragma once

#include <vector>

#include "game/level/LevelConfigMgr.h"

namespace benchlevels {

struct LargestLevel {
    game::LevelData level;
    int variant = 0;
    int items = 0;
};

inline int ItemCount(const game::LevelData& level) {
    int items = 0;
    for (const auto* rows : {&level.Targets, &level.Items})
        for (const game::LevelEntityInfo& row : *rows) items += row.Num;
    return items;
}

inline LargestLevel FindLargestLevel() {
    LargestLevel largest;
    game::LevelConfigMgr::ForEachLevel([&](int, int variant, const game::LevelData& level) {
        const int items = ItemCount(level);
        if (items > largest.items) largest = {level, variant, items};
    });
    return largest;
}

// Empty when no level is shipped in the assets folder.
inline game::LevelData RepeatedLevel(int wanted) {
    game::LevelData big = FindLargestLevel().level;
    std::vector<game::LevelEntityInfo> rows = big.Targets;
    rows.insert(rows.end(), big.Items.begin(), big.Items.end());
    big.Targets.clear();
    big.Items.clear();
    for (int total = 0; total < wanted && !rows.empty();)
        for (const game::LevelEntityInfo& row : rows) {
            if (total >= wanted) break;
            big.Items.push_back({row.Name, 3});
            total += 3;
        }
    big.Id = 2;
    return big;
}

}  // namespace benchlevels
