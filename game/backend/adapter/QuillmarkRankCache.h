// The cache files of the leaderboards, the cycle leaderboards and the hall of fame. The rank and
// cycle caches keep the rows as the backend sent them (the row data stays JSON text inside a
// string); the hall of fame keeps its converted list, each member's data as a nested object.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/services/QuillmarkDefine.h"

namespace game {

// RankCache_Global and RankCache_Local.
struct TopInfoCache {
    std::string encryptUserId;
    std::string topData;
    std::string teamId;
    std::string teamName;
};
struct PlayerRankData {
    std::vector<TopInfoCache> Rank;
};

// RankCache_Team and RankCache_TeamLocal.
struct TeamTopInfoCache {
    std::string id;
    std::string name;
    std::string logo;
    int curMemberCount = 0;
    int maxMemberCount = 0;
    int score = 0;
};
struct TeamRankData {
    std::vector<TeamTopInfoCache> Rank;
};

// CycleRankCache_Player and CycleRankCache_Team. The end time is a date-time and stays out of
// the file, so a board read back has the earliest date as its end until the next reply.
struct CycleRankMyRawData {
    int Index = 0;
    std::string Data;
};
struct CycleMasterRawData {
    int Category = 0;
    int Year = 0;
    int Index = 0;
    std::vector<std::string> MasterList;
};
struct CycleRankRawData {
    int Caetgory = 0;
    engine::DateTime EndTime;
    std::vector<std::string> GlobalRankList;
    // Null in the file when the reply had no own entry for that list: reading it back then adds
    // no own row.
    std::optional<CycleRankMyRawData> GlobalMyData;
    std::vector<std::string> LocalRankList;
    std::optional<CycleRankMyRawData> LocalMyData;
    std::vector<CycleMasterRawData> MasterDataList;
};

TRAYFALL_JSON_RECORD(TopInfoCache, encryptUserId, topData, teamId, teamName)
TRAYFALL_JSON_RECORD(PlayerRankData, Rank)
TRAYFALL_JSON_RECORD(TeamTopInfoCache, id, name, logo, curMemberCount, maxMemberCount, score)
TRAYFALL_JSON_RECORD(TeamRankData, Rank)
TRAYFALL_JSON_RECORD(CycleRankMyRawData, Index, Data)
TRAYFALL_JSON_RECORD(CycleMasterRawData, Category, Year, Index, MasterList)
void FromJson(const engine::Json& json, CycleRankRawData& record);
void ToJson(engine::Json& json, const CycleRankRawData& record);

TRAYFALL_JSON_RECORD(QuillmarkDefine::FameInfoMember, UserIdMd5, Data)
TRAYFALL_JSON_RECORD(QuillmarkDefine::FameInfo, Index, MemberList)
TRAYFALL_JSON_RECORD(QuillmarkDefine::FameInfoList, List)

}  // namespace game
