#include "game/backend/sdk/response/TeamEventResponses.h"

#include "game/backend/sdk/response/ReplyReading.h"

namespace Quillmark::response {
namespace {

// [m, [md5UserId, isBan, userData]...]; an entry of an empty array is skipped.
template <class Member>
std::vector<Member> ReadMembers(config::SdkReader& reader) {
    std::vector<Member> members;
    reading::Entries(reader, [&] {
        if (reader.ReadArrayHeader() < 1) return;
        Member member;
        member.md5UserId = reader.ReadText();
        member.isBan = reader.ReadBool();
        member.userData = reader.ReadText();
        members.push_back(std::move(member));
    });
    return members;
}

}  // namespace

void Res_TeamBattleInfo::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_TeamBattleInfo");
    if (!reader.ReadHead(code)) return;
    battleId = reader.ReadText();
    endTime = reader.ReadInt64();
    validTime = reader.ReadInt32();
    globalList = reading::Texts(reader);
    teamMemberList = ReadMembers<entry::TeamBattleMemberInfo>(reader);
}

void Res_TeamTreasureInfo::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_TeamTreasureInfo");
    if (!reader.ReadHead(code)) return;
    teamMemberList = ReadMembers<entry::TeamTreasureMemberInfo>(reader);
    treasureId = reader.ReadText();
    endTime = reader.ReadInt64();
    validTime = reader.ReadInt32();
    level = reader.ReadInt32();
    sumItemCount = reader.ReadInt32();
}

void Res_QueryUserTeamData::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_QueryUserTeamData");
    userTeamData = std::make_shared<entry::UserTeamData>();
    if (!reader.ReadHead(code)) return;
    reader.ReadArrayHeader();
    entry::UserTeamData& flags = *userTeamData;
    flags.isBattleOpen = reader.ReadBool();
    flags.isBattleLessMinMember = reader.ReadBool();
    flags.isBattleBan = reader.ReadBool();
    flags.isTreasureOpen = reader.ReadBool();
    flags.isTreasureChangeTeam = reader.ReadBool();
}

}  // namespace Quillmark::response
