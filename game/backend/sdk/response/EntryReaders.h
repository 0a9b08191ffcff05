// Readers of the entry values that several replies share: the user record, the mailbox list and
// the leaderboard block. Each reads in place and leaves the reader's sticky error to its caller.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/AccountEntries.h"
#include "game/backend/sdk/entry/BoardEntries.h"
#include "game/backend/sdk/response/ReplyReading.h"

namespace Quillmark::response {

using PlayerBoards = std::map<std::int32_t, std::vector<entry::TopInfo>>;
using TeamBoards = std::map<std::int32_t, std::vector<entry::TeamTopInfo>>;

// [n, entry ...] into a new list, each entry read whole by `readOne` (reader -> T); with `skipNil`
// a nil in place of an entry is passed over. A count of 0 leaves `list` as it was (absent, or what
// an earlier section set).
template <class T, class ReadOne>
void ReadEntries(config::SdkReader& reader, std::optional<std::vector<T>>& list, bool skipNil, ReadOne readOne) {
    bool counted = false;
    std::vector<T> items;
    reading::Entries(reader, [&] {
        counted = true;
        if (skipNil && reader.PeekNil()) {
            reader.ReadNil();
            return;
        }
        items.push_back(readOne(reader));
    });
    if (counted) list = std::move(items);
}

// [userId, data]
entry::ServerUserInfo ReadServerUserInfo(config::SdkReader& reader);

// [n, mail or nil ...]: a nil entry is skipped; a count of 0 leaves `mails` as it was.
void ReadMailbox(config::SdkReader& reader, std::optional<std::vector<entry::UserEmail>>& mails);

// refreshSecond, then a map from category to rows: categories 4 and 5 hold team rows, every other
// player rows; a row that is an empty array is skipped, and a category read twice keeps the later.
void ReadTopBlock(config::SdkReader& reader, std::int32_t& refreshSecond, PlayerBoards& players, TeamBoards& teams);

}  // namespace Quillmark::response
