/*
 * Writes the bodies of the event-group and senior-group actions. Every Serialize goes through
 * Start, which puts the platform id ahead of the record's own fields, so a change there alters all
 * eight bodies. The fields then follow in a fixed order that must be kept.
 */
#include "game/backend/sdk/request/GroupRequests.h"

#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark::request {

namespace {

// "### X Serialize", the project id (written by Begin), then the platform id.
void Start(config::SdkWriter& w, std::string_view name) {
    w.Begin(name);
    // Runs after Begin, so without a configuration the SdkWriteError leaves a body that has been
    // opened but holds no platform id.
    w.WriteInt32(WritingConfig()->platformId);
}

}  // namespace

void Req_GroupJoin::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_GroupJoin");
    w.WriteText(userId, "userId");
    w.WriteInt64(startTime);
    w.WriteInt64(endTime);
    w.WriteText(data, "data");
    w.WriteInt32(category);
    w.WriteInt32(level);
}

// The only body here without a user id: the group is named by its id and category alone.
void Req_GroupQuery::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_GroupQuery");
    w.WriteText(groupId, "groupId");
    w.WriteInt32(category);
}

// The join layout without the data text, so category directly follows endTime.
void Req_GroupQueryByCode::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_GroupQueryByCode");
    w.WriteText(userId, "userId");
    w.WriteInt64(startTime);
    w.WriteInt64(endTime);
    w.WriteInt32(category);
    w.WriteInt32(level);
}

void Req_GroupSaveData::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_GroupSaveData");
    w.WriteText(userId, "userId");
    w.WriteText(groupId, "groupId");
    w.WriteText(data, "data");
    w.WriteInt32(category);
}

void Req_SeniorGroupJoin::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_SeniorGroupJoin");
    w.WriteText(userId, "userId");
    w.WriteText(data, "data");
    w.WriteInt32(category);
}

void Req_SeniorGroupQuery::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_SeniorGroupQuery");
    w.WriteText(userId, "userId");
    w.WriteText(groupId, "groupId");
    w.WriteInt32(category);
}

// Same fields and order as Req_GroupSaveData; only the name passed to Start tells them apart.
void Req_SeniorGroupSaveData::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_SeniorGroupSaveData");
    w.WriteText(userId, "userId");
    w.WriteText(groupId, "groupId");
    w.WriteText(data, "data");
    w.WriteInt32(category);
}

void Req_SeniorGroupAward::Serialize(config::SdkWriter& w) const {
    Start(w, "Req_SeniorGroupAward");
    w.WriteText(userId, "userId");
    w.WriteText(groupId, "groupId");
    w.WriteInt32(category);
}

}  // namespace Quillmark::request
