// Request records of the leaderboard, cycle leaderboard and hall-of-fame queries.
#pragma once

#include <cstdint>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::request {

// userId, platformId (the user before the platform, unlike most bodies), the categories
struct Req_TopInfo : config::ICustomSerialize {
    Text userId;
    std::vector<std::int32_t> topCategoryList;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, category (no platformId)
struct Req_QueryCycleTopInfo : config::ICustomSerialize {
    Text userId;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// platformId
struct Req_FameInfo : config::ICustomSerialize {
    void Serialize(config::SdkWriter& writer) const override;
};

}  // namespace Quillmark::request
