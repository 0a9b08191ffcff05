/*
 * Writes the bodies of the mailbox actions and the clock query; of these, only the mail query
 * calls WritingConfig for a value of its own.
 */
#include "game/backend/sdk/request/MailRequests.h"

#include "game/backend/sdk/request/RequestConfig.h"

namespace Quillmark::request {

void Req_UserEmailRead::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserEmailRead");
    w.WriteText(userId, "userId");
    w.WriteText(emailId, "emailId");
}

void Req_UserEmailComplete::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserEmailComplete");
    w.WriteText(userId, "userId");
    w.WriteText(emailId, "emailId");
    w.WriteText(data, "data");
}

void Req_UserEmailMultiComplete::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_UserEmailMultiComplete");
    w.WriteText(userId, "userId");
    w.WriteTextList(emailIdlList);
    // One data text covers the whole list, not one per id.
    w.WriteText(data, "data");
}

void Req_EmailQuery::Serialize(config::SdkWriter& w) const {
    w.Begin("Req_EmailQuery");
    w.WriteText(userId, "userId");
    // A configured "EN" is written as "en", whereas the launch body sends the language in its
    // configured case.
    w.WriteText(LowerCased(WritingConfig()->language), "language");
}

void Req_QueryServerTime::Serialize(config::SdkWriter& w) const { w.Begin("Req_QueryServerTime"); }

}  // namespace Quillmark::request
