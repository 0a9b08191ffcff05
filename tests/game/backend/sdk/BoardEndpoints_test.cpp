// The leaderboard, cycle leaderboard and hall-of-fame queries: checks, bodies, exchanges with the
// local backend, and the readers on replies built by hand.
#include <gtest/gtest.h>

#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "game/backend/sdk/request/BoardRequests.h"
#include "game/backend/sdk/response/BoardResponses.h"
#include "tests/game/backend/sdk/EndpointTestKit.h"

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using namespace Quillmark::response;
using namespace Quillmark::request;
using sdktest::Bytes;
using sdktest::Describe;
using sdktest::Reply;

// 604800000 milliseconds, the unit of the backend clock that AdvanceTime moves.
constexpr std::int64_t kWeek = 7ll * 86400000;

// The first half checks refusals made before anything is sent, the second the request bodies,
// which are serialised directly without an exchange.
TEST(BoardChecksTest, AMissingUserIsRefusedAndABoardBodyNamesTheUserFirst) {
    QuillmarkSdk::ResetForTests();
    testkit::TestApp app;
    sdktest::LoopbackHandler handler;
    QuillmarkSdk::Init(sdktest::LoopbackConfig(handler.Port()));
    {
        // The block limits the capture to the two refused calls, so the count of two lines covers
        // nothing else.
        engine::LogCapture capture;
        // One call passes an empty text and the other an absent one; both count as a missing user,
        // and both tasks are already done when the call returns.
        auto top = QuillmarkSdk::QueryTopInfo(std::string(), {1});
        auto cycle = QuillmarkSdk::QueryCycleTopInfo(Text(), 1);
        EXPECT_TRUE(top->IsDone() && !top->HasRecord());
        EXPECT_TRUE(cycle->IsDone() && !cycle->HasRecord());
        ASSERT_EQ(capture.Lines().size(), 2u);
        EXPECT_EQ(capture.Lines()[0].text, "### query top info userId could not to be null or empty string");
        EXPECT_EQ(capture.Lines()[1].text, "### query cycle top info userId could not to be null or empty string");
    }
    // Gives a request that was queued by mistake the chance to reach the handler before the check
    // that none arrived.
    app.Step(5);
    EXPECT_TRUE(handler.SeenRequests().empty());

    QuillmarkSdk::SetLogStatus(false);
    Req_TopInfo top;
    top.userId = "u1";
    top.topCategoryList = {1, 4};
    // The category list stays unset here and must still be written as an empty array, shown as
    // "[]", so that the body keeps its four values.
    Req_TopInfo none;
    none.userId = "u1";
    Req_QueryCycleTopInfo cycle;
    cycle.userId = "u1";
    cycle.category = 2;
    // Describe prints i32 only for the five-byte int32 form, so the small numbers must not shrink
    // to one byte: a compact 1 would show as "int:1". The user stands before the platform here,
    // unlike in the group bodies.
    EXPECT_EQ(Describe(sdktest::Body(top)), "s:Marrowfield s:u1 i32:2 [i32:1 i32:4]");
    EXPECT_EQ(Describe(sdktest::Body(none)), "s:Marrowfield s:u1 i32:2 []");
    // The category was set to 2, the same number as the platform, so it is the count of three
    // values that shows the platform is left out.
    EXPECT_EQ(Describe(sdktest::Body(cycle)), "s:Marrowfield s:u1 i32:2");  // the category, no platform
    EXPECT_EQ(Describe(sdktest::Body(Req_FameInfo{})), "s:Marrowfield i32:2");
    QuillmarkSdk::ResetForTests();
}

// Await, DeviceUser, the local backend and its pinned clock come from the fixture base. It is
// built anew for each test, so players of one test do not appear on the boards of another.
class BoardExchangeTest : public ::testing::Test, protected sdktest::LocalBackendFixture {
protected:
    // A device user who saved the members.
    std::string Player(const std::string& uid, const engine::Json& members) {
        std::string id = DeviceUser(uid);
        engine::Json envelope = {{"userData", members}};
        // The save is awaited, so the player's values are stored before a test queries a board. A
        // failed save marks the test as failed, yet the id is still returned.
        auto save = Await(QuillmarkSdk::UserSaveData(id, engine::JsonDump(envelope)));
        EXPECT_TRUE(save && save->code == 200);
        return id;
    }
};

// Bob asks, but Ann leads: the rows are ordered by CurLevel from high to low, 30 before 10,
// whoever sends the query.
TEST_F(BoardExchangeTest, StandingBoardsComeByCategory) {
    const std::string ann = Player("p1", {{"Name", "Ann"}, {"CurLevel", 30}});
    const std::string bob = Player("p2", {{"Name", "Bob"}, {"CurLevel", 10}});
    // Categories 1 and 2 come back as player boards and 4 and 5 as team boards, which is why both
    // dictionaries below hold two entries.
    auto top = Await(QuillmarkSdk::QueryTopInfo(bob, {1, 2, 4, 5}));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->code, 200);
    EXPECT_EQ(top->refreshSecond, 300);
    // An exact match is possible only because the fixture sets the backend's clock to this moment.
    EXPECT_EQ(top->curServerTime, kWednesdayNoon);
    ASSERT_EQ(top->topInfoDictionary.size(), 2u);
    const auto& global = top->topInfoDictionary.at(1);
    ASSERT_EQ(global.size(), 2u);
    // Rows identify a player by the MD5 hex of the user id, so a caller has to hash its own id to
    // find itself on a board.
    EXPECT_EQ(global[0].encryptUserId, engine::Md5Hex(ann));
    EXPECT_EQ(global[1].encryptUserId, engine::Md5Hex(bob));
    // A player without a team has an empty text here, not an absent one; an absent Text would not
    // compare equal to "".
    EXPECT_EQ(global[0].teamId, "");
    EXPECT_EQ(engine::JsonParse(*global[0].topData).Value["Name"], "Ann");
    EXPECT_EQ(top->topInfoDictionary.at(2).size(), 2u);  // both play in the same country
    EXPECT_EQ(top->teamTopInfoDictionary.size(), 2u);
    // A team board without rows still has its entry with an empty list; at() would throw if the
    // key were missing.
    EXPECT_TRUE(top->teamTopInfoDictionary.at(5).empty());

    // A user the backend does not know still yields a record carrying the code, unlike an empty
    // user id, which is refused locally and leaves no record.
    auto unknown = Await(QuillmarkSdk::QueryTopInfo(std::string("nobody"), {}));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->code, server::kUnknownId);
    EXPECT_TRUE(unknown->topInfoDictionary.empty());
}

// Follows one week's board past its end: two scores are ranked, the clock moves on a week, and the
// same players then show up as masters and in the hall of fame.
TEST_F(BoardExchangeTest, TheWeeksBoardItsMastersAndTheHallOfFame) {
    const std::string ann = Player("p1", {{"Name", "Ann"}, {"CRScore", 5}});
    const std::string bob = Player("p2", {{"Name", "Bob"}, {"CRScore", 9}});
    auto week = Await(QuillmarkSdk::QueryCycleTopInfo(ann, 1));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->code, 200);
    const auto& info = week->cycleTopInfo;
    EXPECT_EQ(info.category, 1);
    EXPECT_GT(info.endTime, kWednesdayNoon);
    ASSERT_EQ(info.globalCycleTopList.size(), 2u);
    // A row of a cycle board is a JSON text, so the player's hash is read out of it. Bob's CRScore
    // of 9 puts him before Ann's 5.
    EXPECT_EQ(engine::JsonParse(*info.globalCycleTopList[0]).Value["md5UserId"], engine::Md5Hex(bob));
    EXPECT_EQ(info.regionCycleTopList.size(), 2u);
    ASSERT_TRUE(info.globalMyCycleTopInfo && info.regionMyCycleTopInfo);
    // The index counts from zero: Ann is second of two, so hers is 1.
    EXPECT_EQ(info.globalMyCycleTopInfo->index, 1);
    EXPECT_EQ(engine::JsonParse(*info.globalMyCycleTopInfo->data).Value["score"], 5);
    // No week has ended on this fresh backend, so there are no masters yet.
    EXPECT_TRUE(info.masterCycleTopList.empty());

    // Moving the clock by exactly seven days lands at the same hour of the next week, where nobody
    // has a score yet.
    local.Backend().AdvanceTime(kWeek);
    auto next = Await(QuillmarkSdk::QueryCycleTopInfo(ann, 1));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->cycleTopInfo.globalCycleTopList.empty());
    // The player's own entry is present even without a score; -1 marks it as not ranked.
    EXPECT_EQ(next->cycleTopInfo.globalMyCycleTopInfo->index, -1);
    ASSERT_EQ(next->cycleTopInfo.masterCycleTopList.size(), 1u);
    const auto& masters = next->cycleTopInfo.masterCycleTopList[0];
    // The cycleCategory is a separate value from the category of the query: the call asked for 1
    // and this reads 2.
    EXPECT_EQ(masters.cycleCategory, 2);
    EXPECT_EQ(masters.cycleYear, 2025);
    EXPECT_EQ(masters.masterList.size(), 2u);

    auto fame = Await(QuillmarkSdk::QueryFameInfo());
    ASSERT_TRUE(fame);
    EXPECT_EQ(fame->code, 200);
    ASSERT_EQ(fame->fameInfosList.size(), 1u);
    const auto& members = fame->fameInfosList[0].fameMemberInfoList;
    ASSERT_EQ(members.size(), 2u);
    // The hall of fame keeps the order of the finished week, Bob with 9 and then Ann with 5.
    EXPECT_EQ(members[0].md5UserId, engine::Md5Hex(bob));
    EXPECT_EQ(engine::JsonParse(*members[1].data).Value["Name"], "Ann");
}

// The key alone decides the row format: 4 and 5 are read as six-value team rows, other keys as
// four-value player rows. A key sent to the wrong format would misread the bytes that follow.
TEST(BoardReplyTest, TheBlockKeepsTeamRowsForFourAndFivePlayerRowsOtherwise) {
    QuillmarkSdk::SetLogStatus(false);
    Bytes reply = Reply([](auto& w) {
        w.WriteArrayHeader(4);
        w.WriteInt(200);
        w.WriteInt(60);
        // The header counts pairs, not distinct keys: 3, 4, 5, 1 and 1 again make five.
        w.WriteMapHeader(5);
        w.WriteInt(3);  // friends: player rows
        w.WriteArrayHeader(3);
        sdktest::WritePlayerRow(w, "f1");
        w.WriteArrayHeader(0);  // skipped
        sdktest::WritePlayerRow(w, "f2");
        w.WriteInt(4);
        w.WriteArrayHeader(1);
        sdktest::WriteTeamRow(w, "t1");
        w.WriteInt(5);
        w.WriteArrayHeader(0);
        w.WriteInt(1);
        w.WriteArrayHeader(1);
        sdktest::WritePlayerRow(w, "first");
        w.WriteInt(1);  // again: the later list stays
        w.WriteArrayHeader(1);
        sdktest::WritePlayerRow(w, "later");
        // The server time follows the whole block, so reading 99 also shows that the skipped row
        // and the repeated list were consumed to their last byte.
        w.WriteInt(99);
    });
    Res_TopInfo top;
    ASSERT_TRUE(sdktest::ReadReply(reply, top));
    EXPECT_EQ(top.refreshSecond, 60);
    EXPECT_EQ(top.curServerTime, 99);
    ASSERT_EQ(top.topInfoDictionary.at(3).size(), 2u);
    // Of the three rows sent the empty one is dropped, so "f2" moves up to position 1.
    const auto& friendRow = top.topInfoDictionary.at(3)[1];
    EXPECT_EQ(friendRow.encryptUserId, "f2");
    EXPECT_EQ(friendRow.teamName, "team name");
    EXPECT_EQ(friendRow.teamId, "team id");
    EXPECT_EQ(friendRow.topData, "{}");
    ASSERT_EQ(top.teamTopInfoDictionary.at(4).size(), 1u);
    EXPECT_EQ(top.teamTopInfoDictionary.at(4)[0].score, 77);
    EXPECT_EQ(top.teamTopInfoDictionary.at(4)[0].maxMemberCount, 30);
    EXPECT_TRUE(top.teamTopInfoDictionary.at(5).empty());
    // An empty list gives no hint of its row type, yet key 5 must still land with the team boards
    // and leave no trace here.
    EXPECT_EQ(top.topInfoDictionary.count(5), 0u);
    ASSERT_EQ(top.topInfoDictionary.at(1).size(), 1u);
    EXPECT_EQ(top.topInfoDictionary.at(1)[0].encryptUserId, "later");
    QuillmarkSdk::SetLogStatus(true);
}

TEST(BoardReplyTest, CycleScopesOwnEntriesMastersAndFameMembers) {
    QuillmarkSdk::SetLogStatus(false);
    // Writes one scope as four values: its name, its rows, and the player's own index and data.
    // The data repeats the scope name, so a check can tell which block an own entry came from.
    auto board = [](engine::MsgPackWriter& w, const char* scope, std::vector<const char*> rows, int index) {
        w.WriteArrayHeader(4);
        w.WriteString(scope);
        w.WriteArrayHeader(static_cast<std::uint32_t>(rows.size()));
        for (const char* row : rows) w.WriteString(row);
        w.WriteInt(index);
        w.WriteString(std::string("own ") + scope);
    };
    Bytes reply = Reply([&](auto& w) {
        w.WriteArrayHeader(2);
        w.WriteInt(200);
        w.WriteArrayHeader(4);
        w.WriteInt(1);
        w.WriteInt(1736726400000);
        w.WriteArrayHeader(3);
        // Two blocks named "global" surround a regional one. Their rows are joined in order to g1,
        // g2, g3, while the own entry of the later block replaces the earlier one, so index 0
        // gives way to 2.
        board(w, "global", {"g1"}, 0);
        board(w, "Global", {"G"}, 4);  // not exactly "global": regional
        board(w, "global", {"g2", "g3"}, 2);
        w.WriteArrayHeader(1);
        w.WriteArrayHeader(4);
        w.WriteInt(2);
        w.WriteInt(2025);
        w.WriteInt(1);
        w.WriteArrayHeader(2);
        w.WriteString("m1");
        // A nil in the master list stays as an absent text and keeps its place, so positions in
        // the list still match those sent.
        w.WriteNil();
    });
    Res_QueryCycleTopInfo cycle;
    ASSERT_TRUE(sdktest::ReadReply(reply, cycle));
    const auto& info = cycle.cycleTopInfo;
    EXPECT_EQ(info.endTime, 1736726400000);
    EXPECT_EQ(info.globalCycleTopList, (std::vector<Text>{"g1", "g2", "g3"}));
    EXPECT_EQ(info.regionCycleTopList, (std::vector<Text>{"G"}));
    ASSERT_TRUE(info.globalMyCycleTopInfo && info.regionMyCycleTopInfo);
    EXPECT_EQ(info.globalMyCycleTopInfo->index, 2);
    EXPECT_EQ(info.regionMyCycleTopInfo->index, 4);
    EXPECT_EQ(info.regionMyCycleTopInfo->data, "own Global");
    ASSERT_EQ(info.masterCycleTopList.size(), 1u);
    EXPECT_EQ(info.masterCycleTopList[0].masterList, (std::vector<Text>{"m1", std::nullopt}));

    Bytes fameReply = Reply([](auto& w) {
        w.WriteArrayHeader(2);
        w.WriteInt(200);
        w.WriteMapHeader(2);
        w.WriteInt(2870);
        w.WriteArrayHeader(2);
        w.WriteMapHeader(2);  // two pairs: the second stays
        w.WriteString("first");
        w.WriteString("{}");
        w.WriteString("second");
        w.WriteString(R"({"Name":"Ann"})");
        w.WriteMapHeader(0);  // no pair: both absent
        w.WriteInt(2869);
        w.WriteArrayHeader(0);
    });
    Res_FameInfo fame;
    ASSERT_TRUE(sdktest::ReadReply(fameReply, fame));
    ASSERT_EQ(fame.fameInfosList.size(), 2u);
    EXPECT_EQ(fame.fameInfosList[0].index, 2870);
    const auto& members = fame.fameInfosList[0].fameMemberInfoList;
    // The member with no pair is kept as well, so two members are read although only one has an id
    // and data.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].md5UserId, "second");
    EXPECT_EQ(members[0].data, R"({"Name":"Ann"})");
    EXPECT_FALSE(members[1].md5UserId || members[1].data);
    EXPECT_EQ(fame.fameInfosList[1].index, 2869);
    // An entry without members is not dropped either; only its member list is empty.
    EXPECT_TRUE(fame.fameInfosList[1].fameMemberInfoList.empty());
    QuillmarkSdk::SetLogStatus(true);
}

// The nil stands for everything after the code, even for the top boards, whose full reply has four
// values. This counts as a readable reply: lists are empty and own entries absent, but the code is
// kept.
TEST(BoardReplyTest, ANilAfterTheCodeLeavesEmptyRecords) {
    QuillmarkSdk::SetLogStatus(false);
    Bytes nil = Reply([](auto& w) {
        w.WriteArrayHeader(2);
        w.WriteInt(200);
        w.WriteNil();
    });
    Res_TopInfo top;
    Res_QueryCycleTopInfo cycle;
    Res_FameInfo fame;
    ASSERT_TRUE(sdktest::ReadReply(nil, top));
    ASSERT_TRUE(sdktest::ReadReply(nil, cycle));
    ASSERT_TRUE(sdktest::ReadReply(nil, fame));
    EXPECT_EQ(top.code, 200);
    EXPECT_TRUE(top.topInfoDictionary.empty() && top.teamTopInfoDictionary.empty());
    EXPECT_EQ(cycle.code, 200);
    EXPECT_TRUE(cycle.cycleTopInfo.globalCycleTopList.empty() && cycle.cycleTopInfo.regionCycleTopList.empty() &&
                cycle.cycleTopInfo.masterCycleTopList.empty());
    EXPECT_FALSE(cycle.cycleTopInfo.globalMyCycleTopInfo || cycle.cycleTopInfo.regionMyCycleTopInfo);
    EXPECT_EQ(fame.code, 200);
    EXPECT_TRUE(fame.fameInfosList.empty());
    QuillmarkSdk::SetLogStatus(true);
}

}  // namespace
