// Response records of the leaderboard, cycle leaderboard and hall-of-fame queries. What a record
// holds when the reading stops at the head (another code, or nil after the code): empty maps,
// an empty cycle board, an empty fame list.
#pragma once

#include <cstdint>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/BoardEntries.h"
#include "game/backend/sdk/response/EntryReaders.h"

namespace Quillmark::response {

// The leaderboard block, then the server's time.
struct Res_TopInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    PlayerBoards topInfoDictionary;
    TeamBoards teamTopInfoDictionary;
    std::int32_t refreshSecond = 0;
    std::int64_t curServerTime = 0;
    void Deserialize(config::SdkReader& reader) override;
};

// Rows of the scope "global" (exactly) go to the global board, every other scope's to the
// regional one; a second entry of a scope adds rows and replaces the own entry.
struct Res_QueryCycleTopInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    entry::CycleTopInfo cycleTopInfo;
    void Deserialize(config::SdkReader& reader) override;
};

// Periods in the order read; a member map keeps its last pair.
struct Res_FameInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::vector<entry::FameInfo> fameInfosList;
    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
