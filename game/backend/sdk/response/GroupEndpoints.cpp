// The event-group and senior-group operations of the facade.
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/entry/GroupEntries.h"
#include "game/backend/sdk/request/GroupRequests.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/backend/sdk/response/OperationStatus.h"

namespace Quillmark {

using namespace response;

// Copies the caller's parameters field by field into the request, so a field added to
// JoinGroupParams is not sent until it is copied here as well.
std::shared_ptr<SdkTask<Res_GroupInfo>> QuillmarkSdk::GroupJoin(const entry::JoinGroupParams* joinGroupParams) {
    // Only the pointer is tested, ahead of the reads through it. The fields are not checked: a
    // missing userId inside the parameters is passed on to Send.
    if (!joinGroupParams) return Refuse<Res_GroupInfo>("### JoinGroupParams could not to be null");
    request::Req_GroupJoin req;
    req.userId = joinGroupParams->userId;
    req.startTime = joinGroupParams->startTime;
    req.endTime = joinGroupParams->endTime;
    req.data = joinGroupParams->data;
    req.category = joinGroupParams->category;
    req.level = joinGroupParams->level;
    return Send<Res_GroupInfo>("v3/joinGroup", req);
}

// Looks the group up by its id and category alone; no user id takes part. The reply record is the
// one GroupJoin uses, so callers can treat a joined and a re-read group alike.
std::shared_ptr<SdkTask<Res_GroupInfo>> QuillmarkSdk::GroupQuery(const Text& groupId, std::int32_t category) {
    if (IsMissing(groupId)) return Refuse<Res_GroupInfo>("### GroupQuery groupId could not to be null or empty string");
    request::Req_GroupQuery req;
    req.groupId = groupId;
    req.category = category;
    return Send<Res_GroupInfo>("v3/queryGroup", req);
}

std::shared_ptr<SdkTask<Res_GroupInfo>> QuillmarkSdk::GroupQueryByCode(
    const entry::QueryGroupByCodeParams* queryGroupByCodeParams) {
    // Guards the field reads below, which would otherwise go through a null pointer. As in
    // GroupJoin, the values behind the pointer are forwarded without a check of their own.
    if (!queryGroupByCodeParams) return Refuse<Res_GroupInfo>("### QueryGroupByCodeParams could not to be null");
    request::Req_GroupQueryByCode req;
    req.userId = queryGroupByCodeParams->userId;
    req.startTime = queryGroupByCodeParams->startTime;
    req.endTime = queryGroupByCodeParams->endTime;
    req.category = queryGroupByCodeParams->category;
    req.level = queryGroupByCodeParams->level;
    return Send<Res_GroupInfo>("v3/queryGroupByCode", req);
}

// Takes three Text arguments in a row, so a swapped user id and group id compile and pass the
// checks. The order is user, group, data.
std::shared_ptr<SdkTask<Res_GroupSaveData>> QuillmarkSdk::GroupSaveData(const Text& userId, const Text& groupId,
                                                                        const Text& data, std::int32_t category) {
    // The checks run one by one so that each missing argument has its own message. The first that
    // fails decides: with both userId and data empty, the caller is told about userId only.
    if (IsMissing(userId))
        return Refuse<Res_GroupSaveData>("### GroupSaveData userId could not to be null or empty string");
    if (IsMissing(groupId))
        return Refuse<Res_GroupSaveData>("### GroupSaveData groupId could not to be null or empty string");
    if (IsMissing(data))
        return Refuse<Res_GroupSaveData>("### GroupSaveData data could not to be null or empty string");
    request::Req_GroupSaveData req;
    req.userId = userId;
    req.groupId = groupId;
    req.data = data;
    req.category = category;
    return Send<Res_GroupSaveData>("v2/saveDataToGroup", req);
}

// The category leads the parameter list here, while the other senior-group calls take it last.
std::shared_ptr<SdkTask<Res_SeniorGroup>> QuillmarkSdk::SeniorGroupJoin(std::int32_t category, const Text& userId,
                                                                        const Text& data) {
    // Zero is refused along with the negative numbers, so 1 is the lowest category that gets
    // through. The other senior-group calls forward their category without a range check.
    if (category <= 0) return Refuse<Res_SeniorGroup>("### SeniorGroupJoin category can not be less than 0");
    if (IsMissing(userId))
        return Refuse<Res_SeniorGroup>("### SeniorGroupJoin userId could not to be null or empty string");
    if (IsMissing(data))
        return Refuse<Res_SeniorGroup>("### SeniorGroupJoin data could not to be null or empty string");
    request::Req_SeniorGroupJoin req;
    req.userId = userId;
    req.data = data;
    req.category = category;
    return Send<Res_SeniorGroup>("v1/joinSeniorGroup", req);
}

// Only the group id is required. userId goes into the request as given, so a null or empty one
// does not stop the call.
std::shared_ptr<SdkTask<Res_SeniorGroup>> QuillmarkSdk::SeniorGroupQuery(const Text& userId, const Text& groupId,
                                                                         std::int32_t category) {
    if (IsMissing(groupId))
        return Refuse<Res_SeniorGroup>("### SeniorGroupQuery groupId could not to be null or empty string");
    request::Req_SeniorGroupQuery req;
    req.userId = userId;
    req.groupId = groupId;
    req.category = category;
    return Send<Res_SeniorGroup>("v1/querySeniorGroup", req);
}

// Makes the same three checks in the same order as GroupSaveData, but answers with the general
// status record, so the two saves return different task types and cannot be swapped at a call
// site.
std::shared_ptr<SdkTask<Res_OperationStatus>> QuillmarkSdk::SeniorGroupSaveData(const Text& userId,
                                                                                const Text& groupId, const Text& data,
                                                                                std::int32_t category) {
    if (IsMissing(userId))
        return Refuse<Res_OperationStatus>("### SeniorGroupSaveData userId could not to be null or empty string");
    if (IsMissing(groupId))
        return Refuse<Res_OperationStatus>("### SeniorGroupSaveData groupId could not to be null or empty string");
    if (IsMissing(data))
        return Refuse<Res_OperationStatus>("### SeniorGroupSaveData data could not to be null or empty string");
    request::Req_SeniorGroupSaveData req;
    req.userId = userId;
    req.groupId = groupId;
    req.data = data;
    req.category = category;
    return Send<Res_OperationStatus>("v1/saveDataSeniorGroup", req);
}

// The group id is again the only argument that is checked. The reply's award map has its "group"
// and "top" entries only after a complete read, so callers should test for a key before using it.
std::shared_ptr<SdkTask<Res_SeniorGroupAward>> QuillmarkSdk::SeniorGroupAward(const Text& userId, const Text& groupId,
                                                                              std::int32_t category) {
    if (IsMissing(groupId))
        return Refuse<Res_SeniorGroupAward>("### SeniorGroupAward groupId could not to be null or empty string");
    request::Req_SeniorGroupAward req;
    req.userId = userId;
    req.groupId = groupId;
    req.category = category;
    return Send<Res_SeniorGroupAward>("v1/completeAwardSeniorGroup", req);
}

}  // namespace Quillmark
