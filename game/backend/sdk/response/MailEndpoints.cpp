// The mailbox and clock operations of the facade.
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/request/MailRequests.h"
#include "game/backend/sdk/response/MailResponses.h"
#include "game/backend/sdk/response/OperationStatus.h"

namespace Quillmark {

using namespace response;

namespace {

Text OrEmptyObject(const Text& data) { return QuillmarkSdk::IsMissing(data) ? Text("{}") : data; }

}  // namespace

std::shared_ptr<SdkTask<Res_OperationStatus>> QuillmarkSdk::EmailRead(const Text& userId, const Text& emailId) {
    if (IsMissing(userId))
        return Refuse<Res_OperationStatus>("### read user email userId could not to be null or empty string");
    if (IsMissing(emailId))
        return Refuse<Res_OperationStatus>("### read user email emailId could not to be null or empty string");
    request::Req_UserEmailRead req;
    req.userId = userId;
    req.emailId = emailId;
    return Send<Res_OperationStatus>("v1/readUserEmail", req);
}

std::shared_ptr<SdkTask<Res_OperationStatus>> QuillmarkSdk::EmailComplete(const Text& userId, const Text& emailId,
                                                                          const Text& data) {
    if (IsMissing(userId))
        return Refuse<Res_OperationStatus>("### complete user email userId could not to be null or empty string");
    if (IsMissing(emailId))
        return Refuse<Res_OperationStatus>("### complete user email emailId could not to be null or empty string");
    request::Req_UserEmailComplete req;
    req.userId = userId;
    req.emailId = emailId;
    req.data = OrEmptyObject(data);
    return Send<Res_OperationStatus>("v1/completeUserEmail", req);
}

std::shared_ptr<SdkTask<Res_OperationStatus>> QuillmarkSdk::EmailMultiComplete(
    const Text& userId, const std::vector<std::string>& emailIdList, const Text& data) {
    if (IsMissing(userId))
        return Refuse<Res_OperationStatus>("### complete user email userId could not to be null or empty string");
    if (emailIdList.empty())
        return Refuse<Res_OperationStatus>("### complete user emailIdList could not to be null or empty");
    request::Req_UserEmailMultiComplete req;
    req.userId = userId;
    req.emailIdlList = emailIdList;
    req.data = OrEmptyObject(data);
    return Send<Res_OperationStatus>("v1/multiCompleteUserEmail", req);
}

std::shared_ptr<SdkTask<Res_EmailQuery>> QuillmarkSdk::EmailQuery(const Text& userId) {
    if (IsMissing(userId))
        return Refuse<Res_EmailQuery>("### query user email userId could not to be null or empty string");
    request::Req_EmailQuery req;
    req.userId = userId;
    return Send<Res_EmailQuery>("v2/queryUserEmail", req);
}

std::shared_ptr<SdkTask<Res_QueryServerTime>> QuillmarkSdk::QueryServerTime() {
    return Send<Res_QueryServerTime>("v1/queryServerTime", request::Req_QueryServerTime{});
}

}  // namespace Quillmark
