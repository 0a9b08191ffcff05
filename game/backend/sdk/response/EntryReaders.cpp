/*
 * Reads the pieces that more than one reply contains, so the launch reply and the leaderboard
 * query share one wire layout. Each function starts at the reader's current position and consumes
 * its piece in field order, which lets callers chain them. None of them reports failure itself;
 * the caller has to ask the reader.
 */
#include "game/backend/sdk/response/EntryReaders.h"

namespace Quillmark::response {

entry::ServerUserInfo ReadServerUserInfo(config::SdkReader& r) {
    entry::ServerUserInfo info;
    r.ReadArrayHeader();
    info.userId = r.ReadText();
    info.data = r.ReadText();
    return info;
}

void ReadMailbox(config::SdkReader& r, std::optional<std::vector<entry::UserEmail>>& mails) {
    // Passing true lets nil entries through without a mail. A list of two nils still counts as
    // read and sets an empty list, unlike a count of 0.
    ReadEntries(r, mails, true, [](config::SdkReader& r) {
        entry::UserEmail mail;
        r.ReadArrayHeader();
        mail.id = r.ReadText();
        mail.category = r.ReadInt32();
        mail.content = r.ReadText();
        mail.status = r.ReadInt32();
        mail.createTime = r.ReadInt64();
        return mail;
    });
}

void ReadTopBlock(config::SdkReader& r, std::int32_t& refreshSecond, PlayerBoards& players, TeamBoards& teams) {
    refreshSecond = r.ReadInt32();
    std::uint32_t categories = r.ReadMapHeader();
    for (std::uint32_t c = 0; c < categories && r.Ok(); ++c) {
        std::int32_t category = r.ReadInt32();
        bool teamRows = category == 4 || category == 5;
        std::vector<entry::TopInfo> playerRows;
        std::vector<entry::TeamTopInfo> teamRowList;
        std::uint32_t rows = r.ReadArrayHeader();
        for (std::uint32_t i = 0; i < rows && r.Ok(); ++i) {
            // An empty row has no fields to consume, so it is passed over before the reads below
            // could take values of the next row.
            if (r.ReadArrayHeader() == 0) continue;
            if (teamRows) {
                entry::TeamTopInfo row;
                row.id = r.ReadText();
                row.name = r.ReadText();
                row.logo = r.ReadText();
                row.curMemberCount = r.ReadInt32();
                row.maxMemberCount = r.ReadInt32();
                row.score = r.ReadInt32();
                teamRowList.push_back(std::move(row));
            } else {
                // The wire order differs from the record's.
                entry::TopInfo row;
                row.encryptUserId = r.ReadText();
                row.teamName = r.ReadText();
                row.teamId = r.ReadText();
                row.topData = r.ReadText();
                playerRows.push_back(std::move(row));
            }
        }
        // Assignment replaces rather than merges, and it also runs for a category without rows.
        // Category 4 with a count of 0 therefore appears in the team map with an empty list, and
        // category 3 would do the same in the player map.
        if (teamRows) teams[category] = std::move(teamRowList);
        else players[category] = std::move(playerRows);
    }
}

}  // namespace Quillmark::response
