// Request records of the account, launch and save actions. Each body is the project id, then the
// values in the order its Serialize writes them; configuration values are read at that moment.
#pragma once

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/AccountEntries.h"

namespace Quillmark::request {

// country (upper-cased), platformId, channelId, version, userCategory, origin, campaign
struct Req_UserRegister : config::ICustomSerialize {
    void Serialize(config::SdkWriter& writer) const override;
};

// country (upper-cased), platformId, channelId, version, uid, userCategory, origin, campaign,
// uidCategory
struct Req_UserUidLogin : config::ICustomSerialize {
    Text uid;
    Text uidCategory;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, version, platformId
struct Req_UserLogin : config::ICustomSerialize {
    Text userId;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, data, platformId
struct Req_UserSaveData : config::ICustomSerialize {
    Text userId;
    Text data;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, data, platformId
struct Req_UserOverrideData : config::ICustomSerialize {
    Text userId;
    Text data;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, platformId
struct Req_QueryUserData : config::ICustomSerialize {
    Text userId;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, uidCategory, uid, version, platformId, channelId (the category before the uid, although
// the record holds them the other way round)
struct Req_UserUidBind : config::ICustomSerialize {
    Text userId;
    Text uid;
    Text uidCategory;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, platformId
struct Req_UserDelete : config::ICustomSerialize {
    Text userId;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, language (as configured), platformId, channelId, then the key list; without keys the
// body ends after an empty array, otherwise the categories and the configuration digests follow.
struct Req_Launch : config::ICustomSerialize {
    Text userId;
    entry::LaunchParams launchParams;
    void Serialize(config::SdkWriter& writer) const override;
};

}  // namespace Quillmark::request
