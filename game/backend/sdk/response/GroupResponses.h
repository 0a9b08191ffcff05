// Replies of the event-group and senior-group actions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/GroupEntries.h"

namespace Quillmark::response {

// Joined or re-read group: its id, each member's MD5 user id with its data text, the level.
struct Res_GroupInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    Text groupId;
    std::optional<entry::TextMap> memberInfoDict;  // absent unless the body was read
    std::int32_t level = 0;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_GroupSaveData : config::ICustomDeserialize {
    std::int32_t code = 0;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_SeniorGroup : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::optional<entry::SeniorGroup> seniorGroup;
    std::optional<entry::SeniorGroupTop> seniorGroupTop;
    void Deserialize(config::SdkReader& reader) override;
};

// "group" and "top", once the body is read; empty otherwise.
struct Res_SeniorGroupAward : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::map<std::string, entry::SeniorGroupAwardInfo> awardInfoDict;
    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
