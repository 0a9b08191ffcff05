// Request records of the event-group and senior-group actions. Each body starts with the project
// id and the platform id.
#pragma once

#include <cstdint>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::request {

// userId, startTime, endTime, data, category, level
struct Req_GroupJoin : config::ICustomSerialize {
    Text userId;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    Text data;
    std::int32_t category = 0;
    std::int32_t level = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// groupId, category
struct Req_GroupQuery : config::ICustomSerialize {
    Text groupId;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, startTime, endTime, category, level
struct Req_GroupQueryByCode : config::ICustomSerialize {
    Text userId;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t category = 0;
    std::int32_t level = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, groupId, data, category
struct Req_GroupSaveData : config::ICustomSerialize {
    Text userId;
    Text groupId;
    Text data;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, data, category
struct Req_SeniorGroupJoin : config::ICustomSerialize {
    Text userId;
    Text data;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, groupId, category
struct Req_SeniorGroupQuery : config::ICustomSerialize {
    Text userId;
    Text groupId;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, groupId, data, category
struct Req_SeniorGroupSaveData : config::ICustomSerialize {
    Text userId;
    Text groupId;
    Text data;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, groupId, category
struct Req_SeniorGroupAward : config::ICustomSerialize {
    Text userId;
    Text groupId;
    std::int32_t category = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

}  // namespace Quillmark::request
