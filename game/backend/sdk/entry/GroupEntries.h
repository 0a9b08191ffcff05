// Parameters and entries of the event-group and senior-group actions.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::entry {

// A text-keyed map in the order its pairs were read; a key read again replaces the value at its
// first position.
struct TextMap {
    std::vector<std::pair<std::string, std::string>> Pairs;

    void Put(std::string key, std::string value) {
        for (auto& [k, v] : Pairs)
            if (k == key) {
                v = std::move(value);
                return;
            }
        Pairs.emplace_back(std::move(key), std::move(value));
    }
    const std::string* Find(const std::string& key) const {
        for (const auto& [k, v] : Pairs)
            if (k == key) return &v;
        return nullptr;
    }
    std::size_t size() const { return Pairs.size(); }
    bool empty() const { return Pairs.empty(); }
    auto begin() const { return Pairs.begin(); }
    auto end() const { return Pairs.end(); }
};

struct JoinGroupParams {
    Text userId;
    std::int64_t startTime = 0;  // ms since 1970-01-01 UTC
    std::int64_t endTime = 0;
    Text data;
    std::int32_t category = 0;
    std::int32_t level = 0;
};

struct QueryGroupByCodeParams {
    Text userId;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t category = 0;
    std::int32_t level = 0;
};

struct SeniorGroup {
    Text id;
    Text code;
    std::int32_t category = 0;
    std::int32_t level = 0;
    std::int32_t maxMemberCount = 0;
    std::int32_t validTimeInSecond = 0;
    std::int32_t calculateTimeInSecond = 0;
    TextMap memberInfoDict;
    TextMap completedMemberInfoDict;
    TextMap groupAwardDict;
};

struct SeniorGroupTop {
    TextMap memberInfoDict;  // the ranking, in the order received
    std::int32_t userTopIndex = 0;
    TextMap topAwardDict;
};

struct SeniorGroupAwardInfo {
    std::int32_t index = 0;
    Text awardItemId;
};

}  // namespace Quillmark::entry
