// The leaderboard, cycle leaderboard and hall-of-fame operations of the facade.
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/request/BoardRequests.h"
#include "game/backend/sdk/response/BoardResponses.h"

namespace Quillmark {

using namespace response;

// Only the user id can cause a refusal; an empty category list is sent as it is. In the reply, the
// rows of categories 4 and 5 land in the team map and those of other categories in the player map.
std::shared_ptr<SdkTask<Res_TopInfo>> QuillmarkSdk::QueryTopInfo(const Text& userId,
                                                                 const std::vector<std::int32_t>& topCategoryList) {
    if (IsMissing(userId))
        return Refuse<Res_TopInfo>("### query top info userId could not to be null or empty string");
    request::Req_TopInfo req;
    req.userId = userId;
    req.topCategoryList = topCategoryList;
    return Send<Res_TopInfo>("v4/queryTopInfo", req);
}

// Takes one category instead of a list and does not check its range, so 0 or a negative number
// reaches Send too.
std::shared_ptr<SdkTask<Res_QueryCycleTopInfo>> QuillmarkSdk::QueryCycleTopInfo(const Text& userId,
                                                                                std::int32_t category) {
    if (IsMissing(userId))
        return Refuse<Res_QueryCycleTopInfo>("### query cycle top info userId could not to be null or empty string");
    request::Req_QueryCycleTopInfo req;
    req.userId = userId;
    req.category = category;
    return Send<Res_QueryCycleTopInfo>("v1/queryCycleTopInfo", req);
}

// Needs no user id, so there is nothing to refuse.
std::shared_ptr<SdkTask<Res_FameInfo>> QuillmarkSdk::QueryFameInfo() {
    return Send<Res_FameInfo>("v1/queryFameInfo", request::Req_FameInfo{});
}

}  // namespace Quillmark
