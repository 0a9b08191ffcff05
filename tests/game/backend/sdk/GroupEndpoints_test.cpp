// The event-group and senior-group operations: checks, bodies, exchanges with the local backend,
// and the readers on replies built by hand (the backend offers no senior groups).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/crypto/Md5.h"
#include "game/backend/sdk/entry/GroupEntries.h"
#include "game/backend/sdk/request/GroupRequests.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/backend/sdk/response/OperationStatus.h"
#include "tests/game/backend/sdk/EndpointTestKit.h"

namespace {

using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using namespace Quillmark::response;
using namespace Quillmark::request;
using Quillmark::entry::JoinGroupParams;
using sdktest::Bytes;
using sdktest::Describe;
using sdktest::Reply;

// A refused call is done on return, has no record and logs one line, even when more than one
// argument is bad. The later part shows what passes the checks and is sent.
TEST(GroupChecksTest, EachRefusalLogsItsFirstFailedCheckAndSendsNothing) {
    QuillmarkSdk::ResetForTests();
    testkit::TestApp app;
    sdktest::LoopbackHandler handler;
    QuillmarkSdk::Init(sdktest::LoopbackConfig(handler.Port()));
    // An absent text and an empty one are different values of Text; the table uses both, since the
    // checks must refuse either.
    const Text none, empty = std::string(), u = std::string("u1"), g = std::string("g1"), d = std::string("{}");
    // Generic, because the operations return tasks with different record types.
    auto refused = [](const auto& task) { return task->IsDone() && !task->HasRecord(); };
    // The calls are stored as functions and run in the loop below, so the line each one logs falls
    // into the capture opened for its own case.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"### JoinGroupParams could not to be null", [&] { return refused(QuillmarkSdk::GroupJoin(nullptr)); }},
        {"### GroupQuery groupId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::GroupQuery(empty, 1)); }},
        {"### QueryGroupByCodeParams could not to be null",
         [&] { return refused(QuillmarkSdk::GroupQueryByCode(nullptr)); }},
        {"### GroupSaveData userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::GroupSaveData(none, g, d, 1)); }},
        // An empty group id and an empty data: only the group id is named.
        {"### GroupSaveData groupId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::GroupSaveData(u, empty, empty, 1)); }},
        {"### GroupSaveData data could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::GroupSaveData(u, g, none, 1)); }},
        {"### SeniorGroupJoin category can not be less than 0",
         [&] { return refused(QuillmarkSdk::SeniorGroupJoin(0, u, d)); }},
        {"### SeniorGroupJoin category can not be less than 0",
         [&] { return refused(QuillmarkSdk::SeniorGroupJoin(-3, u, d)); }},
        // Category 1 passes; the next check speaks.
        {"### SeniorGroupJoin userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupJoin(1, empty, d)); }},
        {"### SeniorGroupJoin data could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupJoin(1, u, empty)); }},
        {"### SeniorGroupQuery groupId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupQuery(u, none, 1)); }},
        {"### SeniorGroupSaveData userId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupSaveData(empty, g, d, 1)); }},
        {"### SeniorGroupSaveData groupId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupSaveData(u, empty, d, 1)); }},
        {"### SeniorGroupSaveData data could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupSaveData(u, g, empty, 1)); }},
        {"### SeniorGroupAward groupId could not to be null or empty string",
         [&] { return refused(QuillmarkSdk::SeniorGroupAward(u, empty, 1)); }},
    };
    for (const auto& [message, call] : cases) {
        engine::LogCapture capture;
        EXPECT_TRUE(call()) << message;
        // Exactly one line proves that checking stops at the first failure; it also guards the
        // access to the first line.
        ASSERT_EQ(capture.Lines().size(), 1u) << message;
        EXPECT_EQ(capture.Lines()[0].text, message);
    }
    // Lets a request that slipped past a check go out before the handler is asked what it has
    // seen.
    app.Step(5);
    EXPECT_TRUE(handler.SeenRequests().empty());

    // No check covers the user of a senior query or award: an empty one is sent as it is.
    auto query = QuillmarkSdk::SeniorGroupQuery(empty, g, 2);
    auto award = QuillmarkSdk::SeniorGroupAward(empty, g, 2);
    // Category 1 is the lowest that passes: the table above shows 0 and -3 being refused under the
    // same message.
    auto join = QuillmarkSdk::SeniorGroupJoin(1, u, d);
    // Only the requests matter here, so the operations are run to their end and their results are
    // not looked at.
    ASSERT_TRUE(sdktest::StepUntilDone(app, query) && sdktest::StepUntilDone(app, award) &&
                sdktest::StepUntilDone(app, join));
    std::vector<std::string> bodies;
    for (const auto& seen : handler.SeenRequests()) bodies.push_back(seen.path + " " + Describe(seen.body));
    // The three operations are under way together and may arrive in any order; sorting by path
    // makes the comparison independent of it.
    std::sort(bodies.begin(), bodies.end());
    // The empty user shows as "s:" with nothing behind it: it is still written as a text, so the
    // group id and category keep their places in the body.
    EXPECT_EQ(bodies, (std::vector<std::string>{
                          "/quillmarkServer/v1/completeAwardSeniorGroup s:Marrowfield i32:2 s: s:g1 i32:2",
                          "/quillmarkServer/v1/joinSeniorGroup s:Marrowfield i32:2 s:u1 s:{} i32:1",
                          "/quillmarkServer/v1/querySeniorGroup s:Marrowfield i32:2 s: s:g1 i32:2",
                      }));

    // An absent data of a join's parameters cannot be written: the result ends with an error.
    JoinGroupParams noData;
    noData.userId = "u1";
    // The parameters are not null, so the call is not refused; the absent data comes to light only
    // when the body is written.
    auto unwritable = QuillmarkSdk::GroupJoin(&noData);
    ASSERT_TRUE(sdktest::StepUntilDone(app, unwritable));
    // This is the difference from a refusal by a check, which ends without a record but is not
    // expected to count as failed.
    EXPECT_TRUE(unwritable->Failed());
    QuillmarkSdk::ResetForTests();
}

TEST(GroupBodyTest, BodiesCarryThePlatformSecondAndTheirValuesInOrder) {
    QuillmarkSdk::ResetForTests();
    QuillmarkSdk::SetLogStatus(false);
    // The bodies are only serialised and nothing is sent, so no server has to listen on this port.
    QuillmarkSdk::Init(sdktest::LoopbackConfig(1));

    Req_GroupJoin join;
    join.userId = "u1";
    // The two times lie seven days apart, 604800000 milliseconds, and both are far too large for
    // an int32.
    join.startTime = 1736337600000;
    join.endTime = 1736942400000;
    join.data = "{}";
    join.category = 1;
    join.level = 3;
    Req_GroupQuery query;
    query.groupId = "g1";
    query.category = 6;
    Req_GroupQueryByCode byCode;
    byCode.userId = "u1";
    // The values 5 to 8 differ and rise in the order of the body, so two swapped fields would
    // show. The small times also prove that a time is written as int64 whatever its size.
    byCode.startTime = 5;
    byCode.endTime = 6;
    byCode.category = 7;
    byCode.level = 8;
    Req_GroupSaveData save;
    save.userId = "u1";
    save.groupId = "g1";
    save.data = R"({"CupCnt":4})";
    save.category = 1;
    // The call takes the category first, but the body carries it last, after the user and the
    // data.
    Req_SeniorGroupJoin seniorJoin;
    seniorJoin.userId = "u1";
    seniorJoin.data = "{}";
    seniorJoin.category = 2;
    Req_SeniorGroupQuery seniorQuery;
    seniorQuery.userId = "u1";
    seniorQuery.groupId = "g1";
    seniorQuery.category = 2;
    Req_SeniorGroupSaveData seniorSave;
    seniorSave.userId = "u1";
    seniorSave.groupId = "g1";
    seniorSave.data = "{}";
    seniorSave.category = 2;
    Req_SeniorGroupAward seniorAward;
    seniorAward.userId = "u1";
    seniorAward.groupId = "g1";
    seniorAward.category = 2;

    // Pointers to the common interface let requests of different types share the table; the
    // records above stay in scope while it is used. In each line the platform stands second,
    // before the user or the group id. The data goes out as one text with its JSON untouched.
    const std::pair<const Quillmark::config::ICustomSerialize*, const char*> cases[] = {
        {&join, "s:Marrowfield i32:2 s:u1 i64:1736337600000 i64:1736942400000 s:{} i32:1 i32:3"},
        {&query, "s:Marrowfield i32:2 s:g1 i32:6"},
        {&byCode, "s:Marrowfield i32:2 s:u1 i64:5 i64:6 i32:7 i32:8"},
        {&save, R"(s:Marrowfield i32:2 s:u1 s:g1 s:{"CupCnt":4} i32:1)"},
        {&seniorJoin, "s:Marrowfield i32:2 s:u1 s:{} i32:2"},
        {&seniorQuery, "s:Marrowfield i32:2 s:u1 s:g1 i32:2"},
        {&seniorSave, "s:Marrowfield i32:2 s:u1 s:g1 s:{} i32:2"},
        {&seniorAward, "s:Marrowfield i32:2 s:u1 s:g1 i32:2"},
    };
    for (const auto& [request, expected] : cases) EXPECT_EQ(Describe(sdktest::Body(*request)), expected);
    QuillmarkSdk::ResetForTests();
}

// A test starts with a fresh backend and client from the base, so groups formed in one test are
// not met in the other.
class GroupExchangeTest : public ::testing::Test, public sdktest::LocalBackendFixture {};

// Both players join with the same times, category and level, which brings them into one group. Ann
// then saves a new record, and a query by group id reads it back.
TEST_F(GroupExchangeTest, TwoPlayersShareAGroupReadItBackAndSaveTheirRecords) {
    const std::string ann = DeviceUser("ann-device"), bob = DeviceUser("bob-device");
    ASSERT_FALSE(ann.empty() || bob.empty());
    JoinGroupParams params;
    params.userId = ann;
    params.startTime = kWednesdayNoon;
    // The period lasts one day: 86400000 milliseconds after the start.
    params.endTime = kWednesdayNoon + 86400000;
    params.data = R"({"CupCnt":1})";
    params.category = 1;
    auto first = QuillmarkSdk::GroupJoin(&params);
    // The request took its own copy: refilling the record at once changes nothing sent.
    params.userId = bob;
    params.data = R"({"CupCnt":2})";
    // Awaited only after the parameters were refilled for Bob, so the first join is still
    // unfinished when they change.
    auto joined = Await(first);
    // Sent once Ann's join has ended, so her group already exists when Bob's request arrives.
    auto second = Await(QuillmarkSdk::GroupJoin(&params));
    ASSERT_TRUE(joined && second);
    ASSERT_EQ(joined->code, 200);
    ASSERT_EQ(second->code, 200);
    ASSERT_TRUE(joined->groupId && second->groupId);
    EXPECT_EQ(*joined->groupId, *second->groupId);
    ASSERT_TRUE(second->memberInfoDict);
    ASSERT_EQ(second->memberInfoDict->size(), 2u);
    // Members are keyed by the MD5 hex of their user id. Find is checked before its result is
    // dereferenced.
    ASSERT_TRUE(second->memberInfoDict->Find(engine::Md5Hex(ann)));
    // Ann's record still holds 1 although the parameters were set to 2 before her join was
    // awaited, which confirms the copy.
    EXPECT_EQ(*second->memberInfoDict->Find(engine::Md5Hex(ann)), R"({"CupCnt":1})");
    EXPECT_EQ(*second->memberInfoDict->Find(engine::Md5Hex(bob)), R"({"CupCnt":2})");

    auto saved = Await(QuillmarkSdk::GroupSaveData(ann, *joined->groupId, std::string(R"({"CupCnt":9})"), 1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->code, 200);
    auto read = Await(QuillmarkSdk::GroupQuery(*joined->groupId, 1));
    ASSERT_TRUE(read && read->memberInfoDict);
    EXPECT_EQ(read->code, 200);
    // The save replaces what Ann joined with: 1 has become 9.
    EXPECT_EQ(*read->memberInfoDict->Find(engine::Md5Hex(ann)), R"({"CupCnt":9})");

    // Another category does not know the group: a code other than 200 and no members.
    auto wrong = Await(QuillmarkSdk::GroupQuery(*joined->groupId, 2));
    ASSERT_TRUE(wrong);
    EXPECT_NE(wrong->code, 200);
    EXPECT_FALSE(wrong->memberInfoDict);
}

// An action the backend does not offer is still an answered one: the operation ends with a record
// that holds the code, and just the body is lacking.
TEST_F(GroupExchangeTest, TheUnofferedActionsAnswerWithTheirCodeAndNoBody) {
    const std::string ann = DeviceUser("ann-device");
    // Only the user is set; the other values keep their defaults, as the answer does not depend on
    // them.
    Quillmark::entry::QueryGroupByCodeParams byCode;
    byCode.userId = ann;
    auto code = Await(QuillmarkSdk::GroupQueryByCode(&byCode));
    auto join = Await(QuillmarkSdk::SeniorGroupJoin(1, ann, std::string("{}")));
    auto query = Await(QuillmarkSdk::SeniorGroupQuery(ann, std::string("g1"), 1));
    auto save = Await(QuillmarkSdk::SeniorGroupSaveData(ann, std::string("g1"), std::string("{}"), 1));
    auto award = Await(QuillmarkSdk::SeniorGroupAward(ann, std::string("g1"), 1));
    ASSERT_TRUE(code && join && query && save && award);
    for (int c : {code->code, join->code, query->code, save->code, award->code}) EXPECT_EQ(c, 2009);
    EXPECT_FALSE(code->memberInfoDict);
    // The groups are optional values and therefore absent, while the award dictionary is a plain
    // container and is merely empty.
    EXPECT_FALSE(join->seniorGroup || join->seniorGroupTop || query->seniorGroup);
    EXPECT_TRUE(award->awardInfoDict.empty());
}

TEST(GroupReplyTest, GroupInfoReadsItsBodyOnlyAfterAnAcceptedCode) {
    // Reads a reply that must be readable; if it is not, the message shows the bytes in the short
    // text form of Describe.
    auto info = [](const Bytes& bytes) {
        Res_GroupInfo r;
        EXPECT_TRUE(sdktest::ReadReply(bytes, r)) << Describe(bytes);
        return r;
    };
    // A map with no pairs gives a dictionary that is present and empty. Callers can tell this from
    // an absent one, which means that no body was read.
    const Res_GroupInfo emptyMap = info(Reply([](auto& w) {
        w.WriteArrayHeader(4);
        w.WriteFixedInt32(200);
        w.WriteString("g1");
        w.WriteMapHeader(0);
        w.WriteFixedInt32(2);
    }));
    ASSERT_TRUE(emptyMap.memberInfoDict);
    EXPECT_TRUE(emptyMap.memberInfoDict->empty());
    EXPECT_EQ(emptyMap.level, 2);
    // With a code other than 200 and a nil body the reply still reads without error, and the group
    // id and members stay absent.
    const Res_GroupInfo refused = info(Reply([](auto& w) {
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(1004);
        w.WriteNil();
    }));
    EXPECT_EQ(refused.code, 1004);
    EXPECT_FALSE(refused.memberInfoDict || refused.groupId);
    // The accepted code alone does not promise members: with a nil body the dictionary is absent,
    // so it has to be checked even after 200.
    const Res_GroupInfo nil = info(Reply([](auto& w) {
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(200);
        w.WriteNil();
    }));
    EXPECT_EQ(nil.code, 200);
    EXPECT_FALSE(nil.memberInfoDict);

    // A member whose value is not a text: no record at all.
    Res_GroupInfo bad;
    // The counts all fit and only the type of the member's value is wrong; that is enough to make
    // the whole reply unreadable.
    EXPECT_FALSE(sdktest::ReadReply(Reply([](auto& w) {
                                        w.WriteArrayHeader(4);
                                        w.WriteFixedInt32(200);
                                        w.WriteString("g1");
                                        w.WriteMapHeader(1);
                                        w.WriteString("m1");
                                        w.WriteFixedInt32(5);
                                        w.WriteFixedInt32(0);
                                    }),
                                    bad));
}

TEST(GroupReplyTest, SeniorGroupKeepsOneEntryPerRankingKeyAndTheAwardAlwaysHasGroupAndTop) {
    // Writes a map from a list, so that a key can appear twice; the header counts the pairs as
    // listed, repeats included.
    auto pairs = [](auto& w, std::initializer_list<std::pair<const char*, const char*>> list) {
        w.WriteMapHeader(static_cast<std::uint32_t>(list.size()));
        for (const auto& [k, v] : list) {
            w.WriteString(k);
            w.WriteString(v);
        }
    };
    Res_SeniorGroup senior;
    ASSERT_TRUE(sdktest::ReadReply(Reply([&](auto& w) {
                                       w.WriteArrayHeader(2);
                                       w.WriteFixedInt32(200);
                                       w.WriteArrayHeader(2);
                                       // Ten values: two texts, five numbers and three maps.
                                       w.WriteArrayHeader(10);
                                       w.WriteString("sg1");
                                       w.WriteString("CODE");
                                       for (int v : {3, 1, 20, 600, 60}) w.WriteFixedInt32(v);
                                       // The key m1 comes twice. Its later value replaces the
                                       // earlier one in the old position, giving m1=c, m2=b and
                                       // not m2=b, m1=c.
                                       pairs(w, {{"m1", "a"}, {"m2", "b"}, {"m1", "c"}});
                                       // This empty map stands between the members and the group
                                       // awards; it has to be consumed for the awards to be read
                                       // from the map after it.
                                       pairs(w, {});
                                       pairs(w, {{"1", "gold"}});
                                       w.WriteArrayHeader(2);
                                       pairs(w, {{"1", "cup"}});
                                       w.WriteArrayHeader(3);
                                       // The ranking is an array of pairs, not a map, and follows
                                       // the same rule for repeats: m2 enters with 5, m1 with 4,
                                       // then m2 becomes 7 and stays in front.
                                       for (auto [k, v] : {std::pair{"m2", "5"}, {"m1", "4"}, {"m2", "7"}}) {
                                           w.WriteArrayHeader(2);
                                           w.WriteString(k);
                                           w.WriteString(v);
                                       }
                                       w.WriteFixedInt32(1);
                                   }),
                                   senior));
    ASSERT_TRUE(senior.seniorGroup && senior.seniorGroupTop);
    EXPECT_EQ(*senior.seniorGroup->code, "CODE");
    EXPECT_EQ(senior.seniorGroup->calculateTimeInSecond, 60);
    using P = std::vector<std::pair<std::string, std::string>>;
    // Pairs is compared as a sequence, so the order of the entries is checked along with their
    // values.
    EXPECT_EQ(senior.seniorGroup->memberInfoDict.Pairs, (P{{"m1", "c"}, {"m2", "b"}}));
    EXPECT_EQ(senior.seniorGroup->groupAwardDict.Pairs, (P{{"1", "gold"}}));
    EXPECT_EQ(senior.seniorGroupTop->topAwardDict.Pairs, (P{{"1", "cup"}}));
    EXPECT_EQ(senior.seniorGroupTop->memberInfoDict.Pairs, (P{{"m2", "7"}, {"m1", "4"}}));
    EXPECT_EQ(senior.seniorGroupTop->userTopIndex, 1);

    Res_SeniorGroupAward award;
    ASSERT_TRUE(sdktest::ReadReply(Reply([](auto& w) {
                                       w.WriteArrayHeader(3);
                                       w.WriteFixedInt32(200);
                                       // The two awards carry no name on the wire. Their position
                                       // decides the key: the first is stored as "group", the
                                       // second as "top".
                                       for (auto [i, id] : {std::pair{1, "a1"}, {2, "a2"}}) {
                                           w.WriteArrayHeader(2);
                                           w.WriteFixedInt32(i);
                                           w.WriteString(id);
                                       }
                                   }),
                                   award));
    ASSERT_EQ(award.awardInfoDict.size(), 2u);
    EXPECT_EQ(*award.awardInfoDict.at("group").awardItemId, "a1");
    EXPECT_EQ(award.awardInfoDict.at("top").index, 2);
}

}  // namespace
