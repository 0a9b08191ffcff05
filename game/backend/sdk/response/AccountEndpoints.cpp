// The account, launch and save operations of the facade.
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/request/AccountRequests.h"
#include "game/backend/sdk/response/AccountResponses.h"

namespace Quillmark {

using namespace response;

// There is no argument to check, so a default-built request goes straight to Send and this call
// has no refusal path.
std::shared_ptr<SdkTask<Res_UserRegister>> QuillmarkSdk::UserUidRegister() {
    return Send<Res_UserRegister>("v1/userRegister", request::Req_UserRegister{});
}

// Only uid is required. uidCategory is copied into the request as given, so a null or empty
// category still reaches Send, whereas UserUidBind refuses it.
std::shared_ptr<SdkTask<Res_UserUidLogin>> QuillmarkSdk::UserUidLogin(const Text& uid, const Text& uidCategory) {
    // A refusal has the same task type as a sent request, so the caller handles both through one
    // return value. It happens before the request is built, and Send is not reached.
    if (IsMissing(uid)) return Refuse<Res_UserUidLogin>("### UserUidLogin device could not to be null or empty string");
    request::Req_UserUidLogin req;
    req.uid = uid;
    req.uidCategory = uidCategory;
    return Send<Res_UserUidLogin>("v1/userUidLogin", req);
}

std::shared_ptr<SdkTask<Res_UserLogin>> QuillmarkSdk::UserLogin(const Text& userId) {
    if (IsMissing(userId)) return Refuse<Res_UserLogin>("### UserLogin userId could not to be null or empty string");
    request::Req_UserLogin req;
    req.userId = userId;
    // The version prefix belongs to the single action, not to the facade: this login is under v2
    // while the uid login is under v1.
    return Send<Res_UserLogin>("v2/userLogin", req);
}

// Both texts must be present, so a call with a valid user id and the data "" is refused instead of
// saving an empty text. The reply record takes its user only with code 100; a reply with 200
// leaves serverUserInfo absent.
std::shared_ptr<SdkTask<Res_UserSaveData>> QuillmarkSdk::UserSaveData(const Text& userId, const Text& data) {
    if (IsMissing(userId) || IsMissing(data))
        return Refuse<Res_UserSaveData>("### UserSaveData userId, userData could not to be null or empty string");
    request::Req_UserSaveData req;
    req.userId = userId;
    req.data = data;
    return Send<Res_UserSaveData>("v2/userSaveData", req);
}

// Applies the same checks and fills the same fields as UserSaveData. Only the path and the record
// types differ, so a changed rule for acceptable save data has to be made in both methods.
std::shared_ptr<SdkTask<Res_UserOverrideData>> QuillmarkSdk::UserOverrideData(const Text& userId, const Text& data) {
    if (IsMissing(userId) || IsMissing(data))
        return Refuse<Res_UserOverrideData>(
            "### UserOverrideData userId, userData could not to be null or empty string");
    request::Req_UserOverrideData req;
    req.userId = userId;
    req.data = data;
    return Send<Res_UserOverrideData>("v1/userOverrideData", req);
}

std::shared_ptr<SdkTask<Res_QueryUserData>> QuillmarkSdk::QueryUserData(const Text& userId) {
    if (IsMissing(userId))
        return Refuse<Res_QueryUserData>("### QueryUserData userId could not to be null or empty string");
    request::Req_QueryUserData req;
    req.userId = userId;
    return Send<Res_QueryUserData>("v2/queryUserData", req);
}

// uidCategory comes before uid here, and both are Text, so swapped arguments compile and bind the
// wrong pair. The request fields are assigned by name, which keeps their order below irrelevant.
std::shared_ptr<SdkTask<Res_UserUidBind>> QuillmarkSdk::UserUidBind(const Text& userId, const Text& uidCategory,
                                                                    const Text& uid) {
    if (IsMissing(userId) || IsMissing(uidCategory) || IsMissing(uid))
        return Refuse<Res_UserUidBind>("### UserBind userId ,uidCategory or uid could not to be null or empty string");
    request::Req_UserUidBind req;
    req.userId = userId;
    req.uid = uid;
    req.uidCategory = uidCategory;
    return Send<Res_UserUidBind>("v1/userBind", req);
}

// The reply record holds nothing but a code, so the caller learns the outcome from that alone.
std::shared_ptr<SdkTask<Res_UserDelete>> QuillmarkSdk::DeleteUser(const Text& userId) {
    if (IsMissing(userId)) return Refuse<Res_UserDelete>("### DeleteUser userId could not to be null or empty string");
    request::Req_UserDelete req;
    req.userId = userId;
    return Send<Res_UserDelete>("v2/deleteUser", req);
}

std::shared_ptr<SdkTask<Res_Launch>> QuillmarkSdk::Launch(const Text& userId, const entry::LaunchParams* launchParams) {
    if (IsMissing(userId)) return Refuse<Res_Launch>("### launch userId could not to be null or empty string");
    // This test must stay ahead of the dereference below. The user id is tested first, so a call
    // that lacks both gets the userId message.
    if (!launchParams) return Refuse<Res_Launch>("### launchParams could not to be null");
    request::Req_Launch req;
    req.userId = userId;
    req.launchParams = *launchParams;
    return Send<Res_Launch>("v7/launch", req);
}

}  // namespace Quillmark
