/*
 * Fills the team reply records from values that carry no field names, so the order of the reads is
 * the layout. Each record gives its name to the reader, then reads its code; all but the code-only
 * one go on to the payload only when ReadHead accepts that code. Lists and teams that must exist
 * even in a refused reply are made before the head is read.
 */
#include "game/backend/sdk/response/TeamResponses.h"

#include "game/backend/sdk/response/ReplyReading.h"

namespace Quillmark::response {
namespace {

using config::SdkReader;

// One message: an array header (its count unused), then always six values.
entry::TeamMsg ReadMessage(SdkReader& reader) {
    entry::TeamMsg msg;
    reader.ReadArrayHeader();
    msg.id = reader.ReadText();
    msg.category = reader.ReadInt32();
    msg.md5SenderId = reader.ReadText();
    msg.senderNickname = reader.ReadText();
    msg.content = reader.ReadText();
    msg.createTime = reader.ReadInt64();
    return msg;
}

// Appends without clearing, so callers emplace a fresh list first.
void ReadMessages(SdkReader& reader, std::vector<entry::TeamMsg>& list) {
    reading::Entries(reader, [&] { list.push_back(ReadMessage(reader)); });
}

}  // namespace

namespace detail {

void CodeReply::Deserialize(SdkReader& reader) {
    reader.Begin(name_);
    reader.ReadCode(code);
}

void TeamReply::Deserialize(SdkReader& reader) {
    reader.Begin(name_);
    team = std::make_shared<entry::Team>();
    // With 0 the shorter call is used, so 0 is not passed as an accepted code: a join passes {200,
    // 1007}, a team's info only the code.
    bool accepted = alsoAccepted_ ? reader.ReadHead(code, {200, alsoAccepted_}) : reader.ReadHead(code);
    if (!accepted) return;
    entry::Team& t = *team;
    t.id = reader.ReadText();
    t.logo = reader.ReadText();
    t.name = reader.ReadText();
    t.description = reader.ReadText();
    t.maxMemberCount = reader.ReadInt32();
    t.minJoinLevel = reader.ReadInt32();
    t.score = reader.ReadInt32();
    t.weekHelps = reader.ReadInt32();
    t.leaderId = reader.ReadText();
    t.status = reader.ReadInt32();
    std::uint32_t members = reader.ReadMapHeader();
    if (members > 0) {
        entry::OrderedTextMap map;
        // Stops at the first failed read, so a count larger than the data does not keep the loop
        // going.
        for (std::uint32_t i = 0; i < members && reader.Ok(); ++i) {
            Text key = reader.ReadText();
            Text value = reader.ReadText();
            // A null key has to fail the reader before the dereference below; a null value is kept
            // as it is.
            if (reader.Ok() && !key) reader.Fail("a member of the team has no key");
            if (reader.Ok()) map.Set(std::move(*key), std::move(value));
        }
        t.memberDictionary = std::move(map);
    }
    if (!withAdmins_ || !reader.Ok()) return;
    std::uint32_t admins = reader.ReadArrayHeader();
    if (admins > 0) t.adminList = reading::Texts(reader, admins);
}

void TeamListReply::Deserialize(SdkReader& reader) {
    reader.Begin(name_);
    teamBaseInfoList.emplace();
    if (!reader.ReadHead(code)) return;
    reading::Entries(reader, [&] {
        entry::TeamBaseInfo info;
        reader.ReadArrayHeader();
        info.id = reader.ReadText();
        info.logo = reader.ReadText();
        info.name = reader.ReadText();
        info.maxMemberCount = reader.ReadInt32();
        info.curMemberCount = reader.ReadInt32();
        teamBaseInfoList->push_back(std::move(info));
    });
}

void TeamMsgReply::Deserialize(SdkReader& reader) {
    reader.Begin(name_);
    teamMsgList.emplace();
    if (!reader.ReadHead(code)) return;
    serverTime = reader.ReadInt64();
    md5 = reader.ReadText();
    ReadMessages(reader, *teamMsgList);
}

void AdminListReply::Deserialize(SdkReader& reader) {
    reader.Begin(name_);
    // No emplace here, unlike the list records: a refused code leaves a fresh record's adminList
    // without a value.
    if (!reader.ReadHead(code)) return;
    adminList = reading::Texts(reader);
}

}  // namespace detail

void Res_TeamQueryMsg::Deserialize(SdkReader& reader) {
    reader.Begin("Res_TeamQueryMsg");
    teamMsgList.emplace();
    if (!reader.ReadHead(code)) return;
    serverTime = reader.ReadInt64();
    teamMsgMd5 = reader.ReadText();
    isUpdate = reader.ReadBool();
    // An empty list has two meanings: with isUpdate false no messages were read, with true the
    // reply held none.
    if (isUpdate) ReadMessages(reader, *teamMsgList);
}

}  // namespace Quillmark::response
