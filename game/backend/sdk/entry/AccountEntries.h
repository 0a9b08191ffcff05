// Entry records of the account, launch and mail replies. They are plain records: the request or
// response that holds one writes or reads its fields itself, in the protocol's order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/sdk/config/SdkConfig.h"
#include "game/backend/sdk/entry/ConfigInfo.h"

namespace Quillmark::entry {

// The server's record of a user: the id it assigned, and the data text the game saved.
struct ServerUserInfo {
    Text userId;
    Text data;
};

// What a launch asks for: section keys, leaderboard categories, and the digest of every
// configuration value already held (written in this order).
struct LaunchParams {
    std::vector<std::int32_t> keyList;
    std::vector<std::int32_t> topCategoryList;
    std::vector<std::pair<std::int32_t, std::string>> configMd5Dict;
};

// One mailbox message; `status` is 0 uncompleted, 1 completed, 2 read.
struct UserEmail {
    Text id;
    std::int32_t category = 0;
    Text content;
    std::int32_t status = 0;
    std::int64_t createTime = 0;
};

// One live-operations strategy of the user; the times and the cycle are the server's.
struct UserStrategy {
    Text id;
    std::int32_t cycleIndex = 0;
    std::int64_t remainingTime = 0;
    std::int64_t createTime = 0;
    std::int64_t baseStartTime = 0;
    std::int64_t baseEndTime = 0;
    std::vector<Text> strategyInfoList;  // JSON texts
};

struct SeniorGroupInfo {
    std::int32_t category = 0;
    Text minVersion;
    Text code;
    std::int32_t status = 0;
    std::int32_t validTimeInSecond = 0;
    std::int32_t calculateTimeInSecond = 0;
};

}  // namespace Quillmark::entry
