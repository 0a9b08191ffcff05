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

namespace Quillmark::response {

using PlayerBoards = std::map<std::int32_t, std::vector<entry::TopInfo>>;
using TeamBoards = std::map<std::int32_t, std::vector<entry::TeamTopInfo>>;

// [userId, data]
entry::ServerUserInfo ReadServerUserInfo(config::SdkReader& reader);

// [n, mail or nil ...]: a nil entry is skipped. A count of 0 leaves `mails` as it was (absent, or
// what an earlier section set); otherwise a new list replaces it.
void ReadMailbox(config::SdkReader& reader, std::optional<std::vector<entry::UserEmail>>& mails);

// refreshSecond, then a map from category to rows: categories 4 and 5 hold team rows, every other
// player rows; a row that is an empty array is skipped, and a category read twice keeps the later.
void ReadTopBlock(config::SdkReader& reader, std::int32_t& refreshSecond, PlayerBoards& players, TeamBoards& teams);

// [n, str ...] appended to `texts`.
void ReadTexts(config::SdkReader& reader, std::vector<Text>& texts);

}  // namespace Quillmark::response
