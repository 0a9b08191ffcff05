// Response records of the mail query and the server clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/AccountEntries.h"

namespace Quillmark::response {

// On 200 the mailbox in the server's order; an empty mailbox leaves the list absent.
struct Res_EmailQuery : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::optional<std::vector<entry::UserEmail>> userEmailsList;
    void Deserialize(config::SdkReader& reader) override;
};

// The time (ms since 1970) follows the code whatever the code; a reply without it does not read.
struct Res_QueryServerTime : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::int64_t curServerTime = 0;
    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
