// The team operations of QuillmarkSdk: check, fill the request, send.
#include <string>
#include <string_view>

#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/request/TeamRequests.h"
#include "game/backend/sdk/response/TeamEventResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"

namespace Quillmark {
namespace {

using namespace response;
using namespace request;

std::string TextMissing(std::string_view operation, std::string_view argument) {
    return "### " + std::string(operation) + " " + std::string(argument) + " could not to be null or empty string";
}

std::string RecordMissing(std::string_view operation, std::string_view argument) {
    return "### " + std::string(operation) + " " + std::string(argument) + " could not to be null";
}

// The empty text for an absent message parameter.
Text Param(const Text& param) { return param ? param : Text(std::string()); }

}  // namespace

std::shared_ptr<SdkTask<Res_TeamCreate>> QuillmarkSdk::TeamCreate(
    const Text& userId, std::shared_ptr<entry::CreateTeamParams> createTeamParams) {
    if (IsMissing(userId)) return Refuse<Res_TeamCreate>(TextMissing("TeamCreate", "userId"));
    if (IsMissing(createTeamParams)) return Refuse<Res_TeamCreate>(RecordMissing("TeamCreate", "createTeamParams"));
    Req_TeamCreate request;
    request.userId = userId;
    request.createTeamParams = std::move(createTeamParams);
    return Send<Res_TeamCreate>("v1/createTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamEdit>> QuillmarkSdk::TeamEdit(const Text& userId,
                                                             std::shared_ptr<entry::EditTeamParams> editTeamParams) {
    if (IsMissing(userId)) return Refuse<Res_TeamEdit>(TextMissing("TeamEdit", "userId"));
    if (IsMissing(editTeamParams)) return Refuse<Res_TeamEdit>(RecordMissing("TeamEdit", "editTeamParams"));
    Req_TeamEdit request;
    request.userId = userId;
    request.editTeamParams = std::move(editTeamParams);
    return Send<Res_TeamEdit>("v1/editTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamJoin>> QuillmarkSdk::TeamJoin(const Text& userId, const Text& teamId) {
    if (IsMissing(userId)) return Refuse<Res_TeamJoin>(TextMissing("TeamJoin", "userId"));
    if (IsMissing(teamId)) return Refuse<Res_TeamJoin>(TextMissing("TeamJoin", "teamId"));
    Req_TeamJoin request;
    request.userId = userId;
    request.teamId = teamId;
    return Send<Res_TeamJoin>("v2/joinTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamLeave>> QuillmarkSdk::TeamLeave(const Text& userId) {
    if (IsMissing(userId)) return Refuse<Res_TeamLeave>(TextMissing("TeamLeave", "userId"));
    Req_TeamLeave request;
    request.userId = userId;
    return Send<Res_TeamLeave>("v1/leaveTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamKickMember>> QuillmarkSdk::TeamKickMember(const Text& userId,
                                                                         const Text& kickMd5UserId) {
    if (IsMissing(userId)) return Refuse<Res_TeamKickMember>(TextMissing("TeamKickMember", "userId"));
    if (IsMissing(kickMd5UserId)) return Refuse<Res_TeamKickMember>(TextMissing("TeamKickMember", "kickMd5UserId"));
    Req_TeamKickMember request;
    request.userId = userId;
    request.kickMd5UserId = kickMd5UserId;
    return Send<Res_TeamKickMember>("v1/kickTeamMember", request);
}

std::shared_ptr<SdkTask<Res_TeamQuery>> QuillmarkSdk::TeamQuery(const Text& userId) {
    if (IsMissing(userId)) return Refuse<Res_TeamQuery>(TextMissing("TeamQuery", "userId"));
    Req_TeamQuery request;
    request.userId = userId;
    return Send<Res_TeamQuery>("v2/queryTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamQueryInfo>> QuillmarkSdk::TeamQueryInfo(const Text& teamId) {
    if (IsMissing(teamId)) return Refuse<Res_TeamQueryInfo>(TextMissing("TeamQueryInfo", "teamId"));
    Req_TeamQueryInfo request;
    request.teamId = teamId;
    return Send<Res_TeamQueryInfo>("v3/queryTeamInfo", request);
}

std::shared_ptr<SdkTask<Res_TeamSearch>> QuillmarkSdk::TeamSearch(const Text& searchName) {
    if (IsMissing(searchName)) return Refuse<Res_TeamSearch>(TextMissing("TeamSearch", "searchName"));
    Req_TeamSearch request;
    request.searchName = searchName;
    return Send<Res_TeamSearch>("v2/searchTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamQueryMsg>> QuillmarkSdk::TeamQueryMsg(const Text& userId, const Text& teamMsgMd5) {
    if (IsMissing(userId)) return Refuse<Res_TeamQueryMsg>(TextMissing("TeamQueryMsg", "userId"));
    Req_TeamQueryMsg request;
    request.userId = userId;
    request.teamMsgMd5 = teamMsgMd5;
    return Send<Res_TeamQueryMsg>("v3/queryTeamMsg", request);
}

std::shared_ptr<SdkTask<Res_TeamChat>> QuillmarkSdk::TeamChat(const Text& userId, const Text& content,
                                                             const Text& param) {
    if (IsMissing(userId)) return Refuse<Res_TeamChat>(TextMissing("TeamChat", "userId"));
    if (IsMissing(content)) return Refuse<Res_TeamChat>(TextMissing("TeamChat", "content"));
    Req_TeamChat request;
    request.userId = userId;
    request.content = content;
    request.param = Param(param);
    return Send<Res_TeamChat>("v2/chatInTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamApplyHelps>> QuillmarkSdk::TeamApplyHelps(const Text& userId, std::int32_t helpLimit,
                                                                         const Text& param) {
    if (IsMissing(userId)) return Refuse<Res_TeamApplyHelps>(TextMissing("TeamApplyHelps", "userId"));
    Req_TeamApplyHelps request;
    request.userId = userId;
    request.helpLimit = helpLimit;
    request.param = Param(param);
    return Send<Res_TeamApplyHelps>("v3/applyHelpInTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamGivingLife>> QuillmarkSdk::TeamGivingLife(const Text& userId, const Text& teamMsgId) {
    if (IsMissing(userId)) return Refuse<Res_TeamGivingLife>(TextMissing("TeamGivingLife", "userId"));
    if (IsMissing(teamMsgId)) return Refuse<Res_TeamGivingLife>(TextMissing("TeamGivingLife", "teamMsgId"));
    Req_TeamGivingLife request;
    request.userId = userId;
    request.teamMsgId = teamMsgId;
    return Send<Res_TeamGivingLife>("v1/givingLifeInTeam", request);
}

std::shared_ptr<SdkTask<Res_TeamAddAdmin>> QuillmarkSdk::TeamAddAdmin(const Text& userId,
                                                                     const Text& selectedMd5UserId) {
    if (IsMissing(userId)) return Refuse<Res_TeamAddAdmin>(TextMissing("TeamAddAdmin", "userId"));
    if (IsMissing(selectedMd5UserId))
        return Refuse<Res_TeamAddAdmin>(TextMissing("TeamAddAdmin", "selectedMd5UserId"));
    Req_TeamAddAdmin request;
    request.userId = userId;
    request.selectedUserId = selectedMd5UserId;
    return Send<Res_TeamAddAdmin>("v1/addTeamAdmin", request);
}

std::shared_ptr<SdkTask<Res_TeamRemoveAdmin>> QuillmarkSdk::TeamRemoveAdmin(const Text& userId,
                                                                           const Text& selectedMd5UserId) {
    if (IsMissing(userId)) return Refuse<Res_TeamRemoveAdmin>(TextMissing("TeamRemoveAdmin", "userId"));
    if (IsMissing(selectedMd5UserId))
        return Refuse<Res_TeamRemoveAdmin>(TextMissing("TeamRemoveAdmin", "selectedMd5UserId"));
    Req_TeamRemoveAdmin request;
    request.userId = userId;
    request.selectedUserId = selectedMd5UserId;
    return Send<Res_TeamRemoveAdmin>("v1/removeTeamAdmin", request);
}

std::shared_ptr<SdkTask<Res_TeamWelfareMsg>> QuillmarkSdk::TeamSendWelfareMsg(const Text& userId,
                                                                             const Text& userStrategyId,
                                                                             const Text& param) {
    if (IsMissing(userId)) return Refuse<Res_TeamWelfareMsg>(TextMissing("TeamSendWelfareMsg", "userId"));
    if (IsMissing(userStrategyId))
        return Refuse<Res_TeamWelfareMsg>(TextMissing("TeamSendWelfareMsg", "userStrategyId"));
    Req_TeamSendWelfareMsg request;
    request.userId = userId;
    request.userStrategyId = userStrategyId;
    request.param = Param(param);
    return Send<Res_TeamWelfareMsg>("v1/sendTeamWelfareMsg", request);
}

std::shared_ptr<SdkTask<Res_TeamWelfareMsg>> QuillmarkSdk::TeamReceiveWelfareMsg(const Text& userId,
                                                                                const Text& teamMsgId) {
    if (IsMissing(userId)) return Refuse<Res_TeamWelfareMsg>(TextMissing("TeamReceiveWelfareMsg", "userId"));
    if (IsMissing(teamMsgId)) return Refuse<Res_TeamWelfareMsg>(TextMissing("TeamReceiveWelfareMsg", "teamMsgId"));
    Req_TeamReceiveWelfareMsg request;
    request.userId = userId;
    request.teamMsgId = teamMsgId;
    return Send<Res_TeamWelfareMsg>("v1/receiveWelfareTeamMsg", request);
}

// The event operations check nothing: they send whatever they are given.
std::shared_ptr<SdkTask<Res_TeamBattleInfo>> QuillmarkSdk::QueryTeamBattleInfo(const Text& userId) {
    Req_QueryTeamBattleInfo request;
    request.userId = userId;
    return Send<Res_TeamBattleInfo>("v1/queryTeamBattleInfo", request);
}

std::shared_ptr<SdkTask<Res_TeamBattleInfo>> QuillmarkSdk::QueryHistoryTeamBattleInfo(const Text& battleId,
                                                                                     const Text& userId) {
    Req_QueryHistoryTeamBattleInfo request;
    request.battleId = battleId;
    request.userId = userId;
    return Send<Res_TeamBattleInfo>("v1/queryHistoryTeamBattleInfo", request);
}

std::shared_ptr<SdkTask<Res_TeamTreasureInfo>> QuillmarkSdk::QueryTeamTreasureInfo(const Text& userId) {
    Req_QueryTeamTreasureInfo request;
    request.userId = userId;
    return Send<Res_TeamTreasureInfo>("v1/queryTeamTreasureInfo", request);
}

std::shared_ptr<SdkTask<Res_TeamTreasureInfo>> QuillmarkSdk::QueryHistoryTeamTreasureInfo(const Text& treasureId,
                                                                                         const Text& userId) {
    Req_QueryHistoryTeamTreasureInfo request;
    request.treasureId = treasureId;
    request.userId = userId;
    return Send<Res_TeamTreasureInfo>("v1/queryHistoryTeamTreasureInfo", request);
}

std::shared_ptr<SdkTask<Res_CompleteTeamTreasure>> QuillmarkSdk::CompleteTeamTreasure(const Text& treasureId,
                                                                                     const Text& userId) {
    Req_CompleteTeamTreasure request;
    request.treasureId = treasureId;
    request.userId = userId;
    return Send<Res_CompleteTeamTreasure>("v1/completeTeamTreasure", request);
}

std::shared_ptr<SdkTask<Res_QueryUserTeamData>> QuillmarkSdk::QueryUserTeamData(const Text& userId) {
    Req_QueryUserTeamData request;
    request.userId = userId;
    return Send<Res_QueryUserTeamData>("v1/queryUserTeamData", request);
}

}  // namespace Quillmark
