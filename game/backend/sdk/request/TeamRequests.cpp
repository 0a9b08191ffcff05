/*
 * Writes the bodies of the team actions, from creating and editing a team to chat, helps, admins,
 * battles and treasures. Most bodies are the user id followed by a few fields of the record, and
 * the configuration is asked for a platform id only where a team is looked up by id or by name.
 * The create and edit records hold their settings behind a shared pointer, which Require checks
 * before the fields are read. Many neighbouring values are texts, so a wrong order would compile
 * without complaint.
 */
#include "game/backend/sdk/request/TeamRequests.h"

#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark::request {
namespace {

// Turns a shared pointer that may be null into a reference, so callers can read the fields without
// a check of their own. The reference does not extend the object's life; it holds because the
// record keeps its pointer while Serialize runs.
template <class Params>
const Params& Require(const std::shared_ptr<Params>& params, const char* field) {
    // The field name is made a std::string first because two character pointers cannot be joined
    // with +. For "editTeamParams" the text reads "### editTeamParams is absent and cannot be
    // written".
    if (!params) throw config::SdkWriteError("### " + std::string(field) + " is absent and cannot be written");
    return *params;
}

}  // namespace

void Req_TeamCreate::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamCreate");
    writer.WriteText(userId, "userId");
    // Checked only after the user id has been written, so a null pointer leaves a partly written
    // body behind the exception.
    const auto& params = Require(createTeamParams, "createTeamParams");
    writer.WriteText(params.logo, "logo");
    writer.WriteText(params.name, "name");
    writer.WriteText(params.description, "description");
    writer.WriteInt32(params.status);
    writer.WriteInt32(params.minJoinLevel);
    writer.WriteText(params.data, "data");
}

// Carries neither name nor data, so an edit has no means of renaming the team.
void Req_TeamEdit::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamEdit");
    writer.WriteText(userId, "userId");
    const auto& params = Require(editTeamParams, "editTeamParams");
    writer.WriteText(params.logo, "logo");
    writer.WriteText(params.description, "description");
    // Status goes before minJoinLevel, the reverse of their order in EditTeamParams. Both are
    // int32, so following the struct's order here would swap them unnoticed.
    writer.WriteInt32(params.status);
    writer.WriteInt32(params.minJoinLevel);
}

void Req_TeamJoin::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamJoin");
    writer.WriteText(userId, "userId");
    writer.WriteText(teamId, "teamId");
}

void Req_TeamLeave::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamLeave");
    writer.WriteText(userId, "userId");
}

void Req_TeamKickMember::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamKickMember");
    writer.WriteText(userId, "userId");
    // The member to remove is given in MD5 form, the form in which a team names its members, while
    // the acting user is given by the plain userId field.
    writer.WriteText(kickMd5UserId, "kickMd5UserId");
}

void Req_TeamQuery::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamQuery");
    writer.WriteText(userId, "userId");
}

// No user id is written; the platform id takes the first place, as in the search below.
void Req_TeamQueryInfo::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamQueryInfo");
    writer.WriteInt32(WritingConfig()->platformId);
    writer.WriteText(teamId, "teamId");
}

void Req_TeamSearch::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamSearch");
    writer.WriteInt32(WritingConfig()->platformId);
    writer.WriteText(searchName, "searchName");
}

void Req_TeamQueryMsg::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamQueryMsg");
    writer.WriteText(userId, "userId");
    writer.WriteText(teamMsgMd5, "teamMsgMd5");
}

void Req_TeamChat::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamChat");
    writer.WriteText(userId, "userId");
    writer.WriteText(content, "content");
    writer.WriteText(param, "param");
}

void Req_TeamApplyHelps::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamApplyHelps");
    writer.WriteText(userId, "userId");
    // A number between two texts, written as it stands with no range check here.
    writer.WriteInt32(helpLimit);
    writer.WriteText(param, "param");
}

void Req_TeamGivingLife::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamGivingLife");
    writer.WriteText(userId, "userId");
    writer.WriteText(teamMsgId, "teamMsgId");
}

void Req_TeamAddAdmin::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamAddAdmin");
    writer.WriteText(userId, "userId");
    writer.WriteText(selectedUserId, "selectedUserId");
}

// Same layout as Req_TeamAddAdmin, so only the name given to Begin separates granting from
// removing.
void Req_TeamRemoveAdmin::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamRemoveAdmin");
    writer.WriteText(userId, "userId");
    writer.WriteText(selectedUserId, "selectedUserId");
}

void Req_TeamSendWelfareMsg::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamSendWelfareMsg");
    writer.WriteText(userId, "userId");
    writer.WriteText(userStrategyId, "userStrategyId");
    writer.WriteText(param, "param");
}

void Req_TeamReceiveWelfareMsg::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_TeamReceiveWelfareMsg");
    writer.WriteText(userId, "userId");
    writer.WriteText(teamMsgId, "teamMsgId");
}

void Req_QueryTeamBattleInfo::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_QueryTeamBattleInfo");
    writer.WriteText(userId, "userId");
}

void Req_QueryHistoryTeamBattleInfo::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_QueryHistoryTeamBattleInfo");
    // The battle id goes before the user id, unlike in most team bodies.
    writer.WriteText(battleId, "battleId");
    writer.WriteText(userId, "userId");
}

void Req_QueryTeamTreasureInfo::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_QueryTeamTreasureInfo");
    writer.WriteText(userId, "userId");
}

void Req_QueryHistoryTeamTreasureInfo::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_QueryHistoryTeamTreasureInfo");
    writer.WriteText(treasureId, "treasureId");
    writer.WriteText(userId, "userId");
}

void Req_CompleteTeamTreasure::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_CompleteTeamTreasure");
    // The user id goes first here although the record declares treasureId first, and the history
    // query above writes the same two fields the other way round. Copying one body into the other
    // would swap them.
    writer.WriteText(userId, "userId");
    writer.WriteText(treasureId, "treasureId");
}

void Req_QueryUserTeamData::Serialize(SdkWriter& writer) const {
    writer.Begin("Req_QueryUserTeamData");
    writer.WriteText(userId, "userId");
}

}  // namespace Quillmark::request
