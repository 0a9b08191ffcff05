/*
 * Writes the bodies of the version, configuration, transaction and session queries. The first two
 * share WriteClientHead, so they cannot drift apart in their leading values, while the others take
 * only their record's fields after Begin. Optional collections are checked before they are
 * dereferenced, and an absent one ends the writing with SdkWriteError.
 */
#include "game/backend/sdk/request/ServiceRequests.h"

#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark {
namespace request {
namespace {

// platformId, channelId, version, userId, language: the head of the version and configuration
// queries after the project id.
void WriteClientHead(config::SdkWriter& writer, const Text& userId) {
    auto config = WritingConfig();
    writer.WriteInt32(config->platformId);
    writer.WriteInt32(config->channelId);
    writer.WriteText(config->version, "version");
    // The user id sits between two configuration values, so the head cannot be split into a
    // configuration part and a user part without changing the layout.
    writer.WriteText(userId, "userId");
    writer.WriteText(config->language, "language");
}

}  // namespace

void Req_QueryVersionUpdateInfo::Serialize(config::SdkWriter& writer) const {
    writer.Begin("Req_QueryVersionUpdateInfo");
    WriteClientHead(writer, userId);
}

void Req_QueryConfigInfo::Serialize(config::SdkWriter& writer) const {
    writer.Begin("Req_QueryConfigInfo");
    WriteClientHead(writer, userId);
    // Absent and empty differ: an absent map throws, while an empty one passes and is written with
    // a count of 0. One pair of 3 and "ab" gives [1, [2, 3, "ab"]].
    if (!configMd5Dict) throw config::SdkWriteError("### configMd5Dict is absent and cannot be written");
    writer.WriteInt32TextPairs(*configMd5Dict);
}

void Req_CreateTransaction::Serialize(config::SdkWriter& writer) const {
    writer.Begin("Req_CreateTransaction");
    writer.WriteText(userId, "userId");
    writer.WriteText(productId, "productId");
    writer.WriteInt32(payType);
}

void Req_QueryTransaction::Serialize(config::SdkWriter& writer) const {
    writer.Begin("Req_QueryTransaction");
    writer.WriteText(userId, "userId");
    writer.WriteText(transactionId, "transactionId");
}

void Req_QueryMultiTransaction::Serialize(config::SdkWriter& writer) const {
    writer.Begin("Req_QueryMultiTransaction");
    writer.WriteText(userId, "userId");
    // The same rule as for the digests: an empty list is accepted, an absent one is not. The ids
    // "a" and "b" give [2, "a", "b"].
    if (!transactionIdList) throw config::SdkWriteError("### transactionIdList is absent and cannot be written");
    writer.WriteTextList(*transactionIdList);
}

}  // namespace request

namespace response {

void Req_WeChatQuerySession::Serialize(config::SdkWriter& writer) const {
    writer.Begin("Req_WeChatQuerySession");
    writer.WriteText(code, "code");
}

}  // namespace response
}  // namespace Quillmark
