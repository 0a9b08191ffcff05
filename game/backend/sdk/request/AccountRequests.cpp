/*
 * Writes the bodies of the account, save and launch actions, mixing each record's own fields with
 * values of the shared configuration. Begin opens a body, and the calls after it fix the layout,
 * so moving one changes what is sent. Numbers are written without a name, which leaves their
 * position as the only sign of which one they are. WritingConfig throws SdkWriteError when no
 * configuration is set, and as it runs after Begin, the body is then left unfinished.
 */
#include "game/backend/sdk/request/AccountRequests.h"

#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark::request {

void Req_UserRegister::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserRegister");
    // The shared pointer is held to the end of the body, so all seven values come from one
    // configuration object even if another is set meanwhile.
    auto c = WritingConfig();
    // The conversion works on a copy and changes only a to z: "us" is written as "US", while the
    // configured text keeps its case.
    w.WriteText(UpperCased(c->country), "country");
    w.WriteInt32(c->platformId);
    w.WriteInt32(c->channelId);
    w.WriteText(c->version, "version");
    w.WriteText(c->userCategory, "userCategory");
    w.WriteText(c->origin, "origin");
    w.WriteText(c->campaign, "campaign");
}

void Req_UserUidLogin::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserUidLogin");
    auto c = WritingConfig();
    w.WriteText(UpperCased(c->country), "country");
    w.WriteInt32(c->platformId);
    w.WriteInt32(c->channelId);
    w.WriteText(c->version, "version");
    w.WriteText(uid, "uid");
    w.WriteText(c->userCategory, "userCategory");
    w.WriteText(c->origin, "origin");
    w.WriteText(c->campaign, "campaign");
    // Written last, apart from the uid it belongs to; the bind body puts the two side by side
    // instead.
    w.WriteText(uidCategory, "uidCategory");
}

void Req_UserLogin::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserLogin");
    auto c = WritingConfig();
    w.WriteText(userId, "userId");
    w.WriteText(c->version, "version");
    w.WriteInt32(c->platformId);
}

void Req_UserSaveData::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserSaveData");
    w.WriteText(userId, "userId");
    w.WriteText(data, "data");
    w.WriteInt32(WritingConfig()->platformId);
}

// Same layout as the save body; only the name given to Begin differs.
void Req_UserOverrideData::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserOverrideData");
    w.WriteText(userId, "userId");
    w.WriteText(data, "data");
    w.WriteInt32(WritingConfig()->platformId);
}

void Req_QueryUserData::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_QueryUserData");
    w.WriteText(userId, "userId");
    w.WriteInt32(WritingConfig()->platformId);
}

void Req_UserUidBind::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserUidBind");
    auto c = WritingConfig();
    w.WriteText(userId, "userId");
    // This and the uid are both texts, so swapping the two calls would still compile and send each
    // in the other's place.
    w.WriteText(uidCategory, "uidCategory");
    w.WriteText(uid, "uid");
    w.WriteText(c->version, "version");
    w.WriteInt32(c->platformId);
    w.WriteInt32(c->channelId);
}

void Req_UserDelete::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserDelete");
    w.WriteText(userId, "userId");
    w.WriteInt32(WritingConfig()->platformId);
}

void Req_Launch::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_Launch");
    auto c = WritingConfig();
    w.WriteText(userId, "userId");
    w.WriteText(c->language, "language");
    w.WriteInt32(c->platformId);
    w.WriteInt32(c->channelId);
    w.WriteInt32List(launchParams.keyList);
    // An empty key list drops the two members below even when they are filled: with no keys and
    // topCategoryList {3}, the 3 is not sent.
    if (launchParams.keyList.empty()) return;
    w.WriteInt32List(launchParams.topCategoryList);
    w.WriteInt32TextPairs(launchParams.configMd5Dict);
}

}  // namespace Quillmark::request
