// Request records of the mailbox and clock actions.
#pragma once

#include <vector>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::request {

// userId, emailId
struct Req_UserEmailRead : config::ICustomSerialize {
    Text userId;
    Text emailId;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, emailId, data
struct Req_UserEmailComplete : config::ICustomSerialize {
    Text userId;
    Text emailId;
    Text data;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, the ids as an array of texts, data
struct Req_UserEmailMultiComplete : config::ICustomSerialize {
    Text userId;
    std::vector<std::string> emailIdlList;
    Text data;
    void Serialize(config::SdkWriter& writer) const override;
};

// userId, language (lower-cased)
struct Req_EmailQuery : config::ICustomSerialize {
    Text userId;
    void Serialize(config::SdkWriter& writer) const override;
};

// nothing after the project id
struct Req_QueryServerTime : config::ICustomSerialize {
    void Serialize(config::SdkWriter& writer) const override;
};

}  // namespace Quillmark::request
