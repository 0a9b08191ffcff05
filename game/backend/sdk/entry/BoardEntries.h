// Entry records of the leaderboard, cycle leaderboard and hall-of-fame replies. The row texts
// (topData, cycle rows, own entries, fame data) are the server's and pass through unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/backend/sdk/config/SdkConfig.h"

namespace Quillmark::entry {

// One player row: the user id in MD5 form, the player's data text, the player's team.
struct TopInfo {
    Text encryptUserId;
    Text topData;
    Text teamId;
    Text teamName;
};

struct TeamTopInfo {
    Text id;
    Text name;
    Text logo;
    std::int32_t curMemberCount = 0;
    std::int32_t maxMemberCount = 0;
    std::int32_t score = 0;
};

// The player's place on one board and his row text.
struct MyCycleTopInfo {
    std::int32_t index = 0;
    Text data;
};

// The masters of one past cycle.
struct CycleTopMasterInfo {
    std::int32_t cycleCategory = 0;
    std::int32_t cycleYear = 0;
    std::int32_t cycleIndex = 0;
    std::vector<Text> masterList;
};

// One cycle leaderboard; `endTime` is the end of the running cycle in ms since 1970 UTC.
struct CycleTopInfo {
    std::int32_t category = 0;
    std::int64_t endTime = 0;
    std::vector<Text> globalCycleTopList;
    std::vector<Text> regionCycleTopList;
    std::optional<MyCycleTopInfo> globalMyCycleTopInfo;
    std::optional<MyCycleTopInfo> regionMyCycleTopInfo;
    std::vector<CycleTopMasterInfo> masterCycleTopList;
};

struct FameMemberInfo {
    Text md5UserId;
    Text data;
};

// One period of the hall of fame.
struct FameInfo {
    std::int32_t index = 0;
    std::vector<FameMemberInfo> fameMemberInfoList;
};

}  // namespace Quillmark::entry
