// The replies of the team battle, the team treasure and the player's team flags. Beyond the code
// they read only a 200 that is not followed by nil; a member entry whose array is empty is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/backend/sdk/response/TeamResponses.h"

namespace Quillmark::response {

// battleId, endTime, validTime (note: endTime first), the teams (JSON texts), the members
// [md5UserId, isBan, userData]. The lists are present only when the payload was read.
struct Res_TeamBattleInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    Text battleId;
    std::int32_t validTime = 0;
    std::int64_t endTime = 0;  // ms since 1970-01-01 UTC
    std::optional<std::vector<entry::TeamBattleMemberInfo>> teamMemberList;
    std::optional<std::vector<Text>> globalList;
    void Deserialize(config::SdkReader& reader) override;
};

// The members first, then treasureId, endTime, validTime, level, sumItemCount.
struct Res_TeamTreasureInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    Text treasureId;
    std::int32_t validTime = 0;
    std::int64_t endTime = 0;
    std::int32_t level = 0;
    std::int32_t sumItemCount = 0;  // the items the team collected
    std::optional<std::vector<entry::TeamTreasureMemberInfo>> teamMemberList;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_CompleteTeamTreasure : detail::CodeReply {
    Res_CompleteTeamTreasure() : CodeReply("Res_CompleteTeamTreasure") {}
};

// [isBattleOpen, isBattleLessMinMember, isBattleBan, isTreasureOpen, isTreasureChangeTeam]; the
// flags are always present, all false unless read.
struct Res_QueryUserTeamData : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::shared_ptr<entry::UserTeamData> userTeamData;
    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
