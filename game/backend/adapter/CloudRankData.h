// The ranking of one active event as the web rank service answers it, and its stored copy under
// the preference LocalRankData. The rank page builds local rankings of these records too.
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace game {

struct RankField {
    std::string fbid;    // the social-network id, or the device id of a player without one
    std::string fbname;  // "guest" for a player without a social-network name
    int score = 0;
    int starcount = 0;

    bool HasFbName() const { return !fbname.empty() && fbname != "guest"; }
};

struct RankList {
    std::vector<RankField> list;
    int rank = 0;  // the player's place as the service counts it

    // The index of the player's row: a named row by the player's social-network id, any other (a
    // guest row) by the device id; -1 when there is none.
    int GetMyRank() const;
};

struct RankData {
    int code = 0;
    RankList data;
};

TRAYFALL_JSON_RECORD(RankField, fbid, fbname, score, starcount)
TRAYFALL_JSON_RECORD(RankList, list, rank)
TRAYFALL_JSON_RECORD(RankData, code, data)

}  // namespace game
