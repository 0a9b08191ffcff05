// The result lines of a level: what it collected and credited, as the victory, revive and
// quit-level windows list them (MatchMgr::BuildCollectSummary).
#pragma once

#include <string>

namespace game {

enum class CollectShowType : int { Collect = 0, Season = 1, Graduate = 2, Crown = 3, Cup = 4, BattleCnt = 5, TreasureCnt = 6 };

struct CollectShowData {
    CollectShowType ShowType = CollectShowType::Collect;
    std::string Sp;  // the sprite's address; empty when there is none
    int CollectCnt = 0;
};

}  // namespace game
