// The team feed: the merge of received lists (by hand-built lists where the backend would not
// send them), chat, help and welfare against the local backend with the members of one team, the
// claim record, the cache file and the welfare expiry of the tick.
#include <algorithm>
#include <filesystem>

#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/sdk/response/MailResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using game::LocalStore;
using game::QuillmarkConfig;
using game::TeamMsgType;
using Quillmark::QuillmarkSdk;
using Msg = Define::TeamMsg;

// Opens the feed, its digest and the claim record to the tests, so that they can lay a feed down
// by hand and call the merge directly, without a request.
class FeedAdapter : public RecordingAdapter {
public:
    using QuillmarkBase::_onGetTeamMsg;
    using QuillmarkBase::_teamMsgList;
    using QuillmarkBase::_teamMsgMd5;
    using QuillmarkBase::_isMsgClaimed;
    using QuillmarkBase::_claimMsg;
    using QuillmarkBase::_msgClaimedList;

    game::QuillmarkMsgParam getTeamWelfareParam(const std::string& welfareId) override {
        return {.PortraitId = 3, .WelfareId = welfareId};
    }

    // The recorded call names success alone, as in "onQueryTeamMsgOver(true)", so the second flag
    // is kept here for the tests that must tell a changed feed from an unchanged one.
    bool lastUpdate = false;
    void onQueryTeamMsgOver(bool success, bool update) override {
        lastUpdate = update;
        RecordingAdapter::onQueryTeamMsgOver(success, update);
    }
};

// Builds a message as the backend would send it. The nickname comes from the sender, so "bob"
// gives "nick-bob".
Quillmark::entry::TeamMsg Raw(const std::string& id, int category, const std::string& sender, const std::string& content,
                              std::int64_t createTime) {
    Quillmark::entry::TeamMsg raw;
    raw.id = id;
    raw.category = category;
    raw.md5SenderId = sender;
    raw.senderNickname = "nick-" + sender;
    raw.content = content;
    raw.createTime = createTime;
    return raw;
}

std::string WelfareContent(const std::string& welfareId, std::vector<std::string> claimers, std::int64_t end) {
    const engine::Json param = {{"PortraitId", 2}, {"GoldEndTIme", 0}, {"IsGoldHelp", false}, {"WelfareId", welfareId}};
    // The parameters go in as text: they are dumped once on their own and again as a string within
    // the content, and a reader has to parse twice.
    return engine::JsonDump(engine::Json{{"curProgress", claimers}, {"param", engine::JsonDump(param)},
                                         {"strategyId", "s1"}, {"index", 0}, {"endTime", end}});
}

std::vector<std::string> Ids(const std::vector<Msg>& feed) {
    std::vector<std::string> ids;
    for (const Msg& m : feed) ids.push_back(m.Id);
    return ids;
}

// The result points into the feed, so it holds until the feed is next changed. The tests look a
// message up again after a merge, a claim or a help.
const Msg* Find(const std::vector<Msg>& feed, const std::string& id) {
    auto it = std::find_if(feed.begin(), feed.end(), [&](const Msg& m) { return m.Id == id; });
    return it == feed.end() ? nullptr : &*it;
}

class AdapterTeamMsgTest : public AdapterFixture {
protected:
    AdapterTeamMsgTest() {
        // The dictionary is static and outlives each adapter. It is cleared before and after a
        // test, or a strategy learned in one would let welfare messages through in the next.
        RecordingAdapter::_strategyIdDict.clear();
        // The one strategy the backend knows. The "_id" in its info is the welfare id, so looking
        // up "w1" leads to "s1".
        local->Backend().AddStrategy({.Id = "s1", .InfoList = {R"({"_id":"w1"})"}});
    }
    ~AdapterTeamMsgTest() override { RecordingAdapter::_strategyIdDict.clear(); }

    // Serves as a restart and as a change of player. The assignment destroys the adapter held
    // before, and Init runs after that, so the new one reads the cache the old one left.
    // References to the old adapter are dead from then on.
    FeedAdapter& StartFeed(const std::string& user) {
        auto made = std::make_unique<FeedAdapter>();
        FeedAdapter& a = *made;
        adapter = std::move(made);
        a.Init();
        a.SetUserId(user);
        // Drops the hooks of the start, so the exact lists the tests compare begin with their own
        // actions.
        a.calls.clear();
        return a;
    }
    FeedAdapter& A() { return static_cast<FeedAdapter&>(*adapter); }

    // Ann leads the team "Ants"; Bob, Cid and Dan are members.
    void MakeTeam() {
        if (!adapter) StartFeed(ann);  // the client is configured by the adapter's Init
        const std::string team = CreateTeamAs(ann, "Ants");
        ASSERT_FALSE(team.empty());
        for (const std::string& user : {bob, cid, dan}) {
            // A second between the steps gives each joining its own time. The one after the loop
            // makes later messages newer than the joinings.
            local->Backend().AdvanceTime(1000);
            auto joined = Await(QuillmarkSdk::TeamJoin(user, team));
            ASSERT_TRUE(joined && joined->code == 200);
        }
        local->Backend().AdvanceTime(1000);
    }
    // Sends through the SDK as another member, so the adapter under test learns of the gift at its
    // next query. Returns the id of the message, or an empty string when the reply holds none by
    // this sender, which the caller has to check.
    std::string SendWelfareAs(const std::string& user) {
        const std::string param = R"({"PortraitId":1,"GoldEndTIme":0,"IsGoldHelp":false,"WelfareId":"w1"})";
        auto reply = Await(QuillmarkSdk::TeamSendWelfareMsg(user, "s1", param));
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(reply && reply->code == 200 && reply->teamMsgList);
        for (const auto& m : *reply->teamMsgList)
            if (m.category == 8 && m.md5SenderId == engine::Md5Hex(user)) return *m.id;
        return {};
    }
    int OwnHelps() {
        return static_cast<int>(std::count_if(A()._teamMsgList.begin(), A()._teamMsgList.end(),
                                              [](const Msg& m) { return m.IsMe && m.MsgType == TeamMsgType::Help; }));
    }

    std::string User(const std::string& name) {
        // The device id is made from the name, so the four users have different ones.
        return local->Backend().AddUser({.Uid = "device-" + name, .Country = "DE", .Record = {{"Name", name}}});
    }
    std::string ann = User("Ann");
    std::string bob = User("Bob");
    std::string cid = User("Cid");
    std::string dan = User("Dan");
};

TEST_F(AdapterTeamMsgTest, TheMergeDropsReplacesAndInsertsByClassAndTime) {
    FeedAdapter& a = StartFeed(ann);
    const std::string me = a.UserIdMD5();
    // Makes w1 a known welfare for the direct merges below; w9 and the empty id stay unknown.
    a._strategyIdDict["w1"] = "s1";
    const std::string help = engine::JsonDump(engine::Json{{"sumProgress", 3}, {"curProgress", engine::Json::array()}, {"param", ""}});
    const std::string chat = R"({"chatContent":"hi","param":""})";

    struct Case {
        const char* name;
        std::vector<Msg> feed;  // before
        std::vector<std::string> claimed;
        std::vector<Quillmark::entry::TeamMsg> raw;
        std::vector<std::string> ids;  // after, in order
    };
    Msg localHelp;
    localHelp.Id = "h1";
    localHelp.MsgType = TeamMsgType::Help;
    // Marks the help as given locally, while the content above names no helper. What is left after
    // the merge then shows which side won.
    localHelp.HasHelped = true;
    localHelp.HelpCur = {me};
    Msg localChat;
    // Has no id, as a chat shown before the backend has answered, and so can match no received
    // message.
    localChat.MsgType = TeamMsgType::Chat;
    localChat.IsMe = true;
    Msg claimedWelfare;
    claimedWelfare.Id = "w-old";
    claimedWelfare.MsgType = TeamMsgType::Welfare;
    claimedWelfare.HasClaimed = true;
    claimedWelfare.SendTimeUnix = 50;
    Msg gone;
    gone.Id = "gone";
    gone.MsgType = TeamMsgType::Welfare;
    Msg welfare1 = claimedWelfare, welfare2 = claimedWelfare;
    welfare1.Id = "wa";
    welfare1.SendTimeUnix = 300;
    welfare2.Id = "wb";
    welfare2.SendTimeUnix = 200;
    Msg chat100;
    chat100.Id = "c100";
    chat100.MsgType = TeamMsgType::Chat;
    chat100.SendTimeUnix = 100;
    Msg welfare50 = claimedWelfare;
    welfare50.Id = "w50";

    // The insertion case traced: the feed is c100, w50. Chat c70 finds the newer chat c100 and
    // goes right behind it. Welfare w60 finds no newer welfare, as w50 is older, and goes to the
    // start. The result is w60, c100, c70, w50, which is not in order of time across the classes.
    const std::vector<Case> cases = {
        {"a held message is replaced whole", {localHelp}, {}, {Raw("h1", 4, "bob", help, 10)}, {"h1"}},
        {"category 9 and a welfare unknown to the strategies stay out",
         {},
         {},
         {Raw("c1", 5, "bob", chat, 30), Raw("n9", 9, "bob", "{}", 40), Raw("wx", 8, "bob", WelfareContent("w9", {}, 9), 20),
          Raw("we", 8, "bob", WelfareContent("", {}, 9), 25)},
         {"c1"}},
        {"a welfare claimed here stays claimed", {claimedWelfare}, {"w-old"},
         {Raw("w-old", 8, "bob", WelfareContent("w1", {}, 999), 50)}, {"w-old"}},
        {"into an empty feed the first goes first, newer before older", {}, {},
         {Raw("old", 5, "bob", chat, 10), Raw("new", 5, "bob", chat, 20)}, {"new", "old"}},
        {"a chat among welfare messages goes to the start", {welfare1, welfare2}, {},
         {Raw("wa", 8, "bob", WelfareContent("w1", {}, 999), 300), Raw("wb", 8, "bob", WelfareContent("w1", {}, 999), 200),
          Raw("c2", 5, "bob", chat, 100)},
         {"c2", "wa", "wb"}},
        {"each new one goes after the nearest newer one of its class", {chat100, welfare50}, {},
         {Raw("c100", 5, "bob", chat, 100), Raw("w50", 8, "bob", WelfareContent("w1", {}, 999), 50),
          Raw("c70", 5, "bob", chat, 70), Raw("w60", 8, "bob", WelfareContent("w1", {}, 999), 60)},
         {"w60", "c100", "c70", "w50"}},
        {"unlisted and local messages go, with their claims", {localChat, gone, localHelp}, {"gone"},
         {Raw("h1", 4, "bob", help, 10)}, {"h1"}},
    };
    for (const Case& c : cases) {
        a._teamMsgList = c.feed;
        // The claim record lives in the local store and in a static list read from it. Both are
        // emptied, or a claim from the case before would mark messages in this one.
        LocalStore::SetRawString(QuillmarkConfig::TeamMsgClaimRecordKey, "");
        FeedAdapter::_msgClaimedList.reset();  // read again
        for (const std::string& id : c.claimed) a._claimMsg(id);
        // The second argument is a pointer to the received list, and the feed is changed in place
        // to match it.
        a._onGetTeamMsg(std::string("d1"), &c.raw, false);
        EXPECT_EQ(Ids(a._teamMsgList), c.ids) << c.name;
    }
    // The replaced help shows the backend's view, not the local help.
    a._teamMsgList = {localHelp};
    const std::vector<Quillmark::entry::TeamMsg> one = {Raw("h1", 4, "bob", help, 10)};
    a._onGetTeamMsg(std::string("d2"), &one, false);
    ASSERT_EQ(a._teamMsgList.size(), 1u);
    EXPECT_FALSE(a._teamMsgList[0].HasHelped);
    EXPECT_TRUE(a._teamMsgList[0].HelpCur.empty());
    // Taken from sumProgress of the content; the local message did not set it.
    EXPECT_EQ(a._teamMsgList[0].HelpMax, 3);
    EXPECT_EQ(a._teamMsgMd5, "d2");
    // The claimed welfare kept its mark; the dropped one left the record.
    a._teamMsgList = {claimedWelfare, gone};
    // Both ids are in the record before the merge, so the text at the end shows that one was taken
    // out and the other kept.
    a._claimMsg("gone");
    a._claimMsg("w-old");
    const std::vector<Quillmark::entry::TeamMsg> welfare = {Raw("w-old", 8, "bob", WelfareContent("w1", {}, 999), 50)};
    a._onGetTeamMsg(std::string(), &welfare, false);
    ASSERT_EQ(a._teamMsgList.size(), 1u);
    // The content lists no claimer, so the mark can come from the local claim record alone, while
    // the list of claimers is what was received.
    EXPECT_TRUE(a._teamMsgList[0].HasClaimed);
    EXPECT_TRUE(a._teamMsgList[0].WelfareClaimList.empty());
    EXPECT_EQ(a._teamMsgMd5, "d2") << "an empty digest keeps the held one";
    EXPECT_EQ(LocalStore::GetRawString(QuillmarkConfig::TeamMsgClaimRecordKey), "w-old");
}

TEST_F(AdapterTeamMsgTest, AQueryByTheSameDigestChangesNothingButStillSortsAndTheCacheSurvivesARestart) {
    MakeTeam();
    FeedAdapter& a = StartFeed(ann);
    ASSERT_TRUE(Await(QuillmarkSdk::TeamChat(bob, "hello", "")));
    // A message of another member does not appear by itself; the feed is filled by the query.
    EXPECT_TRUE(a._teamMsgList.empty());
    a.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onQueryTeamMsgOver(true)");
    EXPECT_TRUE(a.lastUpdate);
    ASSERT_FALSE(a._teamMsgList.empty());
    // Index 0 is the newest message: the chat was sent after the last joining.
    EXPECT_EQ(a._teamMsgList[0].Content, "hello");
    EXPECT_EQ(a._teamMsgList[0].SenderNickName, "Bob");
    const std::vector<std::string> held = Ids(a._teamMsgList);
    const std::string digest = a._teamMsgMd5;
    ASSERT_FALSE(digest.empty());

    // Unchanged: success without update, nothing merged; with the sort asked the cache is written.
    const std::string cache = "QuillmarkCache/" + std::string(QuillmarkConfig::TeamMsgCacheFile);
    ASSERT_TRUE(data.Exists(cache));
    for (bool sort : {false, true}) {
        // The file is removed in each round, so its presence at the end shows whether this query
        // wrote it.
        ASSERT_TRUE(data.Remove(cache));
        a.calls.clear();
        a.QueryTeamMsg(sort, false);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(a.calls.back(), "onQueryTeamMsgOver(true)") << sort;
        // The update flag separates an unchanged feed from a changed one, as both count as
        // success.
        EXPECT_FALSE(a.lastUpdate) << sort;
        EXPECT_EQ(Ids(a._teamMsgList), held) << sort;
        EXPECT_EQ(a.Count("onTeamMsgChange"), 0) << sort;
        EXPECT_EQ(a.Count("onSortTeamMsg"), sort ? 1 : 0);
        EXPECT_EQ(data.Exists(cache), sort);
    }

    // A restart reads the feed and its digest back: the next query is still unchanged.
    const std::int64_t sent = a._teamMsgList[0].SendTimeUnix;
    FeedAdapter& again = StartFeed(ann);
    EXPECT_EQ(Ids(again._teamMsgList), held);
    EXPECT_EQ(again._teamMsgMd5, digest);
    EXPECT_EQ(again._teamMsgList[0].Content, "hello");
    // The converted date leads back to the same millisecond after being written to the file and
    // read again.
    EXPECT_EQ(QuillmarkBase::DateTimeToServerTime(again._teamMsgList[0].SendTime), sent);
    again.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    // Shows that the digest from the file was used: without it the backend would have sent the
    // whole list as an update.
    EXPECT_FALSE(again.lastUpdate);

    // A member who left the team is told so (1005) and keeps the feed.
    ASSERT_TRUE(Await(QuillmarkSdk::TeamLeave(ann)));
    again.SetTeamId("stale");
    again.calls.clear();
    again.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    // The loss of the team is reported before the end of the query, so the game already knows of
    // it when the second hook comes.
    EXPECT_EQ(again.calls, (std::vector<std::string>{"onLoseTeam", "onQueryTeamMsgOver(false)"}));
    EXPECT_TRUE(again.TeamId().empty());
    EXPECT_EQ(Ids(again._teamMsgList), held);
}

TEST_F(AdapterTeamMsgTest, ChatAndHelpShowAtOnceAndGiveWayToTheBackendsCopies) {
    MakeTeam();
    FeedAdapter& a = StartFeed(ann);
    a.TeamChat("good luck", false);
    // No frame has run since the call, so this message can come from the adapter alone.
    ASSERT_FALSE(a._teamMsgList.empty()) << "shown before the backend answers";
    // The empty id marks the local copy. It is what lets the merge drop it in favour of the
    // backend's message, which has an id.
    EXPECT_EQ(a._teamMsgList[0].Id, "");
    EXPECT_EQ(a._teamMsgList[0].Content, "good luck");
    EXPECT_TRUE(a._teamMsgList[0].IsMe);
    EXPECT_EQ(a._teamMsgList[0].SenderNickName, "Ann");
    // Limited to the first two hooks, those that run inside the call.
    EXPECT_EQ((std::vector<std::string>(a.calls.begin(), a.calls.begin() + 2)),
              (std::vector<std::string>{"onTeamMsgChange", "onTeamChatOver"}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onTeamChatResult(true)");
    const auto chats = std::count_if(a._teamMsgList.begin(), a._teamMsgList.end(),
                                     [](const Msg& m) { return m.MsgType == TeamMsgType::Chat; });
    // One chat, not two: the copy without an id went when the received one came in.
    EXPECT_EQ(chats, 1);
    const Msg* chat = &*std::find_if(a._teamMsgList.begin(), a._teamMsgList.end(),
                                     [](const Msg& m) { return m.MsgType == TeamMsgType::Chat; });
    EXPECT_FALSE(chat->Id.empty());
    EXPECT_EQ(chat->Content, "good luck");
    EXPECT_TRUE(chat->IsMe);

    // Asked twice: one own request stays, the backend refuses the second.
    a.RequestTeamHelp(3, false);
    a.RequestTeamHelp(3, false);
    EXPECT_EQ(OwnHelps(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(OwnHelps(), 1);
    // Both calls report a result, though one request is shown. Counting the two results leaves the
    // order of the replies open.
    EXPECT_EQ(a.Count("onRequestTeamHelpResult(true)"), 1);
    EXPECT_EQ(a.Count("onRequestTeamHelpResult(false)"), 1);
    EXPECT_TRUE(a.Logged("E:执行QuillmarkSdk.TeamApplyHelps返回错误码:2004"));
}

TEST_F(AdapterTeamMsgTest, TheThirdOfThreeHelpsRemovesTheRequestAndMailsALife) {
    MakeTeam();
    auto asked = Await(QuillmarkSdk::TeamApplyHelps(bob, 3, ""));
    ASSERT_TRUE(asked && asked->code == 200);
    std::string request;
    for (const auto& m : *asked->teamMsgList)
        if (m.category == 4) request = *m.id;
    // Two of the three helps are given before the adapter starts, so the next one is the last.
    for (const std::string& helper : {cid, dan}) ASSERT_EQ(Await(QuillmarkSdk::TeamGivingLife(helper, request))->code, 200);

    FeedAdapter& a = StartFeed(ann);
    a.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    const Msg* held = Find(a._teamMsgList, request);
    ASSERT_TRUE(held);
    // Two helpers are held and Ann is not among them. Her help makes 2 + 1 = 3, the number asked
    // for, and so the request is removed and not just marked.
    EXPECT_EQ(held->HelpCur.size(), 2u);
    EXPECT_FALSE(held->HasHelped);
    a.calls.clear();
    a.GiveTeamHelp(request, false);
    // Checked before any reply can have come. The pointer taken above no longer holds after the
    // removal, hence the new lookup.
    EXPECT_FALSE(Find(a._teamMsgList, request)) << "gone at once";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onTeamMsgChange", "onGiveTeamHelpOver", "onGiveTeamHelpResult(true)"}));

    // Bob's mailbox holds the lives of the three helpers, Ann's among them.
    FeedAdapter& requester = StartFeed(bob);
    requester.QueryEmail(false);
    ASSERT_TRUE(Settle());
    std::vector<std::string> givers;
    for (const auto& mail : requester.GetEmailListByType(game::EmailType::TeamGiveLife))
        givers.push_back(mail.TeamGiveLifeData ? mail.TeamGiveLifeData->nickname : "?");
    // Sorted because the order of the mailbox is not what is checked here.
    std::sort(givers.begin(), givers.end());
    EXPECT_EQ(givers, (std::vector<std::string>{"Ann", "Cid", "Dan"}));
}

TEST_F(AdapterTeamMsgTest, AHelpShortOfItsLastMarksThePlayerAndTheServersViewReplacesIt) {
    MakeTeam();
    auto asked = Await(QuillmarkSdk::TeamApplyHelps(bob, 3, ""));
    ASSERT_TRUE(asked && asked->code == 200);
    FeedAdapter& a = StartFeed(ann);
    a.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    std::string request;
    for (const Msg& m : a._teamMsgList)
        if (m.MsgType == TeamMsgType::Help) request = m.Id;
    // The refusal is scripted, so the backend itself records no help; that is what the last checks
    // depend on.
    local->ScriptNextReply("v1/givingLifeInTeam", {.Code = 2010});
    a.GiveTeamHelp(request, false);
    // The first of three helps leaves the request in the feed, with the player marked and listed
    // as a helper before the reply.
    EXPECT_TRUE(Find(a._teamMsgList, request)->HasHelped);
    EXPECT_EQ(Find(a._teamMsgList, request)->HelpCur, std::vector<std::string>{a.UserIdMD5()});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onGiveTeamHelpResult(false)");
    // The next merge shows what the backend holds: nobody helped.
    ASSERT_TRUE(Await(QuillmarkSdk::TeamChat(cid, "x", "")));
    a.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Find(a._teamMsgList, request));
    EXPECT_FALSE(Find(a._teamMsgList, request)->HasHelped);
    EXPECT_TRUE(Find(a._teamMsgList, request)->HelpCur.empty());
}

TEST_F(AdapterTeamMsgTest, AClaimTheBackendDoesNotTakeIsGivenBackSoItCanBeTriedAgain) {
    MakeTeam();
    const std::string gift = SendWelfareAs(bob);
    ASSERT_FALSE(gift.empty());
    FeedAdapter& a = StartFeed(ann);
    // Without this entry the merge would leave the gift out as a welfare of no known strategy.
    a._strategyIdDict["w1"] = "s1";
    a.QueryTeamMsg(false, false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Find(a._teamMsgList, gift));
    const std::string me = a.UserIdMD5();

    struct Case {
        const char* name;
        server::LocalServer::Script script;
    };
    // Three ways a claim can fail: an error code, a reply that does not arrive, and the code for a
    // player outside the team. Each has to undo the mark, the claim record and the cache, and each
    // round begins from what the one before gave back.
    for (const Case& c : {Case{"refused", {.Code = 2010}}, Case{"no reply", {.Drop = true}},
                          Case{"not a member any more", {.Code = 1005}}}) {
        local->ScriptNextReply("v1/receiveWelfareTeamMsg", c.script);
        a.ClaimTeamWelfare(gift, false);
        EXPECT_TRUE(Find(a._teamMsgList, gift)->HasClaimed) << c.name << ": marked at once";
        EXPECT_TRUE(a._isMsgClaimed(gift)) << c.name;
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(a.calls.back(), "onClaimWelfareResult(false)") << c.name;
        const Msg* held = Find(a._teamMsgList, gift);
        ASSERT_TRUE(held) << c.name;
        EXPECT_FALSE(held->HasClaimed) << c.name;
        EXPECT_TRUE(held->WelfareClaimList.empty()) << c.name;
        EXPECT_FALSE(a._isMsgClaimed(gift)) << c.name;
        EXPECT_EQ(LocalStore::GetRawString(QuillmarkConfig::TeamMsgClaimRecordKey), "") << c.name;
        // The cache holds the given-back state too.
        FeedAdapter reread;
        reread.Init();
        EXPECT_FALSE(Find(reread._teamMsgList, gift)->HasClaimed) << c.name;
    }

    // No script is set now, so the backend itself answers. It accepts the claim, which shows that
    // none of the three failures was counted there.
    a.ClaimTeamWelfare(gift, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onClaimWelfareResult(true)");
    const Msg* claimed = Find(a._teamMsgList, gift);
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(claimed->HasClaimed);
    // The claimer is the player's hashed id.
    EXPECT_EQ(claimed->WelfareClaimList, std::vector<std::string>{me});
    EXPECT_EQ(LocalStore::GetRawString(QuillmarkConfig::TeamMsgClaimRecordKey), gift);
}

TEST_F(AdapterTeamMsgTest, SendingWelfareFindsItsStrategyAndAnEndedWelfareGoesAtTheNextTick) {
    MakeTeam();
    FeedAdapter& a = StartFeed(ann);
    // The dictionary is empty at this point, so the adapter has to get the strategies before it
    // can send.
    a.SendTeamWelfare("w1", false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onSendWelfareResult(true)");
    EXPECT_EQ(a._strategyIdDict.at("w1"), "s1") << "fetched for the send";
    auto own = std::find_if(a._teamMsgList.begin(), a._teamMsgList.end(),
                            [](const Msg& m) { return m.MsgType == TeamMsgType::Welfare; });
    ASSERT_NE(own, a._teamMsgList.end());
    EXPECT_TRUE(own->IsMe);
    EXPECT_EQ(own->StrategyId, "s1");
    EXPECT_EQ(own->MsgParam.WelfareId, "w1");
    // Copied out, because the iterator does not outlast a change of the feed, and the claim below
    // may cause one.
    const std::int64_t end = own->WelfareEndTime;
    EXPECT_EQ(end, local->Backend().Now() + local->Backend().GetSettings().WelfareMillis);
    // The own welfare cannot be claimed: the backend refuses it.
    a.ClaimTeamWelfare(own->Id, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onClaimWelfareResult(false)");

    const size_t count = a._teamMsgList.size();
    // The adapter's own clock is set here, apart from the frame time. The expiry compares with
    // this clock, while the frame time decides how often it looks.
    a.utcNow = QuillmarkBase::ServerTimeToDateTime(end - 1);
    // More than a second, so that the next Update does look for ended messages.
    app.StepSeconds(1.1);
    a.calls.clear();
    a.Update();
    EXPECT_EQ(a._teamMsgList.size(), count) << "a millisecond before its end";
    // The end is reached, but the look just made used up the second, so this Update passes without
    // one.
    a.utcNow = QuillmarkBase::ServerTimeToDateTime(end);
    a.Update();
    EXPECT_EQ(a._teamMsgList.size(), count) << "once a second only";
    app.StepSeconds(1.1);
    a.Update();
    // At exactly its end time a welfare counts as over: it stays at end - 1 and goes at end.
    EXPECT_EQ(a._teamMsgList.size(), count - 1);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onTeamMsgChange", "onRemoveExpiredMsg"}));
    app.StepSeconds(1.1);
    a.Update();
    EXPECT_EQ(a.calls.size(), 2u) << "nothing went: no hooks";

    // A failed send still reports, with the strategy still unknown to the backend.
    a._strategyIdDict.clear();
    a.SendTeamWelfare("w-unknown", false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onSendWelfareResult(false)");
}

TEST_F(AdapterTeamMsgTest, BadContentsParametersCachesAndClaimRecords) {
    FeedAdapter& a = StartFeed(ann);
    // Three kinds of damage: content that is not JSON, good content with unreadable parameters,
    // and valid JSON that is a list where an object belongs.
    const std::vector<Quillmark::entry::TeamMsg> raw = {
        Raw("c1", 5, "bob", "{oops", 20),
        Raw("c2", 5, "bob", R"({"chatContent":"hi","param":"not json"})", 10),
        Raw("c3", 5, "bob", R"(["a list"])", 5),
    };
    a._onGetTeamMsg(std::string("d"), &raw, false);
    // No message is dropped for its content, and the order still follows the times 20, 10 and 5.
    ASSERT_EQ(Ids(a._teamMsgList), (std::vector<std::string>{"c1", "c2", "c3"}));
    const Msg& broken = a._teamMsgList[0];
    EXPECT_EQ(broken.SenderIdMd5, "bob");
    // Sender, nickname and time come from the message itself and not from its content, so they
    // survive.
    EXPECT_EQ(broken.SenderNickName, "nick-bob");
    EXPECT_EQ(broken.SendTimeUnix, 20);
    EXPECT_EQ(QuillmarkBase::DateTimeToServerTime(broken.SendTime), 20);
    EXPECT_EQ(broken.Content, "");
    // Unreadable parameters cost just the parameters; the chat text beside them is kept.
    EXPECT_EQ(a._teamMsgList[1].Content, "hi");
    EXPECT_EQ(a._teamMsgList[1].MsgParam.WelfareId, "");
    auto logged = [&](const std::string& start) {
        return std::count_if(a.logs.begin(), a.logs.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    // From c1 and c3. The second message has readable content and is reported by the line about
    // parameters instead.
    EXPECT_EQ(logged("E:转换社团消息异常，Error:"), 2);
    EXPECT_TRUE(a.Logged("E:解析消息参数异常，not json"));

    // The error lines come whatever the log switch says.
    a.logging = false;
    // Cleared so that the next count covers the second merge alone.
    a.logs.clear();
    a._onGetTeamMsg(std::string("d"), &raw, false);
    EXPECT_EQ(logged("E:转换社团消息异常，Error:"), 2);

    // A cache that does not read: an empty feed and digest.
    a._writeFile(QuillmarkConfig::TeamMsgCacheFile, "{\"Md5\":\"x\",\"MsgList\":[");
    FeedAdapter& again = StartFeed(ann);
    EXPECT_TRUE(again._teamMsgList.empty());
    EXPECT_EQ(again._teamMsgMd5, "");
    EXPECT_EQ(std::count_if(again.logs.begin(), again.logs.end(),
                            [](const std::string& l) { return l.rfind("E:加载社团消息缓存出错，msg:", 0) == 0; }),
              1);

    // Claim records: separators only hold nothing, doubled ones no empty id.
    for (const auto& [text, held] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"---", {}}, {"a--b", {"a", "b"}}, {"-a-", {"a"}}}) {
        LocalStore::SetRawString(QuillmarkConfig::TeamMsgClaimRecordKey, text);
        // Forces the text just stored to be read; otherwise the list held from before would
        // answer.
        FeedAdapter::_msgClaimedList.reset();
        // An empty id has to count as unclaimed, since messages not yet confirmed have one and
        // would otherwise appear claimed.
        EXPECT_FALSE(again._isMsgClaimed("")) << text;
        for (const std::string& id : held) EXPECT_TRUE(again._isMsgClaimed(id)) << text;
        again._claimMsg("c");
        std::string joined;
        for (const std::string& id : held) joined += id + "-";
        // The claim writes the record anew in its plain form: "a--b" becomes "a-b-c", "-a-"
        // becomes "a-c" and "---" becomes "c".
        EXPECT_EQ(LocalStore::GetRawString(QuillmarkConfig::TeamMsgClaimRecordKey), joined + "c") << text;
    }
}

}  // namespace
}  // namespace adaptertest
