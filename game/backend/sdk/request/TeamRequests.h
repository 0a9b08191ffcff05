// The request records of the team actions. Each body is the project id, then the record's fields
// in the action's own order (not always their order here): texts as str, numbers as int32.
#pragma once

#include <cstdint>
#include <memory>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/TeamEntries.h"

namespace Quillmark::request {

using config::ICustomSerialize;
using config::SdkWriter;

// userId, then the parameters' logo, name, description, status, minJoinLevel, data.
struct Req_TeamCreate : ICustomSerialize {
    Text userId;
    std::shared_ptr<entry::CreateTeamParams> createTeamParams;
    void Serialize(SdkWriter& writer) const override;
};

// userId, then the parameters' logo, description, status, minJoinLevel.
struct Req_TeamEdit : ICustomSerialize {
    Text userId;
    std::shared_ptr<entry::EditTeamParams> editTeamParams;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamJoin : ICustomSerialize {
    Text userId;
    Text teamId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamLeave : ICustomSerialize {
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamKickMember : ICustomSerialize {
    Text userId;
    Text kickMd5UserId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamQuery : ICustomSerialize {
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

// platformId (from the configuration), teamId.
struct Req_TeamQueryInfo : ICustomSerialize {
    Text teamId;
    void Serialize(SdkWriter& writer) const override;
};

// platformId (from the configuration), searchName.
struct Req_TeamSearch : ICustomSerialize {
    Text searchName;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamQueryMsg : ICustomSerialize {
    Text userId;
    Text teamMsgMd5;  // the digest of the list the caller holds; empty when none
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamChat : ICustomSerialize {
    Text userId;
    Text content;
    Text param;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamApplyHelps : ICustomSerialize {
    Text userId;
    std::int32_t helpLimit = 0;
    Text param;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamGivingLife : ICustomSerialize {
    Text userId;
    Text teamMsgId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamAddAdmin : ICustomSerialize {
    Text userId;
    Text selectedUserId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamRemoveAdmin : ICustomSerialize {
    Text userId;
    Text selectedUserId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamSendWelfareMsg : ICustomSerialize {
    Text userId;
    Text userStrategyId;
    Text param;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_TeamReceiveWelfareMsg : ICustomSerialize {
    Text userId;
    Text teamMsgId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_QueryTeamBattleInfo : ICustomSerialize {
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

// battleId, then userId.
struct Req_QueryHistoryTeamBattleInfo : ICustomSerialize {
    Text battleId;
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_QueryTeamTreasureInfo : ICustomSerialize {
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

// treasureId, then userId.
struct Req_QueryHistoryTeamTreasureInfo : ICustomSerialize {
    Text treasureId;
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

// userId, then treasureId.
struct Req_CompleteTeamTreasure : ICustomSerialize {
    Text treasureId;
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

struct Req_QueryUserTeamData : ICustomSerialize {
    Text userId;
    void Serialize(SdkWriter& writer) const override;
};

}  // namespace Quillmark::request
