// What the three group races (racing, the sky race, the space mission) hand their windows: the
// standings as rows in the adapter's order, each with its place, and the rows a rank window showed
// last, which it keeps in the local store to animate from next time.
#pragma once

#include <string>
#include <vector>

#include "game/services/QuillmarkDefine.h"

namespace game {

// A member of the event group and its 1-based place in the race (0: not placed).
struct RaceRow {
    QuillmarkDefine::RankField Member;
    int Place = 0;
};

// One row as a rank window last showed it; stored as JSON {"List":[{"UserIDMd5","Rank","Count"}]}.
struct RaceLocalData {
    std::string UserIDMd5;
    int Rank = 0;
    int Count = 0;
    bool operator==(const RaceLocalData&) const = default;
};

struct RaceLocalDataList {
    std::vector<RaceLocalData> List;
};

using RacingLocalData = RaceLocalData;
using RacingLocalDataList = RaceLocalDataList;
using SkyRaceLocalData = RaceLocalData;
using SkyRaceLocalDataList = RaceLocalDataList;
using SpaceMissionLocalData = RaceLocalData;
using SpaceMissionLocalDataList = RaceLocalDataList;

}  // namespace game
