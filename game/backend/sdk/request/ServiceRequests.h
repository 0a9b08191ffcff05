// The request records of the version, configuration, session and transaction queries. Platform,
// channel, app version and language come from the configuration when the body is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark {

// Configuration category -> the digest the caller holds for it, in the caller's order.
using ConfigDigests = std::vector<std::pair<std::int32_t, std::string>>;

namespace request {

// projectId, platformId, channelId, version, userId, language.
struct Req_QueryVersionUpdateInfo : config::ICustomSerialize {
    Text userId;
    void Serialize(config::SdkWriter& writer) const override;
};

// As the version query, then the digests: [n, [2, category, digest]...]. Absent: not writable.
struct Req_QueryConfigInfo : config::ICustomSerialize {
    Text userId;
    std::optional<ConfigDigests> configMd5Dict;
    void Serialize(config::SdkWriter& writer) const override;
};

// projectId, userId, productId, payType.
struct Req_CreateTransaction : config::ICustomSerialize {
    Text userId;
    Text productId;
    std::int32_t payType = 0;
    void Serialize(config::SdkWriter& writer) const override;
};

struct Req_QueryTransaction : config::ICustomSerialize {
    Text userId;
    Text transactionId;
    void Serialize(config::SdkWriter& writer) const override;
};

// projectId, userId, [n, id...]. Absent: not writable.
struct Req_QueryMultiTransaction : config::ICustomSerialize {
    Text userId;
    std::optional<std::vector<std::string>> transactionIdList;
    void Serialize(config::SdkWriter& writer) const override;
};

}  // namespace request

namespace response {

// The session query's request is a response-side record of the protocol: projectId, code.
struct Req_WeChatQuerySession : config::ICustomSerialize {
    Text code;
    void Serialize(config::SdkWriter& writer) const override;
};

}  // namespace response
}  // namespace Quillmark
