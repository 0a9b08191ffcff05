// The team operations against the local backend: checks, bodies on the wire, and replies read
// into their records.
#include <gtest/gtest.h>

#include <functional>

#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/response/TeamEventResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "tests/game/backend/sdk/ServerSdkFixture.h"

namespace {

using namespace Quillmark::response;
using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using Quillmark::entry::CreateTeamParams;
using Quillmark::entry::EditTeamParams;
using engine::MsgPackWriter;
using sdktest::Bytes;
using sdktest::Pack;

// What a call left right after it returned.
struct AtOnce {
    bool done = false;
    bool failed = false;
    bool record = false;
};
template <class T>
AtOnce Now(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
    // Reads the task without stepping a frame, so it shows only what the call settled before it
    // returned.
    return {task->IsDone(), task->Failed(), task->HasRecord()};
}

std::shared_ptr<CreateTeamParams> Params(const std::string& name) {
    // Each call builds a new object, so a test may alter its copy, as the one that removes the
    // name does. The data text is present but empty, and goes out as an empty string.
    auto params = std::make_shared<CreateTeamParams>();
    params->logo = "badge-3";
    params->name = name;
    params->description = "we swim";
    params->status = 1;
    params->minJoinLevel = 3;
    params->data = "";
    return params;
}

class TeamEndpointsTest : public sdktest::ServerSdkTest {
protected:
    // A team of Ann's; Bob joins it.
    void MakeTeam() {
        // Bob's level 5 is above the minJoinLevel of 3 that Params sets. This helper has to return
        // void, because the ASSERT macros leave the function with a plain return.
        ann_ = AddPlayer("Ann", 12);
        bob_ = AddPlayer("Bob", 5);
        auto created = Await(QuillmarkSdk::TeamCreate(ann_, Params("Otters")));
        ASSERT_TRUE(created);
        ASSERT_EQ(created->code, 200);
        teamId_ = *created->team->id;
        auto joined = Await(QuillmarkSdk::TeamJoin(bob_, teamId_));
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->code, 200);
    }

    std::string ann_, bob_, teamId_;
};

TEST_F(TeamEndpointsTest, AFailedCheckLogsItsMessageAloneAndSendsNothing) {
    const Text absent;
    struct Case {
        // The operations return tasks with different record types; reducing each to an AtOnce lets
        // them share one table.
        std::function<AtOnce()> call;
        const char* message;
    };
    // The checks run in order and stop at the first failure: TeamJoin("", "") logs only the
    // message about userId, though teamId is empty too. An absent text gives the same message as
    // an empty one, and the parameter objects are checked for null.
    const Case cases[] = {
        {[] { return Now(QuillmarkSdk::TeamJoin("", "")); }, "### TeamJoin userId could not to be null or empty string"},
        {[&] { return Now(QuillmarkSdk::TeamJoin("u", absent)); },
         "### TeamJoin teamId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamCreate("", Params("x"))); },
         "### TeamCreate userId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamCreate("u", nullptr)); }, "### TeamCreate createTeamParams could not to be null"},
        {[] { return Now(QuillmarkSdk::TeamEdit("u", nullptr)); }, "### TeamEdit editTeamParams could not to be null"},
        {[&] { return Now(QuillmarkSdk::TeamLeave(absent)); }, "### TeamLeave userId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamKickMember("u", "")); },
         "### TeamKickMember kickMd5UserId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamQuery("")); }, "### TeamQuery userId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamQueryInfo("")); },
         "### TeamQueryInfo teamId could not to be null or empty string"},
        {[&] { return Now(QuillmarkSdk::TeamSearch(absent)); },
         "### TeamSearch searchName could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamQueryMsg("", "")); },
         "### TeamQueryMsg userId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamChat("u", "", "p")); },
         "### TeamChat content could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamApplyHelps("", 1, "p")); },
         "### TeamApplyHelps userId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamGivingLife("u", "")); },
         "### TeamGivingLife teamMsgId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamAddAdmin("u", "")); },
         "### TeamAddAdmin selectedMd5UserId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamRemoveAdmin("", "m")); },
         "### TeamRemoveAdmin userId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamSendWelfareMsg("u", "", "p")); },
         "### TeamSendWelfareMsg userStrategyId could not to be null or empty string"},
        {[] { return Now(QuillmarkSdk::TeamReceiveWelfareMsg("u", "")); },
         "### TeamReceiveWelfareMsg teamMsgId could not to be null or empty string"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below proves that the call logged exactly one
        // line, its own message.
        ClearLog();
        AtOnce result = c.call();
        // A failed check is neither a success nor an error: the task is done at once, has not
        // failed and has no record.
        EXPECT_TRUE(result.done && !result.failed && !result.record) << c.message;
        EXPECT_EQ(Log(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(local_.RequestCount(), 0);
}

TEST_F(TeamEndpointsTest, AnUnwritableTextOrNoConfigurationEndsInAnErrorAndSendsNothing) {
    auto nameless = Params("x");
    // The user id and the parameter object are both there, so the checks for them pass. The absent
    // name then makes the task fail, unlike the quiet end after a failed check.
    nameless->name.reset();
    AtOnce create = Now(QuillmarkSdk::TeamCreate("u", nameless));
    EXPECT_TRUE(create.done && create.failed);
    AtOnce history = Now(QuillmarkSdk::QueryHistoryTeamBattleInfo(Text(), "u"));
    EXPECT_TRUE(history.done && history.failed);

    // Drops the configuration that the fixture set. It has to come after the calls above, which
    // would otherwise fail for want of a configuration and no longer test their absent texts. The
    // local server keeps running, so its request count remains valid.
    QuillmarkSdk::ResetForTests();
    AtOnce join = Now(QuillmarkSdk::TeamJoin("u", "t"));
    EXPECT_TRUE(join.done && join.failed);
    EXPECT_EQ(local_.RequestCount(), 0);
}

// The project id, then `fill`'s values.
Bytes Body(const std::function<void(MsgPackWriter&)>& fill) {
    return Pack([&](MsgPackWriter& w) {
        w.WriteString("Marrowfield");
        fill(w);
    });
}

TEST_F(TeamEndpointsTest, BodiesCarryTheirValuesInTheActionsOrder) {
    std::string u = AddPlayer("Ann", 12);
    auto edit = std::make_shared<EditTeamParams>();
    edit->logo = "L";
    edit->description = "D";
    edit->minJoinLevel = 7;
    edit->status = 2;
    struct Case {
        const char* action;
        // Awaits the reply, so the body has arrived by the time it is compared. The reply's code
        // is ignored: a team such as "t-9" need not exist.
        std::function<void()> send;
        Bytes expected;
    };
    const Case cases[] = {
        {"v3/applyHelpInTeam", [&] { Await(QuillmarkSdk::TeamApplyHelps(u, 0, Text())); },
         Body([&](MsgPackWriter& w) {
             w.WriteString(u);
             w.WriteFixedInt32(0);
             // The absent parameter is sent as an empty string, whereas an absent team name in the
             // test above ends in an error.
             w.WriteString("");
         })},
        {"v1/createTeam", [&] { Await(QuillmarkSdk::TeamCreate(u, Params("Otters"))); },
         Body([&](MsgPackWriter& w) {
             for (const char* text : {u.c_str(), "badge-3", "Otters", "we swim"}) w.WriteString(text);
             // The status, then minJoinLevel, with the values 1 and 3 from Params; they differ, so
             // a swap would show.
             w.WriteFixedInt32(1);
             w.WriteFixedInt32(3);
             w.WriteString("");
         })},
        {"v1/editTeam", [&] { Await(QuillmarkSdk::TeamEdit(u, edit)); },
         Body([&](MsgPackWriter& w) {
             for (const char* text : {u.c_str(), "L", "D"}) w.WriteString(text);
             w.WriteFixedInt32(2);  // status before minJoinLevel
             w.WriteFixedInt32(7);
         })},
        {"v3/queryTeamInfo", [&] { Await(QuillmarkSdk::TeamQueryInfo("t-9")); },
         Body([&](MsgPackWriter& w) {
             // The platform id of the loopback configuration; this query carries no user id.
             w.WriteFixedInt32(2);
             w.WriteString("t-9");
         })},
        {"v2/searchTeam", [&] { Await(QuillmarkSdk::TeamSearch("Ott")); },
         Body([&](MsgPackWriter& w) {
             w.WriteFixedInt32(2);
             w.WriteString("Ott");
         })},
        {"v3/queryTeamMsg", [&] { Await(QuillmarkSdk::TeamQueryMsg(u, "")); },
         Body([&](MsgPackWriter& w) {
             w.WriteString(u);
             // An empty digest is a valid argument and is sent as it is; only the user id has to
             // be non-empty.
             w.WriteString("");
         })},
        {"v2/chatInTeam", [&] { Await(QuillmarkSdk::TeamChat(u, "hi", Text())); },
         Body([&](MsgPackWriter& w) {
             for (const char* text : {u.c_str(), "hi", ""}) w.WriteString(text);
         })},
        {"v1/completeTeamTreasure", [&] { Await(QuillmarkSdk::CompleteTeamTreasure("tr-1", u)); },
         Body([&](MsgPackWriter& w) {
             // The user id goes first on the wire, although the call takes it last. The two
             // history queries below keep the order of their arguments instead.
             w.WriteString(u);
             w.WriteString("tr-1");
         })},
        {"v1/queryHistoryTeamTreasureInfo", [&] { Await(QuillmarkSdk::QueryHistoryTeamTreasureInfo("tr-1", u)); },
         Body([&](MsgPackWriter& w) {
             w.WriteString("tr-1");
             w.WriteString(u);
         })},
        {"v1/queryHistoryTeamBattleInfo", [&] { Await(QuillmarkSdk::QueryHistoryTeamBattleInfo("b-1", u)); },
         Body([&](MsgPackWriter& w) {
             w.WriteString("b-1");
             w.WriteString(u);
         })},
        {"v1/queryUserTeamData", [&] { Await(QuillmarkSdk::QueryUserTeamData("")); },
         Body([&](MsgPackWriter& w) { w.WriteString(""); })},
    };
    for (const auto& c : cases) {
        c.send();
        // LastBody is looked up by action, so each comparison concerns the request that this case
        // has just sent.
        EXPECT_EQ(local_.LastBody(c.action), c.expected) << c.action;
    }
    // The help limit 0 and the empty parameter, byte for byte.
    Bytes help = *local_.LastBody("v3/applyHelpInTeam");
    // The number 0 is d2 and four zero bytes, not the one-byte form, and the empty text is the
    // single byte a0: six bytes together.
    EXPECT_EQ(Bytes(help.end() - 6, help.end()), (Bytes{0xd2, 0, 0, 0, 0, 0xa0}));
}

TEST_F(TeamEndpointsTest, ATeamIsCreatedJoinedReadEditedAndLeft) {
    MakeTeam();
    // A different name, so getting "Otters" back shows that no second team was made and the first
    // was not renamed.
    auto again = Await(QuillmarkSdk::TeamCreate(ann_, Params("Herons")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, 1005);  // already in a team: that team comes back
    EXPECT_EQ(again->team->id, teamId_);
    EXPECT_EQ(again->team->name, "Otters");

    auto own = Await(QuillmarkSdk::TeamJoin(bob_, teamId_));
    ASSERT_TRUE(own);
    // Joining one's own team again has its own code, and the reply still carries the full team.
    EXPECT_EQ(own->code, 1007);
    EXPECT_EQ(own->team->id, teamId_);
    ASSERT_TRUE(own->team->memberDictionary);
    // Members are keyed by the MD5 digest of their user id, not by the id itself. The leader, the
    // admins and the senders of messages are named the same way.
    EXPECT_TRUE(own->team->memberDictionary->Contains(Md5(bob_)));

    auto info = Await(QuillmarkSdk::TeamQueryInfo(teamId_));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->code, 200);
    // Refers into the record that `info` holds. `info` is assigned a new record further down, so
    // `team` may be used only before that.
    const auto& team = *info->team;
    EXPECT_EQ(team.logo, "badge-3");
    EXPECT_EQ(team.description, "we swim");
    // The server's own limit; Params does not set one.
    EXPECT_EQ(team.maxMemberCount, 30);
    EXPECT_EQ(team.minJoinLevel, 3);
    EXPECT_EQ(team.status, 1);
    EXPECT_EQ(team.leaderId, Md5(ann_));
    ASSERT_TRUE(team.memberDictionary);
    EXPECT_EQ(team.memberDictionary->size(), 2u);
    EXPECT_TRUE(team.memberDictionary->Contains(Md5(ann_)));
    // The list is absent as long as no admin was ever named. After the only admin is removed, the
    // reply holds a list that is present but empty.
    EXPECT_FALSE(team.adminList);

    auto added = Await(QuillmarkSdk::TeamAddAdmin(ann_, Md5(bob_)));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->adminList, (std::vector<Text>{Md5(bob_)}));
    // Asked again, to show that the change was stored in the team and not just echoed in the
    // reply.
    info = Await(QuillmarkSdk::TeamQueryInfo(teamId_));
    EXPECT_EQ(info->team->adminList, (std::vector<Text>{Md5(bob_)}));
    auto removed = Await(QuillmarkSdk::TeamRemoveAdmin(ann_, Md5(bob_)));
    ASSERT_TRUE(removed && removed->adminList);
    EXPECT_TRUE(removed->adminList->empty());

    std::string cid = AddPlayer("Cid", 5);
    auto offered = Await(QuillmarkSdk::TeamQuery(cid));
    ASSERT_TRUE(offered && offered->teamBaseInfoList);
    ASSERT_EQ(offered->teamBaseInfoList->size(), 1u);
    EXPECT_EQ(offered->teamBaseInfoList->front().id, teamId_);
    // Ann and Bob. This has to be asked before Bob is kicked below.
    EXPECT_EQ(offered->teamBaseInfoList->front().curMemberCount, 2);
    // Lower case and without the final s, yet it finds "Otters": the search ignores case and
    // accepts part of a name.
    auto found = Await(QuillmarkSdk::TeamSearch("otter"));
    ASSERT_TRUE(found && found->teamBaseInfoList);
    ASSERT_EQ(found->teamBaseInfoList->size(), 1u);
    EXPECT_EQ(found->teamBaseInfoList->front().name, "Otters");
    EXPECT_EQ(found->teamBaseInfoList->front().maxMemberCount, 30);

    auto edit = std::make_shared<EditTeamParams>();
    edit->logo = "badge-4";
    edit->description = "we dive";
    edit->minJoinLevel = 7;
    edit->status = 2;
    auto edited = Await(QuillmarkSdk::TeamEdit(ann_, edit));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->code, 200);
    // For the edit itself only the code is checked, so the new values are confirmed by a fresh
    // query.
    info = Await(QuillmarkSdk::TeamQueryInfo(teamId_));
    EXPECT_EQ(info->team->status, 2);
    EXPECT_EQ(info->team->minJoinLevel, 7);
    EXPECT_EQ(info->team->description, "we dive");

    // Bob has to go first: this leaves Ann as the last member, so that her leaving dissolves the
    // team.
    auto kicked = Await(QuillmarkSdk::TeamKickMember(ann_, Md5(bob_)));
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->code, 200);
    auto left = Await(QuillmarkSdk::TeamLeave(ann_));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->code, 200);
    info = Await(QuillmarkSdk::TeamQueryInfo(teamId_));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->code, server::kUnknownId);  // the last member left: the team is gone
    // The reply still has a team object, but one without an id, so callers should look at the code
    // or the id and not just at the object.
    EXPECT_FALSE(info->team->id);
}

TEST_F(TeamEndpointsTest, MessagesArriveByDigestAndCarryHelpsAndWelfare) {
    // The strategy has to exist before the welfare message below is sent: that message names "s1"
    // and, in its parameter, the entry "w1" listed here.
    local_.Backend().AddStrategy({.Id = "s1", .InfoList = {R"({"_id":"w1"})"}});
    MakeTeam();
    auto chat = Await(QuillmarkSdk::TeamChat(ann_, "hello", Text()));
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->code, 200);
    // The fixture sets the backend's clock to this time and nothing moves it in this test, so the
    // times can be compared exactly.
    EXPECT_EQ(chat->serverTime, kThursdayNoon);
    ASSERT_TRUE(chat->md5);
    // back() on an empty list would be undefined, so this has to hold before the newest message,
    // which stands last, is read.
    ASSERT_FALSE(chat->teamMsgList->empty());
    const auto& said = chat->teamMsgList->back();
    EXPECT_EQ(said.category, Quillmark::Constants::team_msg_category_chat);
    EXPECT_EQ(said.md5SenderId, Md5(ann_));
    EXPECT_EQ(said.senderNickname, "Ann");
    EXPECT_EQ(said.createTime, kThursdayNoon);

    // An empty digest means that the client has nothing yet, so the whole feed comes back. Its
    // digest equals the one Ann received, so both members see the same feed.
    auto fresh = Await(QuillmarkSdk::TeamQueryMsg(bob_, ""));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isUpdate);
    EXPECT_EQ(fresh->teamMsgMd5, chat->md5);
    EXPECT_EQ(fresh->teamMsgList->size(), chat->teamMsgList->size());
    // With the current digest there is nothing new: isUpdate is false and the list is present but
    // empty.
    auto same = Await(QuillmarkSdk::TeamQueryMsg(bob_, *chat->md5));
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->isUpdate);
    EXPECT_TRUE(same->teamMsgList->empty());

    auto help = Await(QuillmarkSdk::TeamApplyHelps(bob_, 2, R"({"lv":5})"));
    ASSERT_TRUE(help);
    ASSERT_EQ(help->code, 200);
    const auto& request = help->teamMsgList->back();
    EXPECT_EQ(request.category, Quillmark::Constants::team_msg_category_help);
    // The helper is another member than the one who asked; the request is named by the id of its
    // message in the feed.
    auto life = Await(QuillmarkSdk::TeamGivingLife(ann_, request.id));
    ASSERT_TRUE(life);
    EXPECT_EQ(life->code, 200);

    auto sent = Await(QuillmarkSdk::TeamSendWelfareMsg(ann_, "s1", R"({"WelfareId":"w1"})"));
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->code, 200);
    const auto& welfare = sent->teamMsgList->back();
    EXPECT_EQ(welfare.category, Quillmark::Constants::team_msg_category_welfare);
    // Bob claims the welfare that Ann sent, again by the id of its message.
    auto claimed = Await(QuillmarkSdk::TeamReceiveWelfareMsg(bob_, welfare.id));
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->code, 200);
    EXPECT_NE(claimed->md5, sent->md5);  // the claim changed the feed
}

TEST_F(TeamEndpointsTest, TeamEventsAndFlagsAreReadForMembersOnly) {
    // One day is 86,400,000 ms, the unit of the backend's clock. Four days before Thursday noon is
    // thus 1736424000000 - 345600000 = 1736078400000.
    constexpr std::int64_t kDay = 24 * 3600 * 1000LL;
    local_.Backend().SetNow(kThursdayNoon - 4 * kDay);  // Sunday: before the week's treasure and battle
    MakeTeam();
    // Cid is added but joins no team, and serves below as the outsider.
    std::string cid = AddPlayer("Cid", 5);
    local_.Backend().SetNow(kThursdayNoon + 2 * kDay);  // Saturday: the battle runs, the treasure has ended

    auto flags = Await(QuillmarkSdk::QueryUserTeamData(ann_));
    ASSERT_TRUE(flags);
    ASSERT_EQ(flags->code, 200);
    EXPECT_TRUE(flags->userTeamData->isBattleOpen);
    EXPECT_FALSE(flags->userTeamData->isBattleBan);  // joined before it started
    EXPECT_FALSE(flags->userTeamData->isBattleLessMinMember);
    EXPECT_FALSE(flags->userTeamData->isTreasureOpen);
    auto none = Await(QuillmarkSdk::QueryUserTeamData(cid));
    ASSERT_TRUE(none && none->userTeamData);
    // An outsider gets 1004 here but 1005 from the battle query below, so the codes have to be
    // read per operation. The flags object is present all the same, with the battle shown as
    // closed.
    EXPECT_EQ(none->code, 1004);
    EXPECT_FALSE(none->userTeamData->isBattleOpen);

    auto battle = Await(QuillmarkSdk::QueryTeamBattleInfo(ann_));
    ASSERT_TRUE(battle);
    ASSERT_EQ(battle->code, 200);
    ASSERT_TRUE(battle->battleId && battle->globalList && battle->teamMemberList);
    EXPECT_EQ(battle->teamMemberList->size(), 2u);
    EXPECT_GT(battle->endTime, kThursdayNoon);
    EXPECT_GT(battle->validTime, 0);
    // The running battle can also be read by its id through the history query, and by Bob, who did
    // not make the first query.
    auto past = Await(QuillmarkSdk::QueryHistoryTeamBattleInfo(battle->battleId, bob_));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->code, 200);
    EXPECT_EQ(past->battleId, battle->battleId);
    auto outsider = Await(QuillmarkSdk::QueryTeamBattleInfo(cid));
    ASSERT_TRUE(outsider);
    EXPECT_EQ(outsider->code, 1005);
    // For an outsider both lists are absent, not empty.
    EXPECT_FALSE(outsider->teamMemberList || outsider->globalList);

    auto treasure = Await(QuillmarkSdk::QueryTeamTreasureInfo(ann_));
    ASSERT_TRUE(treasure);
    // The treasure's time is over, as the flag above shows, yet the query still returns it with
    // both members and level 1.
    ASSERT_EQ(treasure->code, 200);
    ASSERT_TRUE(treasure->treasureId && treasure->teamMemberList);
    EXPECT_EQ(treasure->teamMemberList->size(), 2u);
    EXPECT_EQ(treasure->level, 1);
    auto again = Await(QuillmarkSdk::QueryHistoryTeamTreasureInfo(treasure->treasureId, ann_));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->treasureId, treasure->treasureId);
    // Completing also still succeeds on the Saturday, after the treasure has ended.
    auto complete = Await(QuillmarkSdk::CompleteTeamTreasure(treasure->treasureId, ann_));
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->code, 200);
}

TEST_F(TeamEndpointsTest, AnUnreadableReplyThroughTheTransportGivesNoRecord) {
    std::string u = AddPlayer("Ann", 12);
    // Copies by range, so zero bytes inside the packed reply are kept; a conversion from a C
    // string would stop at the first.
    auto raw = [](const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
    local_.ScriptNextReply("v2/joinTeam", {.Body = raw(Pack([](MsgPackWriter& w) {
                                               // The header announces 13 values, but only the code
                                               // and five texts follow, so the record cannot be
                                               // filled.
                                               w.WriteArrayHeader(13);
                                               w.WriteFixedInt32(200);
                                               for (const char* text : {"t1", "l", "n", "d", "thirty"}) w.WriteString(text);
                                           }))});
    local_.ScriptNextReply("v2/queryTeam", {.Body = raw(Pack([](MsgPackWriter& w) {
                                                w.WriteArrayHeader(2);
                                                w.WriteFixedInt32(200);
                                                // Well-formed MessagePack, but with a map in the
                                                // place where the list of teams belongs.
                                                w.WriteMapHeader(0);
                                            }))});
    // Both operations are started before either is awaited. The scripts are tied to their actions,
    // so it does not matter which request arrives first.
    auto join = QuillmarkSdk::TeamJoin(u, "t1");
    auto query = QuillmarkSdk::TeamQuery(u);
    // Await also expects that the task has not failed: an unreadable reply ends without a record,
    // but not as a task error.
    EXPECT_FALSE(Await(join));
    EXPECT_FALSE(Await(query));
    int failures = 0;
    // The bool adds 1 for each line that starts this way, so the total of 2 means one such line
    // for each of the two replies.
    for (const auto& line : Log()) failures += line.starts_with("### Network is disable:");
    EXPECT_EQ(failures, 2);
}

}  // namespace
