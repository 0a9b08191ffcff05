#include "game/backend/sdk/response/MailResponses.h"

#include "game/backend/sdk/response/EntryReaders.h"

namespace Quillmark::response {

void Res_EmailQuery::Deserialize(config::SdkReader& r) {
    r.Begin("Res_EmailQuery");
    if (!r.ReadHead(code)) return;
    ReadMailbox(r, userEmailsList);
}

void Res_QueryServerTime::Deserialize(config::SdkReader& r) {
    r.Begin("Res_QueryServerTime");
    r.ReadCode(code);
    curServerTime = r.ReadInt64();
}

}  // namespace Quillmark::response
