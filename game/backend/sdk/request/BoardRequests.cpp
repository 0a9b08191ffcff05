/*
 * Writes the bodies of the leaderboard, cycle leaderboard and hall-of-fame queries, each with at
 * most three values after Begin.
 */
#include "game/backend/sdk/request/BoardRequests.h"

#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark::request {

void Req_TopInfo::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_TopInfo");
    w.WriteText(userId, "userId");
    w.WriteInt32(WritingConfig()->platformId);
    // Written even when empty; unlike the launch body, this one has no early end.
    w.WriteInt32List(topCategoryList);
}

void Req_QueryCycleTopInfo::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_QueryCycleTopInfo");
    w.WriteText(userId, "userId");
    w.WriteInt32(category);
}

void Req_FameInfo::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_FameInfo");
    w.WriteInt32(WritingConfig()->platformId);
}

}  // namespace Quillmark::request
