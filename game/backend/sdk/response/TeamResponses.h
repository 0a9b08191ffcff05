// The replies of the team, team-message and admin actions. Each reads [code, payload...]: its
// payload only for its accepted codes (200; a create also 1005, a join also 1007, which carry the
// player's own team) and not after a nil; the four code-only records read nothing after the code.
// A value of another kind than the layout's makes the reply unreadable (no record).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/TeamEntries.h"

namespace Quillmark::response {

namespace detail {

// A record that reads only its code.
class CodeReply : public config::ICustomDeserialize {
public:
    std::int32_t code = 0;
    void Deserialize(config::SdkReader& reader) override;

protected:
    explicit CodeReply(const char* name) : name_(name) {}

private:
    const char* name_;
};

// A team: id, logo, name, description, maxMemberCount, minJoinLevel, score, weekHelps, leaderId,
// status, the member map, and for a team's info the admin list. `team` is always present.
class TeamReply : public config::ICustomDeserialize {
public:
    std::int32_t code = 0;
    std::shared_ptr<entry::Team> team;
    void Deserialize(config::SdkReader& reader) override;

protected:
    TeamReply(const char* name, std::int32_t alsoAccepted, bool withAdmins)
        : name_(name), alsoAccepted_(alsoAccepted), withAdmins_(withAdmins) {}

private:
    const char* name_;
    std::int32_t alsoAccepted_;  // 0: only 200
    bool withAdmins_;
};

// [n, [id, logo, name, maxMemberCount, curMemberCount]...]; the list is always present.
class TeamListReply : public config::ICustomDeserialize {
public:
    std::int32_t code = 0;
    std::optional<std::vector<entry::TeamBaseInfo>> teamBaseInfoList;
    void Deserialize(config::SdkReader& reader) override;

protected:
    explicit TeamListReply(const char* name) : name_(name) {}

private:
    const char* name_;
};

// serverTime, md5, then the team's messages; the list is always present.
class TeamMsgReply : public config::ICustomDeserialize {
public:
    std::int32_t code = 0;
    std::optional<std::vector<entry::TeamMsg>> teamMsgList;
    std::int64_t serverTime = 0;
    Text md5;
    void Deserialize(config::SdkReader& reader) override;

protected:
    explicit TeamMsgReply(const char* name) : name_(name) {}

private:
    const char* name_;
};

// The team's admins after the change.
class AdminListReply : public config::ICustomDeserialize {
public:
    std::int32_t code = 0;
    std::optional<std::vector<Text>> adminList;
    void Deserialize(config::SdkReader& reader) override;

protected:
    explicit AdminListReply(const char* name) : name_(name) {}

private:
    const char* name_;
};

}  // namespace detail

// A create answered 1005 (already in a team) carries that team.
struct Res_TeamCreate : detail::TeamReply {
    Res_TeamCreate() : TeamReply("Res_TeamCreate", 1005, false) {}
};
// A join answered 1007 (the player's own team) carries that team.
struct Res_TeamJoin : detail::TeamReply {
    Res_TeamJoin() : TeamReply("Res_TeamJoin", 1007, false) {}
};
struct Res_TeamQueryInfo : detail::TeamReply {
    Res_TeamQueryInfo() : TeamReply("Res_TeamQueryInfo", 0, true) {}
};

struct Res_TeamQuery : detail::TeamListReply {
    Res_TeamQuery() : TeamListReply("Res_TeamQuery") {}
};
struct Res_TeamSearch : detail::TeamListReply {
    Res_TeamSearch() : TeamListReply("Res_TeamSearch") {}
};

// serverTime, teamMsgMd5, isUpdate; the list follows only when isUpdate is true.
struct Res_TeamQueryMsg : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::optional<std::vector<entry::TeamMsg>> teamMsgList;
    std::int64_t serverTime = 0;
    Text teamMsgMd5;
    bool isUpdate = false;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_TeamChat : detail::TeamMsgReply {
    Res_TeamChat() : TeamMsgReply("Res_TeamChat") {}
};
struct Res_TeamApplyHelps : detail::TeamMsgReply {
    Res_TeamApplyHelps() : TeamMsgReply("Res_TeamApplyHelps") {}
};
// Sending and receiving welfare.
struct Res_TeamWelfareMsg : detail::TeamMsgReply {
    Res_TeamWelfareMsg() : TeamMsgReply("Res_TeamWelfareMsg") {}
};

struct Res_TeamAddAdmin : detail::AdminListReply {
    Res_TeamAddAdmin() : AdminListReply("Res_TeamAddAdmin") {}
};
struct Res_TeamRemoveAdmin : detail::AdminListReply {
    Res_TeamRemoveAdmin() : AdminListReply("Res_TeamRemoveAdmin") {}
};

struct Res_TeamEdit : detail::CodeReply {
    Res_TeamEdit() : CodeReply("Res_TeamEdit") {}
};
struct Res_TeamLeave : detail::CodeReply {
    Res_TeamLeave() : CodeReply("Res_TeamLeave") {}
};
struct Res_TeamKickMember : detail::CodeReply {
    Res_TeamKickMember() : CodeReply("Res_TeamKickMember") {}
};
struct Res_TeamGivingLife : detail::CodeReply {
    Res_TeamGivingLife() : CodeReply("Res_TeamGivingLife") {}
};

}  // namespace Quillmark::response
