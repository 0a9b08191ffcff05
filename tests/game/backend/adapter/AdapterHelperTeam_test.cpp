// The game's adapter, team side: the events and analytics of the team results in their order
// (against the local backend), the parameters sent with messages, the spread of gold-portrait
// ends, the orders of the feed and of the team-event lists, and the three refreshes.
#include <algorithm>
#include <map>

#include "engine/crypto/Md5.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::QuillmarkHelper;
using game::TeamMsgType;
using game::ZEventType;
using Quillmark::QuillmarkSdk;
using Msg = Define::TeamMsg;

// Each get_if matches one exact held type, so a number kept as anything but int prints "?" and
// shows up as a mismatch in the expected text.
std::string Describe(const engine::Value& v) {
    if (const bool* b = std::get_if<bool>(&v.data)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&v.data)) return std::to_string(*i);
    if (const std::string* s = std::get_if<std::string>(&v.data)) return *s;
    return "?";
}

// The team events as "Name" or "Name(arg)", in the order they came.
class EventLog {
public:
    // Registers one handler per watched type under this object as owner. The handlers capture
    // this, so the log must stay at one address until the destructor has unregistered them.
    EventLog() {
        const std::vector<std::pair<ZEventType, const char*>> watched = {
            {ZEventType::OnTeamStateChange, "OnTeamStateChange"},
            {ZEventType::OnJoinTeamSuccess, "OnJoinTeamSuccess"},
            {ZEventType::OnTeamCreateSuccess, "OnTeamCreateSuccess"},
            {ZEventType::OnLeaveTeamSuccess, "OnLeaveTeamSuccess"},
            {ZEventType::OnTeamEditSuccess, "OnTeamEditSuccess"},
            {ZEventType::OnQueryTeamInfoResult, "OnQueryTeamInfoResult"},
            {ZEventType::OnSearchTeamEmpty, "OnSearchTeamEmpty"},
            {ZEventType::OnRefreshTeamMsg, "OnRefreshTeamMsg"},
            {ZEventType::OnRefreshTeamHint, "OnRefreshTeamHint"},
            {ZEventType::OnGiveTeamHelpOver, "OnGiveTeamHelpOver"},
            {ZEventType::OnClaimTeamWelfareOver, "OnClaimTeamWelfareOver"},
            {ZEventType::OnQueryTeamBattleResponse, "OnQueryTeamBattleResponse"},
            {ZEventType::OnQueryUserTeamDataResult, "OnQueryUserTeamDataResult"},
            {ZEventType::OnMainPop, "OnMainPop"},
        };
        for (const auto& [type, name] : watched) {
            types_.push_back(type);
            // The name is copied into a string of the handler's own, because the bindings and the
            // list they refer to end with the constructor.
            game::ZEventSystem::Regist(type, this, game::ZeventHandler(this, [this, name = std::string(name)](const engine::Args& args) {
                std::string text = name;
                // A pop-up payload is tried first, since it prints its content instead of a plain
                // value: content JoinTeamFull with Translate set becomes
                // "OnMainPop(JoinTeamFull,translated)". An event without a first argument keeps
                // its bare name, which lets the tests tell "OnRefreshTeamMsg" from
                // "OnRefreshTeamMsg(true)".
                if (const game::PopParam* pop = args.GetPayload<game::PopParam>(0))
                    text += "(" + pop->Content + (pop->Translate ? ",translated" : "") + ")";
                else if (args.Has(0))
                    text += "(" + Describe(*args.At(0)) + ")";
                seen.push_back(text);
            }));
        }
    }
    // Unregisters with the same owner pointer that the constructor used, so that no later event
    // calls into a destroyed log.
    ~EventLog() {
        for (ZEventType type : types_) game::ZEventSystem::UnRegist(type, this);
    }
    // Hands over what was seen and leaves the list empty, so the next check covers only the events
    // raised since this one.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

    std::vector<std::string> seen;

private:
    // Kept because the constructor's list of watched types is local, while the destructor needs
    // the types again.
    std::vector<ZEventType> types_;
};

// Analytics as "event{key=value,...}" and user properties as "{key=value}".
class RecordingSdk : public game::SDKInterface {
public:
    // The list is borrowed, not owned: it must outlive the installed object, which the fixture
    // ensures by uninstalling it in its destructor.
    explicit RecordingSdk(std::vector<std::string>* out) : out_(out) {}
    void TrackTA(std::string_view name, const game::TaFiller& fill) override { out_->push_back(std::string(name) + Text(fill)); }
    void SetTa(const game::TaFiller& fill) override { out_->push_back(Text(fill)); }

private:
    // Runs the filler on an empty property set and prints the result in iteration order, so
    // expected texts depend on the order of the keys as well as on their values. A size above 1
    // means something already follows the opening brace, so a comma is due.
    static std::string Text(const game::TaFiller& fill) {
        game::TaProperties properties;
        fill(properties);
        std::string text = "{";
        for (const auto& [key, value] : properties) text += (text.size() > 1 ? "," : "") + key + "=" + Describe(value);
        return text + "}";
    }
    std::vector<std::string>* out_;
};

// Reads the switch through a pointer at each call, so a test can turn the privilege on or off
// midway without installing a new object.
class SwitchedGold : public game::GoldPortraitPrivilege {
public:
    explicit SwitchedGold(const bool* on) : on_(on) {}
    bool IsActive() override { return *on_; }

private:
    const bool* on_;
};

// An action of the player with the events and analytics it must bring, in order.
struct Case {
    const char* name;
    // Called only when the case has its turn, so a reply scripted inside it is in place just
    // before the request it is meant for and cannot be used up by an earlier case.
    std::function<engine::Coroutine()> act;
    std::vector<std::string> events;
    std::vector<std::string> analytics;
};

class AdapterHelperTeamTest : public AdapterFixture {
protected:
    // The members are built before this body runs, so the list and the switch lent to the two
    // fakes already exist, as does the account whose id the helper gets.
    AdapterHelperTeamTest() {
        game::SDKInterface::Install(std::make_unique<RecordingSdk>(&analytics));
        game::GoldPortraitPrivilege::Install(std::make_unique<SwitchedGold>(&goldOn));
        // Four different numbers, so that a mix-up shows in the analytics: 12 comes back as
        // level_id, 4 as activity_day, 9 as playgame_count and 250 as gold_count.
        LocalStore::SetInt(PrefKey::CurLevel, 12);
        LocalStore::SetInt(PrefKey::ActiveDays, 4);
        LocalStore::SetInt(PrefKey::OpenTimes, 9);
        LocalStore::SetInt(game::PlayerData::GetPropKey(game::PropType::Coin), 250);
        // The dictionary is static and outlives a single test. It is cleared here and again in the
        // destructor, so that strategies loaded by one test don't reach another.
        RecordingAdapter::_strategyIdDict.clear();
        // The backend's clock is the device's: a welfare sent now has not ended at the helper's tick.
        local->Backend().SetNow(QuillmarkHelper::DateTimeToServerTime(engine::DateTime::UtcNow()));
        local->Backend().AddStrategy({.Id = "s1", .InfoList = {R"({"_id":"w1"})"}});
        Helper().SetUserId(ann);
    }
    // The helper goes first, while the fakes are still installed. Both fakes must be gone before
    // this body ends, because they point to analytics and goldOn, which are destroyed right after
    // it.
    ~AdapterHelperTeamTest() override {
        QuillmarkHelper::DestroyInstance();
        RecordingAdapter::_strategyIdDict.clear();
        game::SDKInterface::Install(nullptr);
        game::GoldPortraitPrivilege::Install(nullptr);
    }
    QuillmarkHelper& Helper() { return QuillmarkHelper::GetInstance(); }
    // Steps the app until the helper has no running task, which also covers follow-up requests
    // made within those tasks.
    bool SettleHelper() {
        return StepUntil([] { return QuillmarkHelper::GetInstance().RunningTaskCount() == 0; });
    }
    // Does not step the coroutine it is given, but only holds it while the helper's own tasks
    // finish. It returns void because ASSERT_TRUE can only be used in a void function.
    void Run(engine::Coroutine) { ASSERT_TRUE(SettleHelper()); }
    // Adds an account whose record already holds the name, and returns the id that the SDK calls
    // and SetUserId take. For "Ann" the device id is "device-Ann".
    std::string User(const std::string& name) {
        return local->Backend().AddUser({.Uid = "device-" + name, .Country = "DE", .Record = {{"Name", name}}});
    }
    std::vector<std::string> TakeAnalytics() { return std::exchange(analytics, {}); }
    // The cases run in sequence on one helper and one backend, so each starts from the state its
    // predecessors left, and reordering a table can change what is expected. Both logs are emptied
    // after each case.
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            Run(c.act());
            EXPECT_EQ(events.Take(), c.events) << c.name;
            EXPECT_EQ(TakeAnalytics(), c.analytics) << c.name;
        }
    }

    std::vector<std::string> analytics;
    bool goldOn = false;
    EventLog events;
    std::string ann = User("Ann");
    std::string bob = User("Bob");
};

TEST_F(AdapterHelperTeamTest, ACreateAndAJoinRaiseTheirEventsInOrderAndTheirAnalytics) {
    QuillmarkHelper& helper = Helper();
    // A leftover id is planted so that the later check for an empty one proves that entering a
    // team clears it.
    helper.SetTeamTreasureId("old-treasure");
    EXPECT_FALSE(QuillmarkHelper::HasJoinedTeam());
    Run(helper.CreateTeam("badge_1", "Ants", "", 1, 1, "", false));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"OnTeamStateChange", "OnJoinTeamSuccess", "OnTeamCreateSuccess"}));
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{
                                   "{is_join_team=true}",
                                   "create_team{level_id=12,is_create=true,activity_day=4,playgame_count=9,gold_count=250}"}));
    EXPECT_EQ(helper.TeamTreasureId(), "");
    EXPECT_TRUE(QuillmarkHelper::HasJoinedTeam());
    EXPECT_FALSE(local->LastBody("v2/queryTeam")) << "a create lists no teams";

    // A join (here a move to another team) also asks for the list of teams.
    const std::string bees = CreateTeamAs(bob, "Bees");
    // Planted again because the create has already cleared it; the join has to do so by itself.
    helper.SetTeamTreasureId("old-treasure");
    Run(helper.JoinTeam(bees, false));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"OnTeamStateChange", "OnJoinTeamSuccess"}));
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{
                                   "{is_join_team=true}",
                                   "create_team{level_id=12,is_create=false,activity_day=4,playgame_count=9,gold_count=250}"}));
    EXPECT_TRUE(local->LastBody("v2/queryTeam"));
    EXPECT_EQ(helper.TeamTreasureId(), "");

    // Refused create and join: nothing at all.
    local->ScriptNextReply("v2/joinTeam", {.Code = 2010});
    Run(helper.JoinTeam(bees, false));
    local->ScriptNextReply("v1/createTeam", {.Code = 2010});
    Run(helper.CreateTeam("badge_1", "Cats", "", 1, 1, "", false));
    // Neither log was read between the two refusals, so this one check covers both the join and
    // the create.
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(TakeAnalytics().empty());
}

TEST_F(AdapterHelperTeamTest, LossesFailuresAndEmptyResultsStillTellTheScreens) {
    QuillmarkHelper& helper = Helper();
    const std::string bees = CreateTeamAs(bob, "Bees");
    // The settings are replaced as a whole, so they are read first and only the limit is changed.
    // With a limit of 1, the founder alone fills the team created next.
    auto settings = local->Backend().GetSettings();
    settings.TeamMaxMembers = 1;
    local->Backend().SetSettings(settings);
    const std::string full = CreateTeamAs(User("Cid"), "Full");

    // Ann is in no team throughout these cases. The refused leave and the refused welfare send
    // still raise their events, while a search that finds a team raises none of the watched ones.
    const std::vector<Case> cases = {
        {"a full team is a toast", [&] { return helper.JoinTeam(full, false); }, {"OnMainPop(JoinTeamFull,translated)"}, {}},
        {"another team's read", [&] { return helper.QueryTeamInfo(bees, false); }, {"OnQueryTeamInfoResult(true)"}, {}},
        {"a search finding nothing", [&] { return helper.SearchTeam("nobody", false); }, {"OnSearchTeamEmpty"}, {}},
        {"a search finding a team", [&] { return helper.SearchTeam("bee", false); }, {}, {}},
        {"a failed leave",
         [&] {
             local->ScriptNextReply("v1/leaveTeam", {.Code = 2010});
             return helper.LeaveTeam(false);
         },
         {"OnLeaveTeamSuccess"},
         {}},
        {"a failed welfare send",
         [&] {
             local->ScriptNextReply("v1/sendTeamWelfareMsg", {.Code = 2010});
             return helper.SendTeamWelfare("w1", false);
         },
         {"OnRefreshTeamMsg"},
         {}},
        {"the backend says there is no team",
         [&] { return helper.QueryTeamMsg(false, false); },
         {"OnTeamStateChange", "OnRefreshTeamMsg(true)"},
         {"{is_join_team=false}"}},
        {"the flags of a player in no team", [&] {
             // The helper is made to remember a team that Ann does not belong to. The backend's
             // answer then contradicts it, which brings the state change and is_join_team=false.
             helper.SetTeamId(bees);
             return helper.QueryUserTeamData(false);
         },
         {"OnTeamStateChange", "OnQueryUserTeamDataResult(true)"}, {"{is_join_team=false}"}},
    };
    // Set by hand, since no join succeeds in this test; otherwise the last check would have
    // nothing to keep.
    LocalStore::SetBool(PrefKey::HasJoinedTeam, true);
    RunCases(cases);
    EXPECT_TRUE(QuillmarkHelper::HasJoinedTeam()) << "losing the team leaves the flag";
}

TEST_F(AdapterHelperTeamTest, TeamMessagesRaiseTheirRefreshesAndAnalytics) {
    QuillmarkHelper& helper = Helper();
    const std::string team = CreateTeamAs(bob, "Bees");
    Run(helper.JoinTeam(team, false));
    // Bob acts through the SDK directly, not through the helper, so his request and gift wait on
    // the backend as news for Ann's first query.
    auto asked = Await(QuillmarkSdk::TeamApplyHelps(bob, 5, ""));
    ASSERT_TRUE(asked && asked->code == 200);
    auto sent = Await(QuillmarkSdk::TeamSendWelfareMsg(bob, "s1", R"({"WelfareId":"w1"})"));
    ASSERT_TRUE(sent && sent->code == 200);
    std::string request, gift;
    // The welfare reply also lists the earlier help request, so one pass finds both ids: category
    // 4 is the request, category 8 the gift.
    for (const auto& m : *sent->teamMsgList) {
        if (m.category == 4) request = *m.id;
        if (m.category == 8) gift = *m.id;
    }
    Run(helper.LoadStrategy(false));
    // Drops what the join and the strategy load raised, so the first case is compared with its own
    // events only.
    events.Take();
    TakeAnalytics();

    // The ids must be known by now, because the expected texts are put together while the table is
    // built. An accepted chat or help request gives two refresh pairs and one analytics entry.
    const std::vector<Case> cases = {
        {"a query that brings news", [&] { return helper.QueryTeamMsg(true, false); },
         {"OnRefreshTeamHint", "OnRefreshTeamMsg(true)"}, {}},
        {"a query without news", [&] { return helper.QueryTeamMsg(true, false); }, {"OnRefreshTeamMsg(true)"}, {}},
        {"a chat", [&] { return helper.TeamChat("hi", false); },
         {"OnRefreshTeamMsg(true)", "OnRefreshTeamHint", "OnRefreshTeamMsg", "OnRefreshTeamHint"},
         {"team_message{message_type=text,level_id=12}"}},
        {"a help request", [&] { return helper.RequestTeamHelp(3, false); },
         {"OnRefreshTeamMsg(true)", "OnRefreshTeamHint", "OnRefreshTeamMsg", "OnRefreshTeamHint"},
         {"team_message{message_type=life,level_id=12}"}},
        {"a refused chat",
         [&] {
             // A refusal leaves only the first pair of refreshes: the second pair and the
             // team_message entry depend on the backend accepting the chat.
             local->ScriptNextReply("v2/chatInTeam", {.Code = 2010});
             return helper.TeamChat("hi", false);
         },
         {"OnRefreshTeamMsg(true)", "OnRefreshTeamHint"},
         {}},
        {"a help given", [&] { return helper.GiveTeamHelp(request, false); },
         {"OnGiveTeamHelpOver(" + request + ")", "OnRefreshTeamHint"}, {"team_message{message_type=help,level_id=12}"}},
        {"a welfare claimed", [&] { return helper.ClaimTeamWelfare(gift, false); },
         {"OnClaimTeamWelfareOver(" + gift + ")", "OnRefreshTeamHint"}, {}},
    };
    RunCases(cases);
    // The backend took the claim: the merged gift stays claimed.
    const auto& feed = helper.GetTeamMsgList();
    auto claimed = std::find_if(feed.begin(), feed.end(), [&](const Msg& m) { return m.Id == gift; });
    ASSERT_NE(claimed, feed.end());
    EXPECT_TRUE(claimed->HasClaimed);
}

TEST_F(AdapterHelperTeamTest, ParametersCarryThePortraitAndTheGoldHelpOnlyWhileItRuns) {
    QuillmarkHelper& helper = Helper();
    const engine::DateTime goldEnd(2025, 3, 5, 13, 7, 9);
    LocalStore::SetInt(PrefKey::PortraitId, 7);
    LocalStore::SetDateTime(PrefKey::GoldProtraitPrivilegeEndTime, goldEnd);
    const std::int64_t end = QuillmarkHelper::DateTimeToServerTime(goldEnd);
    // The end time is the stored one whether the privilege runs or not; only IsGoldHelp follows
    // the switch, and only for help requests. The loop ends with the switch on, which the request
    // sent further down relies on.
    for (bool on : {false, true}) {
        goldOn = on;
        for (const game::QuillmarkMsgParam& p :
             {helper.getTeamChatParam(), helper.getTeamHelpParam(), helper.getTeamWelfareParam("w1")}) {
            EXPECT_EQ(p.PortraitId, 7);
            EXPECT_EQ(p.GoldEndTIme, end);
        }
        EXPECT_EQ(helper.getTeamHelpParam().IsGoldHelp, on);
        EXPECT_FALSE(helper.getTeamChatParam().IsGoldHelp);
        EXPECT_FALSE(helper.getTeamWelfareParam("w1").IsGoldHelp);
        EXPECT_EQ(helper.getTeamWelfareParam("w1").WelfareId, "w1");
        EXPECT_EQ(helper.getTeamChatParam().WelfareId, "");
    }

    // What another member reads from the message: the four keys in their order.
    const std::string team = CreateTeamAs(bob, "Bees");
    Run(helper.JoinTeam(team, false));
    Run(helper.RequestTeamHelp(3, false));
    // Bob reads the feed so that the check covers what went through the backend, not Ann's local
    // copy.
    auto seen = Await(QuillmarkSdk::TeamQueryMsg(bob, ""));
    ASSERT_TRUE(seen && seen->teamMsgList);
    std::string content;
    for (const auto& m : *seen->teamMsgList)
        if (m.category == 4) content = *m.content;
    const engine::JsonParseResult parsed = engine::JsonParse(content);
    ASSERT_TRUE(parsed.Ok()) << content;
    // The value of "param" is itself a string of JSON and is compared as text, so a changed key
    // order or an omitted empty WelfareId fails here.
    EXPECT_EQ(parsed.Value.value("param", ""),
              R"({"PortraitId":7,"GoldEndTIme":)" + std::to_string(end) + R"(,"IsGoldHelp":true,"WelfareId":""})");
}

TEST_F(AdapterHelperTeamTest, GoldEndsSpreadOverASendersMessagesAndTheListsSort) {
    QuillmarkHelper& helper = Helper();
    auto message = [](const std::string& id, const std::string& sender, TeamMsgType type, std::int64_t time,
                      std::int64_t gold = 0, bool mine = false, bool claimed = false) {
        Msg m;
        m.Id = id;
        m.SenderIdMd5 = sender;
        m.MsgType = type;
        m.SendTimeUnix = time;
        m.MsgParam.GoldEndTIme = gold;
        m.IsMe = mine;
        m.HasClaimed = claimed;
        return m;
    };
    // Sender s1 has the ends 5, 9 and 7, so all three of its messages get the latest, 9, whether
    // chat or help. The single message of s2 keeps its 3.
    std::vector<Msg> feed = {message("a", "s1", TeamMsgType::Chat, 1, 5), message("b", "s2", TeamMsgType::Chat, 2, 3),
                             message("c", "s1", TeamMsgType::Help, 3, 9), message("d", "s1", TeamMsgType::Chat, 4, 7)};
    helper.onTeamMsgChange(feed);
    std::vector<std::int64_t> ends;
    for (const Msg& m : feed) ends.push_back(m.MsgParam.GoldEndTIme);
    EXPECT_EQ(ends, (std::vector<std::int64_t>{9, 3, 9, 9}));

    // Welfares of others that are still unclaimed come first, newest first: 150, then 100.
    // Everything else follows by time alone: 300, 250, 200, 50. An own or a claimed welfare thus
    // ranks like a chat.
    feed = {message("chat-new", "s2", TeamMsgType::Chat, 300), message("claimed", "s2", TeamMsgType::Welfare, 200, 0, false, true),
            message("waiting", "s2", TeamMsgType::Welfare, 100), message("mine", "me", TeamMsgType::Welfare, 250, 0, true),
            message("chat-old", "s2", TeamMsgType::Chat, 50), message("waiting-new", "s2", TeamMsgType::Welfare, 150)};
    helper.onSortTeamMsg(feed);
    std::vector<std::string> ids;
    for (const Msg& m : feed) ids.push_back(m.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"waiting-new", "waiting", "chat-new", "mine", "claimed", "chat-old"}));

    auto data = [](int battle, int treasure) {
        QuillmarkData d;
        d.BattleCnt = battle;
        d.TeamTreasureCnt = treasure;
        return std::optional<QuillmarkData>(d);
    };
    // The banned member has the highest count, 3, and still has to come last. The two members with
    // 2 are given in reverse order to test the tie on the id, and a member without data counts as
    // 0, so "none" precedes "zero" by id.
    std::vector<Define::TeamBattleMemberData> battle = {
        {"banned", data(3, 3), true}, {"zero", data(0, 0), false}, {"b-two", data(2, 2), false},
        {"a-two", data(2, 2), false}, {"none", std::nullopt, false}};
    helper.reSortTeamBattleMember(battle);
    std::vector<Define::TeamTreasureMemberData> treasure = {
        {"banned", data(3, 3), true}, {"zero", data(0, 0), false}, {"b-two", data(2, 2), false},
        {"a-two", data(2, 2), false}, {"none", std::nullopt, false}};
    helper.reSortTeamTreasureMember(treasure);
    std::vector<std::string> battleIds, treasureIds;
    for (const auto& m : battle) battleIds.push_back(m.userIdMd5);
    for (const auto& m : treasure) treasureIds.push_back(m.userIdMd5);
    // One expected order serves both lists, as the members have equal battle and treasure counts.
    const std::vector<std::string> members = {"a-two", "b-two", "none", "zero", "banned"};
    EXPECT_EQ(battleIds, members);
    EXPECT_EQ(treasureIds, members);

    // The higher score leads, so t9 with 8 comes first; t2 and t1 tie at 5 and are ordered by id.
    std::vector<Define::TeamBattleTeamData> teams = {{"t2", "", "", 5}, {"t9", "", "", 8}, {"t1", "", "", 5}};
    helper.reSortTeamBattleTeam(teams);
    std::vector<std::string> teamIds;
    for (const auto& t : teams) teamIds.push_back(t.teamId);
    EXPECT_EQ(teamIds, (std::vector<std::string>{"t9", "t1", "t2"}));
}

TEST_F(AdapterHelperTeamTest, TheRefreshesAskWhatTheRememberedIdsName) {
    QuillmarkHelper& helper = Helper();
    // No team: over in its first step, nothing sent.
    const int before = local->RequestCount();
    // Started by hand rather than through Run, because the handle shows whether the coroutine
    // ended within Start itself, before the app took another step.
    engine::CoroutineHandle flags = app.App().Coroutines().Start(nullptr, helper.RefreshUserTeamData(false));
    EXPECT_FALSE(flags.IsRunning());
    EXPECT_EQ(local->RequestCount(), before);
    EXPECT_TRUE(events.Take().empty());

    const std::string team = CreateTeamAs(bob, "Bees");
    Run(helper.JoinTeam(team, false));
    // The join raises events of its own, which would otherwise mix with those of the refresh.
    events.Take();
    Run(helper.RefreshUserTeamData(false));
    EXPECT_EQ(events.Take(), std::vector<std::string>{"OnQueryUserTeamDataResult(true)"});

    struct Route {
        bool battle;
        const char* id;  // the remembered event id
        const char* route;
    };
    // An empty remembered id leads to the route for the current event, any other to the history
    // route. The ids are set after the join, since joining clears the treasure id.
    for (const Route& c : {Route{true, "", "v1/queryTeamBattleInfo"}, Route{true, "old-battle", "v1/queryHistoryTeamBattleInfo"},
                          Route{false, "", "v1/queryTeamTreasureInfo"},
                          Route{false, "old-treasure", "v1/queryHistoryTeamTreasureInfo"}}) {
        // LastBody keeps earlier requests, so the route must be unused before the refresh for the
        // check after it to prove anything.
        EXPECT_FALSE(local->LastBody(c.route)) << c.route;
        if (c.battle) {
            helper.SetTeamBattleId(c.id);
            Run(helper.RefreshTeamBattle(false));
        } else {
            helper.SetTeamTreasureId(c.id);
            Run(helper.RefreshTeamTreasure(false));
        }
        EXPECT_TRUE(local->LastBody(c.route)) << c.route;
    }
}

}  // namespace
}  // namespace adaptertest
