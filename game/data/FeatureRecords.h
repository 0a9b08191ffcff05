// The JSON records of the lava event's shown participants, stored by the player data as text under
// LavaActivityShowData. Field names are the JSON keys. (The pick-time records of the save folder
// are the level records' PickTimeRecordData.)
#pragma once

#include <vector>

#include "engine/json/JsonRecord.h"

namespace game {

// PortraitId -1 with Border -1 is the player; a competitor has a default portrait index (0 to 8)
// and Border 1 (gold border) or 0.
struct LavaActivityShowData {
    int PortraitId = 0;
    int Border = 0;
    bool operator==(const LavaActivityShowData&) const = default;
};
TRAYFALL_JSON_RECORD(LavaActivityShowData, PortraitId, Border)

struct LavaActivityShowDataList {
    std::vector<LavaActivityShowData> List;
};
TRAYFALL_JSON_RECORD(LavaActivityShowDataList, List)

}  // namespace game
