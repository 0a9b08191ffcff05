// The team records read from reply bytes: layouts and corner cases no sound server sends.
#include <gtest/gtest.h>

#include "game/backend/sdk/response/TeamEventResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "tests/game/backend/sdk/ServerSdkFixture.h"

namespace {

using namespace Quillmark::response;
using engine::MsgPackWriter;
using sdktest::Bytes;
using sdktest::Pack;
using sdktest::ReadReply;

using Members = std::vector<std::pair<std::string, std::string>>;

// The ten values of a team before its members.
void WriteTeamHead(MsgPackWriter& w) {
    // ExpectTeam compares the team's fields with these literals, so both change together. The five
    // numbers differ, which makes a field read from the wrong place show up.
    w.WriteString("t1");
    w.WriteString("logo");
    w.WriteString("Otters");
    w.WriteString("we swim");
    w.WriteFixedInt32(30);
    w.WriteFixedInt32(3);
    w.WriteFixedInt32(120);
    w.WriteFixedInt32(4);
    w.WriteString("leader-md5");
    w.WriteFixedInt32(1);
}

// The team layout after the code; admins are written when given.
void WriteTeam(MsgPackWriter& w, const Members& members, const std::vector<std::string>* admins = nullptr) {
    WriteTeamHead(w);
    w.WriteMapHeader(static_cast<std::uint32_t>(members.size()));
    // Being a vector of pairs, Members can hold one key twice, and the order given is the order on
    // the wire.
    for (const auto& [key, value] : members) {
        w.WriteString(key);
        w.WriteString(value);
    }
    // A null pointer writes nothing, while an empty vector writes an array header of 0;
    // Res_TeamQueryInfo fails on the first and reads the second.
    if (admins) {
        w.WriteArrayHeader(static_cast<std::uint32_t>(admins->size()));
        for (const auto& a : *admins) w.WriteString(a);
    }
}

// The 13 counts the code, ten head values, the member map and the admin array. It stays 13 when
// admins is null, so such a reply ends one value short; Res_TeamCreate and Res_TeamJoin still read
// it, since they stop after the members.
Bytes TeamReply(std::int32_t code, const Members& members, const std::vector<std::string>* admins = nullptr) {
    return Pack([&](MsgPackWriter& w) {
        w.WriteArrayHeader(13);
        w.WriteFixedInt32(code);
        WriteTeam(w, members, admins);
    });
}

// header is just the count announced: six values follow whatever it says.
void WriteMessage(MsgPackWriter& w, const std::string& id, std::uint32_t header = 6) {
    w.WriteArrayHeader(header);
    w.WriteString(id);
    w.WriteFixedInt32(5);
    w.WriteString("sender-md5");
    w.WriteString("Ann");
    w.WriteString(R"({"chatContent":"hi"})");
    w.WriteFixedInt64(1736424000000);
}

class TeamRecordsTest : public ::testing::Test {
protected:
    // The SDK's state is static and outlasts a test, so it is reset both before and after.
    void SetUp() override {
        Quillmark::QuillmarkSdk::ResetForTests();
        Quillmark::QuillmarkSdk::SetLogStatus(false);
    }
    void TearDown() override { Quillmark::QuillmarkSdk::ResetForTests(); }
};

// Reads the same bytes as record T under the given code, so the outcome depends on those two
// alone. When filled is false the team must still exist, with its fields unset. A failed ASSERT
// leaves only this helper; the calling test goes on.
template <class T>
void ExpectTeam(std::int32_t code, bool filled) {
    auto record = ReadReply<T>(TeamReply(code, {{"m1", "{}"}}));
    ASSERT_TRUE(record) << code;
    EXPECT_EQ(record->code, code);
    ASSERT_TRUE(record->team) << code;
    const auto& team = *record->team;
    if (filled) {
        EXPECT_EQ(team.id, "t1") << code;
        EXPECT_EQ(team.description, "we swim");
        EXPECT_EQ(team.maxMemberCount, 30);
        EXPECT_EQ(team.minJoinLevel, 3);
        EXPECT_EQ(team.score, 120);
        EXPECT_EQ(team.weekHelps, 4);
        EXPECT_EQ(team.leaderId, "leader-md5");
        EXPECT_EQ(team.status, 1);
        ASSERT_TRUE(team.memberDictionary);
        EXPECT_EQ(team.memberDictionary->size(), 1u);
    } else {
        EXPECT_FALSE(team.id || team.logo || team.name || team.description || team.leaderId) << code;
        // Had the numbers been read, the sum would be 30 + 3 + 120 + 4 + 1 = 158.
        EXPECT_EQ(team.maxMemberCount + team.minJoinLevel + team.score + team.weekHelps + team.status, 0) << code;
        EXPECT_FALSE(team.memberDictionary) << code;
    }
    EXPECT_FALSE(team.adminList);
}

TEST_F(TeamRecordsTest, ATeamIsReadOnlyForTheCodesThatCarryOne) {
    ExpectTeam<Res_TeamCreate>(200, true);
    ExpectTeam<Res_TeamCreate>(1005, true);  // already in a team: that team
    ExpectTeam<Res_TeamJoin>(200, true);
    ExpectTeam<Res_TeamJoin>(1007, true);  // one's own team
    // The bytes that gave a created team under 1005 give an empty one here: which codes carry a
    // team depends on the record.
    ExpectTeam<Res_TeamJoin>(1005, false);
    ExpectTeam<Res_TeamQueryInfo>(1005, false);
}

TEST_F(TeamRecordsTest, MembersAndAdminsStayAbsentWhenTheyCountNone) {
    std::vector<std::string> admins = {"a1", "a2"};
    std::vector<std::string> none;

    // The zero-length map still takes its place in the reply: the reader has to consume its header
    // to find the admin array behind it.
    auto info = ReadReply<Res_TeamQueryInfo>(TeamReply(200, {}, &admins));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->team->memberDictionary);
    ASSERT_TRUE(info->team->adminList);  // read after an empty member map
    EXPECT_EQ(*info->team->adminList, (std::vector<Quillmark::Text>{"a1", "a2"}));

    info = ReadReply<Res_TeamQueryInfo>(TeamReply(200, {{"m1", "{}"}}, &none));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->team->memberDictionary);
    EXPECT_FALSE(info->team->adminList);

    // A created team never reads admins, whatever follows its members.
    auto created = ReadReply<Res_TeamCreate>(TeamReply(200, {{"m1", "{}"}}, &admins));
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->team->adminList);
}

TEST_F(TeamRecordsTest, ARepeatedMemberKeepsItsPlaceAndTheLaterValue) {
    // The repeated key is not what fails this first reply: the same members are read below once an
    // empty admin array follows.
    auto record = ReadReply<Res_TeamQueryInfo>(
        TeamReply(200, {{"m1", "first"}, {"m2", "second"}, {"m1", "again"}}, nullptr));
    // The admin array is missing: the reply ends early and cannot be read.
    EXPECT_FALSE(record);

    std::vector<std::string> none;
    record = ReadReply<Res_TeamQueryInfo>(TeamReply(200, {{"m1", "first"}, {"m2", "second"}, {"m1", "again"}}, &none));
    ASSERT_TRUE(record);
    const auto& members = *record->team->memberDictionary;
    // Three pairs become two entries: m1 is set to first, m2 goes behind it, then the second m1
    // replaces first with again and stays in front.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.begin()->first, "m1");
    EXPECT_EQ(*members.Find("m1"), "again");
    EXPECT_EQ(*members.Find("m2"), "second");
    EXPECT_FALSE(members.Contains("m3"));
}

TEST_F(TeamRecordsTest, MessageRepliesReadTheirListAsTheirLayoutSays) {
    // isUpdate false: three values after the code, even when a list follows.
    auto unchanged = ReadReply<Res_TeamQueryMsg>(Pack([](MsgPackWriter& w) {
        // Five values are announced: code, time, digest, flag and list. The reader stops at the
        // false flag, and the message left over does not spoil the reply.
        w.WriteArrayHeader(5);
        w.WriteFixedInt32(200);
        w.WriteFixedInt64(77);
        w.WriteString("digest");
        w.WriteBool(false);
        w.WriteArrayHeader(1);
        WriteMessage(w, "x");
    }));
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->serverTime, 77);
    EXPECT_EQ(unchanged->teamMsgMd5, "digest");
    ASSERT_TRUE(unchanged->teamMsgList);
    EXPECT_TRUE(unchanged->teamMsgList->empty());

    // A message whose header counts 3 still reads six values; the next one reads normally.
    auto chat = ReadReply<Res_TeamChat>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(4);
        w.WriteFixedInt32(200);
        w.WriteFixedInt64(78);
        w.WriteString("d2");
        w.WriteArrayHeader(2);
        // Were the 3 obeyed, this entry would end after sender-md5 and the next would begin at
        // Ann, where an array header is due. Taking six values leaves the reader at the header of
        // m2.
        WriteMessage(w, "m1", 3);
        WriteMessage(w, "m2");
    }));
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->teamMsgList->size(), 2u);
    const auto& first = chat->teamMsgList->front();
    EXPECT_EQ(first.id, "m1");
    EXPECT_EQ(first.category, 5);
    EXPECT_EQ(first.md5SenderId, "sender-md5");
    EXPECT_EQ(first.senderNickname, "Ann");
    EXPECT_EQ(first.content, R"({"chatContent":"hi"})");
    EXPECT_EQ(first.createTime, 1736424000000);
    EXPECT_EQ(chat->teamMsgList->back().id, "m2");
    EXPECT_EQ(chat->md5, "d2");
}

TEST_F(TeamRecordsTest, ACodeThenNilLeavesEachRecordInItsEmptyState) {
    Bytes nil = Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(200);
        w.WriteNil();
    });
    auto team = ReadReply<Res_TeamJoin>(nil);
    ASSERT_TRUE(team && team->team);
    EXPECT_FALSE(team->team->id);
    // What empty means differs: the team list and both message lists exist without entries, while
    // the admin list and the battle's two lists are absent and must be checked before use.
    auto list = ReadReply<Res_TeamSearch>(nil);
    ASSERT_TRUE(list && list->teamBaseInfoList);
    EXPECT_TRUE(list->teamBaseInfoList->empty());
    auto msg = ReadReply<Res_TeamQueryMsg>(nil);
    ASSERT_TRUE(msg && msg->teamMsgList);
    EXPECT_FALSE(msg->teamMsgMd5 || msg->isUpdate || msg->serverTime);
    auto welfare = ReadReply<Res_TeamWelfareMsg>(nil);
    ASSERT_TRUE(welfare && welfare->teamMsgList);
    EXPECT_FALSE(welfare->md5);
    auto admins = ReadReply<Res_TeamAddAdmin>(nil);
    ASSERT_TRUE(admins);
    EXPECT_FALSE(admins->adminList);
    auto battle = ReadReply<Res_TeamBattleInfo>(nil);
    ASSERT_TRUE(battle);
    EXPECT_FALSE(battle->teamMemberList || battle->globalList || battle->battleId);

    // The code alone: only the code-only records can read it.
    Bytes codeOnly = Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(1);
        w.WriteFixedInt32(200);
    });
    EXPECT_TRUE(ReadReply<Res_TeamLeave>(codeOnly));
    EXPECT_TRUE(ReadReply<Res_CompleteTeamTreasure>(codeOnly));
    // These records need something after the code, if only a nil: Res_TeamJoin was read above from
    // a code and a nil.
    EXPECT_FALSE(ReadReply<Res_TeamJoin>(codeOnly));
    EXPECT_FALSE(ReadReply<Res_TeamChat>(codeOnly));
    EXPECT_FALSE(ReadReply<Res_TeamBattleInfo>(codeOnly));
}

void WriteMember(MsgPackWriter& w, const std::string& md5, bool ban) {
    w.WriteArrayHeader(3);
    w.WriteString(md5);
    w.WriteBool(ban);
    w.WriteString(R"({"Name":"x"})");
}

TEST_F(TeamRecordsTest, ABattleReadsEndTimeFirstAndSkipsEmptyMembers) {
    // Builds the six values of a battle: code, id, end time, valid time, global rows and members.
    // Without rows both arrays are still written, with length 0, so the layout stays whole.
    auto reply = [](std::int32_t code, bool withRows) {
        return Pack([&](MsgPackWriter& w) {
            w.WriteArrayHeader(6);
            w.WriteFixedInt32(code);
            w.WriteString("battle-1");
            w.WriteFixedInt64(1736600000000);
            w.WriteFixedInt32(3600);
            w.WriteArrayHeader(withRows ? 1 : 0);
            if (withRows) w.WriteString(R"({"TeamName":"Otters"})");
            // The 3 includes the empty entry, which the reader has to use up without adding a
            // record: m2 is third on the wire and lands at index 1.
            w.WriteArrayHeader(withRows ? 3 : 0);
            if (withRows) {
                WriteMember(w, "m1", true);
                w.WriteArrayHeader(0);  // skipped
                WriteMember(w, "m2", false);
            }
        });
    };
    auto battle = ReadReply<Res_TeamBattleInfo>(reply(200, true));
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->battleId, "battle-1");
    EXPECT_EQ(battle->endTime, 1736600000000);
    EXPECT_EQ(battle->validTime, 3600);
    EXPECT_EQ(*battle->globalList, (std::vector<Quillmark::Text>{R"({"TeamName":"Otters"})"}));
    ASSERT_EQ(battle->teamMemberList->size(), 2u);
    EXPECT_EQ((*battle->teamMemberList)[0].md5UserId, "m1");
    EXPECT_TRUE((*battle->teamMemberList)[0].isBan);
    EXPECT_EQ((*battle->teamMemberList)[0].userData, R"({"Name":"x"})");
    EXPECT_EQ((*battle->teamMemberList)[1].md5UserId, "m2");
    EXPECT_FALSE((*battle->teamMemberList)[1].isBan);

    // Zero-length arrays give lists that exist and are empty here, unlike a team's members and
    // admins, which become absent.
    auto empty = ReadReply<Res_TeamBattleInfo>(reply(200, false));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->globalList && empty->globalList->empty());
    EXPECT_TRUE(empty->teamMemberList && empty->teamMemberList->empty());

    // The id and end time are in these bytes too, but under 1005 they stay unread.
    auto noTeam = ReadReply<Res_TeamBattleInfo>(reply(1005, false));
    ASSERT_TRUE(noTeam);
    EXPECT_FALSE(noTeam->globalList || noTeam->teamMemberList || noTeam->battleId);
    EXPECT_EQ(noTeam->endTime, 0);
}

TEST_F(TeamRecordsTest, ATreasureReadsItsMembersBeforeItsId) {
    auto treasure = ReadReply<Res_TeamTreasureInfo>(Pack([](MsgPackWriter& w) {
        // Seven values: code, members, id, end time, valid time, level and item sum. The last
        // three are all 32-bit numbers, so it takes their distinct values 60, 2 and 75 to reveal a
        // mix-up.
        w.WriteArrayHeader(7);
        w.WriteFixedInt32(200);
        w.WriteArrayHeader(1);
        WriteMember(w, "m1", false);
        w.WriteString("treasure-1");
        w.WriteFixedInt64(1736700000000);
        w.WriteFixedInt32(60);
        w.WriteFixedInt32(2);
        w.WriteFixedInt32(75);
    }));
    ASSERT_TRUE(treasure);
    EXPECT_EQ(treasure->teamMemberList->size(), 1u);
    EXPECT_EQ(treasure->treasureId, "treasure-1");
    EXPECT_EQ(treasure->endTime, 1736700000000);
    EXPECT_EQ(treasure->validTime, 60);
    EXPECT_EQ(treasure->level, 2);
    EXPECT_EQ(treasure->sumItemCount, 75);

    // The battle's order (id first) is not a treasure.
    EXPECT_FALSE(ReadReply<Res_TeamTreasureInfo>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(7);
        w.WriteFixedInt32(200);
        w.WriteString("treasure-1");
        w.WriteFixedInt64(1736700000000);
        w.WriteFixedInt32(60);
        w.WriteArrayHeader(0);
        w.WriteArrayHeader(0);
    })));
}

TEST_F(TeamRecordsTest, TeamFlagsAreAlwaysThereAndReadInOrder) {
    auto flags = ReadReply<Res_QueryUserTeamData>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(200);
        w.WriteArrayHeader(5);
        // Alternating values expose a flag read one place off or swapped with its neighbour; equal
        // ones would hide it.
        for (bool b : {true, false, true, false, true}) w.WriteBool(b);
    }));
    ASSERT_TRUE(flags && flags->userTeamData);
    const auto& f = *flags->userTeamData;
    EXPECT_EQ(std::vector<bool>({f.isBattleOpen, f.isBattleLessMinMember, f.isBattleBan, f.isTreasureOpen,
                                 f.isTreasureChangeTeam}),
              std::vector<bool>({true, false, true, false, true}));

    auto noTeam = ReadReply<Res_QueryUserTeamData>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(1004);
        w.WriteArrayHeader(5);
        // Each flag is sent as true, so one read despite the code 1004 would show.
        for (int i = 0; i < 5; ++i) w.WriteBool(true);
    }));
    ASSERT_TRUE(noTeam && noTeam->userTeamData);
    const auto& n = *noTeam->userTeamData;
    EXPECT_FALSE(n.isBattleOpen || n.isBattleLessMinMember || n.isBattleBan || n.isTreasureOpen ||
                 n.isTreasureChangeTeam);
}

TEST_F(TeamRecordsTest, AValueOfAnotherKindMakesTheReplyUnreadable) {
    // A str where the team's maxMemberCount stands.
    EXPECT_FALSE(ReadReply<Res_TeamCreate>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(13);
        w.WriteFixedInt32(200);
        for (const char* text : {"t1", "logo", "Otters", "we swim", "thirty"}) w.WriteString(text);
    })));
    // A map where the team list's array stands, and where a message entry's array stands.
    EXPECT_FALSE(ReadReply<Res_TeamSearch>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(200);
        // An empty map is refused as well: the kind of the header counts, not its length. A nil in
        // this place would be read as an empty list.
        w.WriteMapHeader(0);
    })));
    EXPECT_FALSE(ReadReply<Res_TeamApplyHelps>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(4);
        w.WriteFixedInt32(200);
        w.WriteFixedInt64(1);
        w.WriteString("d");
        // The list itself is a proper array of one; the mismatch lies a level down, in its single
        // entry, and still fails the whole reply.
        w.WriteArrayHeader(1);
        w.WriteMapHeader(0);
    })));
    // A member without a key.
    EXPECT_FALSE(ReadReply<Res_TeamJoin>(Pack([](MsgPackWriter& w) {
        w.WriteArrayHeader(13);
        w.WriteFixedInt32(200);
        // The head is complete and a joined team needs no admins, so the nil key alone stops this
        // reply.
        WriteTeamHead(w);
        w.WriteMapHeader(1);
        w.WriteNil();
        w.WriteString("{}");
    })));
}

}  // namespace
