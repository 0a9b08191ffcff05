// The team info window as players use it against the local backend: Ann is the adapter's player,
// Bob and Cid play beside her. The window fetches the team at every opening, lists the members in
// order, offers leave and edit (the leader) or join, and the leader kicks by a tap on a row.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Md5.h"
#include "engine/device/Device.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/BackendSession.h"
#include "game/team/TeamInfoWindowView.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::TeamInfoWindowView;
using game::TeamMemberData;
using game::UIId;

// Prefix of the info block's paths. Shows() puts it on by itself; Label, Displayed and Tap take
// the whole path, so their callers wrap it in std::string first, because two char pointers can't
// be added.
constexpr const char* Info = "team_base_info_rect/";

// GoogleTest builds a new fixture for each TEST_F, so the users and teams of one test are not
// carried in its members to the next. Some helpers talk to the backend directly and others through
// the adapter; the tests use that difference to make the two disagree.
class TeamInfoWindowTest : public TeamWindowTest {
protected:
    TeamInfoWindowTest() {
        // The tests compare displayed captions with these texts, such as "Kick", "Open" and
        // "Closed". Notices are compared by key instead and need no entry here.
        UseTexts({{"TeamInfoTittle", "Team"}, {"TeamMemberCountDesc", "Members"}, {"TeamInfoJoinBtn", "Join"},
                  {"TeamInfoLeaveBtn", "Leave"}, {"TeamInfoEditBtn", "Edit"}, {"TeamScoreDesc", "Score:"},
                  {"TeamMinLvDesc", "Min:"}, {"TeamHelpDesc", "Helps:"}, {"TeamStatusDesc", "Type:"},
                  {"TeamStatusPublic", "Open"}, {"TeamStatusPrivate", "Closed"}, {"MainRankNodeLevel", "Level"},
                  {"TeamInfoNodeHelpDesc", "Helps"}, {"TeamInfoNodeLeaderDesc", "Leader"}, {"TeamKickBtn", "Kick"},
                  {"LeaveTeamConfirmTittle", "Leave?"}, {"LeaveTeamConfirmDesc", "Sure?"}, {"LeaveTeamConfirmAgree", "Yes"},
                  {"LeaveTeamConfirmRefuse", "No"}});
        // Level 12 puts Cid above Ann's 9, so he heads the member list whatever his id hashes to.
        cid = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Cid"}, {"CurLevel", 12}}});
        // The join cases are built around this 9: a minimum level of 9 lets Ann in, one of 10
        // turns her away.
        LocalStore::SetInt(PrefKey::CurLevel, 9);
        LocalStore::SetBool(PrefKey::UnlockTeam, true);
        game::QuillmarkHelper::InstallSession();  // the leave window leaves through the adapter
    }
    // A derived destructor runs before the base's, so the session is taken out while the fixture's
    // backend still stands.
    ~TeamInfoWindowTest() override { game::BackendSession::Install(nullptr); }

    // Members are keyed by this hash at the backend, not by the plain user id: the member
    // dictionary is looked up with it and a kick names its target by it.
    static std::string Md5(const std::string& user) { return game::GameUtil::Md5Hex(user); }
    // A player joins a team at the backend (not through the adapter).
    void JoinAtServer(const std::string& user, const std::string& teamId) {
        // Because the adapter takes no part, its own team data does not learn of the join; the
        // window can show the new member only from what it fetches. A failing ASSERT leaves just
        // this helper, and the calling test runs on.
        auto task = Quillmark::QuillmarkSdk::TeamJoin(user, teamId);
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200) << user;
    }
    // Ann leads a team the adapter holds as hers, with Bob and Cid in it.
    std::string AnnLeadsThree() {
        // The 1 is the public status, which the window shows as "Open", and the 0 is no minimum
        // level, so Bob and Cid can join.
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", "Ants", "We dig", 1, 0, "", false);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
        // return. The backend must settle first: the team id is read right after.
        EXPECT_TRUE(SettleBackend());
        const std::string id = Helper().TeamId();
        JoinAtServer(bob, id);
        JoinAtServer(cid, id);
        return id;
    }
    // Opens the window for a team and steps until the query and the slide-in are over.
    bool OpenInfo(const std::string& teamId) {
        // False here means the window did not open. Tests that look at the slide-in or at a
        // running query call OpenWindow themselves, since this helper waits until both are past.
        if (!OpenWindow(UIId::TeamInfo, {engine::Value(teamId)})) return false;
        // A missing view also ends the wait, so a window that has gone does not lead to a null
        // access. True therefore does not promise that a view is there.
        return testkit::StepUntil(app, [&] { return !View() || !View()->IsQueryRunning(); }) && SettleBackend();
    }
    TeamInfoWindowView* View() { return ViewOf<TeamInfoWindowView>(UIId::TeamInfo); }
    // Names from top to bottom as the widgets show them. A row without a widget gives "<no
    // widget>", so a comparison fails with a readable list instead of a null access. The view
    // itself must exist.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const auto& row : View()->Rows())
            names.push_back(row->widget.Get() ? row->widget.Get()->GetNameTxt()->GetText() : "<no widget>");
        return names;
    }
    // Finds the row by the member's data, not by its label. The result is null both for an unknown
    // name and for a row that holds no widget at the moment, as one scrolled out of the area does.
    engine::GameObject* RowOf(const std::string& name) {
        for (const auto& row : View()->Rows())
            if (row->member.Data.Name == name && row->widget.Get()) return row->widget.Get()->gameObject();
        return nullptr;
    }
    bool Shows(const std::string& path) { return Shown(UIId::TeamInfo, Info + path); }
    // Runs the label through the rich text parser, so the result is what the player reads, without
    // markup.
    std::string KickBubbleLabel() {
        auto* node = BubbleNode();
        return node ? engine::RunsToDisplayedText(engine::ParseRichText(node->GetShowFuncTmpu()->GetText(), {}))
                    : "<no bubble>";
    }
    game::ShowFuncBubbleNode* BubbleNode() {
        game::UICtrlBase* ctrl = Windows().GetCtrl(UIId::ShowFuncBubble);
        // The controller alone is no proof that the bubble shows, so the open state is asked as
        // well.
        if (!ctrl || !IsOpen(UIId::ShowFuncBubble)) return nullptr;
        // The loop returns at its first pass: it takes the first node and falls through to null
        // when there is none.
        for (auto* node : ctrl->GetView()->gameObject()->GetComponentsInChildren<game::ShowFuncBubbleNode>())
            return node;
        return nullptr;
    }
    // Asks the backend itself, past the window and the adapter, so a test can tell a real change
    // from one that is only displayed. Null when no record came or the record has no team.
    std::shared_ptr<Team> ServerTeam(const std::string& id) {
        auto task = Quillmark::QuillmarkSdk::TeamQueryInfo(id);
        EXPECT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        return task->Record() ? task->Record()->team : nullptr;
    }
    void NoInternet() {
        // The reachability call answers 0 from here on, and nothing in the test takes it back. The
        // case that uses this must therefore stay the last one of its list.
        auto* device = app.App().AddSystem<engine::Device>(app.DataDir());
        device->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                                [](const engine::Args&) { return engine::Value(0); });
    }

    // The backend user id that AddUser returned; hash it with Md5() before looking for it in a
    // member dictionary.
    std::string cid;
};

TEST(TeamInfoMemberOrder, HigherLevelThenMoreHelpsThenSmallerId) {
    auto member = [](const char* id, int level, int helps) {
        TeamMemberData m;
        m.UserIdMd5 = id;
        m.Data.CurLevel = level;
        m.Data.weeklyHelps = helps;
        return m;
    };
    // Traced: d leads with level 12; of the three at level 9, b has 3 helps and comes first, then
    // a and e with 1 help each go by id; c is last with level 3, although its 9 helps are the
    // most.
    std::vector<TeamMemberData> members = {member("e", 9, 1), member("b", 9, 3), member("a", 9, 1),
                                           member("d", 12, 0), member("c", 3, 9)};
    // std::sort needs a strict ordering, so CompareMembers must give false for two equal members;
    // "or equal" in it would be undefined behaviour.
    std::sort(members.begin(), members.end(), TeamInfoWindowView::CompareMembers);
    std::string order;
    for (const auto& m : members) order += m.UserIdMd5;
    EXPECT_EQ(order, "dbaec");
}

TEST_F(TeamInfoWindowTest, TheLeaderSeesTheMembersInOrderSlidingInAndKicksByATapOnARow) {
    const std::string id = AnnLeadsThree();
    // OpenInfo would wait until the slide-in is over, and the lines below measure it under way.
    ASSERT_TRUE(OpenWindow(UIId::TeamInfo, {engine::Value(id)}));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return View()->Rows().size() == 3; }));
    // The info block and then each row slide in 0.05 s apart, each over 0.4 s.
    auto x = [](engine::Component* c) { return engine::RectTransform::Of(c->transform())->AnchoredPosition().x; };
    EXPECT_GT(x(View()->GetTeamBaseInfoRect()), 0);
    // A step is 1/64 s, so 26 steps are 0.40625 s, just past the block's 0.4 s; 25 would be 0.39 s
    // and too few. The third row runs from 0.15 s to 0.55 s and is still on its way.
    app.Step(26);  // 0.406 s
    EXPECT_FLOAT_EQ(x(View()->GetTeamBaseInfoRect()), 0);
    EXPECT_NE(x(View()->Rows()[2]->widget.Get()), 0) << "the third row started 0.15 s after the block";
    // The query counts as running until the last row has arrived, which is why the rows can be
    // checked for 0 straight after.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !View()->IsQueryRunning(); }));
    for (const auto& row : View()->Rows()) EXPECT_FLOAT_EQ(x(row->widget.Get()), 0);

    // Ann and Bob are expected to tie on level and helps, so their hashed ids decide. The expected
    // order is worked out from the hashes and not written down, so it holds for whatever ids the
    // backend gives out.
    const std::string annFirst = Md5(ann) < Md5(bob) ? "Ann" : "Bob";
    const std::string annSecond = annFirst == "Ann" ? "Bob" : "Ann";
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Cid", annFirst, annSecond})) << "level 12, then the smaller id";
    EXPECT_EQ(Label(UIId::TeamInfo, std::string(Info) + "members/memebers_tmpu"), "3/30");
    EXPECT_EQ(Displayed(UIId::TeamInfo, std::string(Info) + "team_name_tmpu"), "Ants");
    EXPECT_EQ(Displayed(UIId::TeamInfo, std::string(Info) + "info/team_status_tmpu"), "Open");
    const float rowH = View()->RowSize().y;
    // The height for n rows is 10 * (n - 1) + n * rowH + 30: here two gaps of 10, three rows and
    // 30 of margin. An empty list follows the same sum, -10 + 0 + 30 = 20.
    EXPECT_FLOAT_EQ(View()->GetTeamMembersContentRect()->SizeDelta().y, 2 * 10 + 3 * rowH + 30);
    EXPECT_TRUE(Shows("my_team_func_rect/leave_btn"));
    EXPECT_TRUE(Shows("my_team_func_rect/edit_btn"));
    EXPECT_FALSE(Shows("not_my_team_func_rect"));

    Tap(RowOf("Ann"));
    EXPECT_FALSE(IsOpen(UIId::ShowFuncBubble)) << "the leader's own row does nothing";
    Tap(RowOf("Bob"));
    ASSERT_TRUE(IsOpen(UIId::ShowFuncBubble));
    EXPECT_EQ(KickBubbleLabel(), "Kick");
    // Must be fatal, because the next line uses the pointer.
    ASSERT_NE(BubbleNode(), nullptr);
    Tap(BubbleNode()->gameObject());
    // The kick, then the reload.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return View()->Rows().size() == 2; }));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Cid", "Ann"}));
    EXPECT_EQ(Label(UIId::TeamInfo, std::string(Info) + "members/memebers_tmpu"), "2/30");
    // The two rows left prove only what the window shows; the backend's own dictionary proves that
    // the kick took place there.
    auto team = ServerTeam(id);
    ASSERT_TRUE(team && team->memberDictionary);
    EXPECT_FALSE(team->memberDictionary->Contains(Md5(bob))) << "kicked at the backend";
}

TEST_F(TeamInfoWindowTest, OnlyRowsInTheMemberAreaHoldAWidgetAndScrollingHandsThemOn) {
    const std::string id = AnnLeadsThree();
    // Thirteen players of levels 20 down to 8 join the three, giving 16 rows. M0 with level 20 is
    // the first row and M12 with level 8 the last, clear of any tie.
    for (int i = 0; i < 13; ++i)
        JoinAtServer(local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "M" + std::to_string(i)}, {"CurLevel", 20 - i}}}), id);
    ASSERT_TRUE(OpenInfo(id));
    const auto& rows = View()->Rows();
    ASSERT_EQ(rows.size(), 16u);
    // Reads the rows anew at each call, so the same lambda serves before and after the scrolling.
    auto holding = [&] {
        std::vector<bool> held;
        for (const auto& row : rows) held.push_back(row->widget.Get() != nullptr);
        return held;
    };
    // Counts the widgets that exist under the content, not the rows that hold one. A widget left
    // behind without a row would make this number larger than the held count.
    auto widgetsMade = [&] {
        return View()->GetTeamMembersContentRect()->gameObject()->GetComponentsInChildren<game::TeamInfoNode>(true).size();
    };
    const std::vector<bool> before = holding();
    const auto shown = static_cast<std::size_t>(std::count(before.begin(), before.end(), true));
    EXPECT_TRUE(before.front());
    EXPECT_FALSE(before.back());
    // Guards the test's premise: if all rows fitted the area, nothing below would show that
    // widgets are handed on.
    EXPECT_LT(shown, rows.size());
    EXPECT_EQ(widgetsMade(), shown);

    const engine::Vector2 from = CentreOf(View()->GetTeamMembersSr()->gameObject());
    // Each drag moves 700 units upwards, from 300 below the centre to 400 above it, and the 64
    // steps give the list one second to come to rest. Two of them have to reach the end of the
    // list.
    for (int i = 0; i < 2; ++i) {
        Input().Drag(from - engine::Vector2{0, 300}, from + engine::Vector2{0, 400}, 20);
        app.Step(64);
    }
    const std::vector<bool> after = holding();
    EXPECT_FALSE(after.front()) << "the first row left the area";
    EXPECT_TRUE(after.back()) << "the last row came in";
    // One more than before is allowed, because a scrolled area can cut a row at both its top and
    // its bottom edge and so touch one row more than it does at rest.
    EXPECT_LE(widgetsMade(), shown + 1) << "the widgets that left were used again";
    // A widget that changes rows must be filled again; if it kept its old contents, it would show
    // the name of the member it served before.
    for (const auto& row : rows) {
        if (game::TeamInfoNode* widget = row->widget.Get()) {
            EXPECT_EQ(widget->GetNameTxt()->GetText(), row->member.Data.Name);
        }
    }
}

TEST_F(TeamInfoWindowTest, APlainMemberSeesLeaveAndRowsWithoutTapsAndLeavingClosesTheWindow) {
    // The tags in the name and description are the point: both are player text and must appear
    // letter for letter instead of styling the label.
    auto bees = MakeTeam(bob, "<b>Bees</b>", "UI_ICON_TEAM_BADGE_5", "<i>buzz</i>");
    ASSERT_TRUE(bees);
    // Joins through the adapter, unlike JoinAtServer, so that the adapter holds the team as Ann's.
    // The leave at the end goes by that.
    Helper().JoinTeam(bees->id.value_or(""), false);
    ASSERT_TRUE(SettleBackend());
    ASSERT_EQ(Helper().TeamId(), bees->id.value_or(""));
    ASSERT_TRUE(OpenInfo(Helper().TeamId()));

    EXPECT_EQ(Displayed(UIId::TeamInfo, std::string(Info) + "team_name_tmpu"), "<b>Bees</b>") << "shown as written";
    EXPECT_EQ(Displayed(UIId::TeamInfo, std::string(Info) + "team_desc_tmpu"), "<i>buzz</i>");
    EXPECT_TRUE(Shows("my_team_func_rect/leave_btn"));
    EXPECT_FALSE(Shows("my_team_func_rect/edit_btn"));
    EXPECT_FALSE(Shows("not_my_team_func_rect/join_btn"));
    Tap(RowOf("Bob"));
    EXPECT_FALSE(IsOpen(UIId::ShowFuncBubble));

    Tap(UIId::TeamInfo, std::string(Info) + "my_team_func_rect/leave_btn");
    // Waits until the question's controller is no longer busy, so that the tap on agree meets a
    // window that has finished opening.
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::LeaveTeamConfirm)->IsBusy; }, 2));
    ASSERT_TRUE(IsOpen(UIId::LeaveTeamConfirm));
    Tap(UIId::LeaveTeamConfirm, "main_rect/agree_btn");
    ASSERT_TRUE(SettleBackend());
    EXPECT_TRUE(StepUntilClosed(UIId::TeamInfo)) << "the reload finds no team and closes";
    EXPECT_EQ(Helper().TeamId(), "");
}

TEST_F(TeamInfoWindowTest, JoinChecksRunInOrder) {
    // Read from the config and not written as a number, so the expected notice follows a changed
    // opening level.
    const std::string openLevel =
        std::to_string(game::RemoteConfigMgr::GetInstance().GetValue(game::RemoteConfigKey::misc_config, {"team_open_lv"}).GetInt());
    struct Case {
        const char* name;
        bool unlocked;
        int minLevel;
        int status;
        bool inTeam;  // Ann already leads a team of her own
        std::vector<Notice> notices;
        bool joined;       // Ann is in the team shown afterwards
        bool changeAsked;  // the change-team question opened
    };
    // Each refused case breaks a single condition and meets the others, so its notice can come
    // from that condition alone. Levels are measured against Ann's 9.
    const std::vector<Case> cases = {
        {"locked", false, 0, 1, false, {{"TeamNotOpenNotice", nullptr, {openLevel}}}, false, false},
        {"level too low", true, 10, 1, false, {{"JoinTeamLevelNotEnough", nullptr, {}}}, false, false},
        {"private", true, 0, 2, false, {{"JoinTeamPrivate", nullptr, {}}}, false, false},
        {"level reached", true, 9, 1, false, {}, true, false},
        {"no minimum", true, 0, 1, false, {}, true, false},
        {"another team", true, 0, 1, true, {}, false, true},
    };
    // Numbers the leaders and teams, so each case has a target of its own that Ann has not joined
    // before.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string leader = local->Backend().AddUser(
            {.Uid = "", .Country = "DE", .Record = {{"Name", "L" + std::to_string(n)}, {"CurLevel", 30}}});
        auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
        params->logo = "UI_ICON_TEAM_BADGE_1";
        params->name = "Team" + std::to_string(n++);
        params->description = "";
        params->status = c.status;
        params->minJoinLevel = c.minLevel;
        params->data = "";
        auto made = Quillmark::QuillmarkSdk::TeamCreate(leader, params);
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return made->IsDone(); }));
        const std::string target = made->Record()->team->id.value_or("");
        // Cases leave their membership behind, so Ann is brought to the state the next one needs.
        // In the listed order "another team" starts with her still in the team that "no minimum"
        // joined, and that team's name is the current one the question shows.
        if (c.inTeam && Helper().TeamId().empty()) {
            Helper().CreateTeam("UI_ICON_TEAM_BADGE_2", "Mine", "", 1, 0, "", false);
            ASSERT_TRUE(SettleBackend());
        } else if (!c.inTeam && !Helper().TeamId().empty()) {
            Helper().LeaveTeam(false);
            ASSERT_TRUE(SettleBackend());
        }
        // Written in each round, because the "locked" case leaves it false for the one after it.
        LocalStore::SetBool(PrefKey::UnlockTeam, c.unlocked);
        // Cleared after the setup, so that what is compared comes from the opening and the tap
        // alone.
        notices.clear();
        ASSERT_TRUE(OpenInfo(target));
        ASSERT_TRUE(Shows("not_my_team_func_rect/join_btn"));
        Tap(UIId::TeamInfo, std::string(Info) + "not_my_team_func_rect/join_btn");
        ASSERT_TRUE(SettleBackend());
        // A join or a change question is expected to close the window, so these cases step until
        // it has gone. For a refusal the condition is false at once. The result is not checked
        // here; the IsOpen comparison below judges it.
        StepWhile([&] { return IsOpen(UIId::TeamInfo) && (c.joined || c.changeAsked); }, 2);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(Helper().TeamId() == target, c.joined);
        // The window stays open exactly when a notice refused the join; a completed join and the
        // change question both close it.
        EXPECT_EQ(IsOpen(UIId::TeamInfo), c.notices.size() > 0);
        EXPECT_EQ(IsOpen(UIId::ChangeTeamConfirm), c.changeAsked);
        if (c.changeAsked) {
            ASSERT_TRUE(Helper().GetMyTeamData());
            EXPECT_EQ(Displayed(UIId::ChangeTeamConfirm, "main_rect/change_team_rect/cur_team_tmpu"),
                      Helper().GetMyTeamData()->name.value_or(""));
            EXPECT_EQ(Displayed(UIId::ChangeTeamConfirm, "main_rect/change_team_rect/new_team_tmpu"), params->name.value_or(""));
            Windows().CloseImmediately(UIId::ChangeTeamConfirm);
        }
        // A refused case still has the window open, and the next one has to open it for another
        // team.
        Windows().CloseImmediately(UIId::TeamInfo);
    }
}

TEST_F(TeamInfoWindowTest, TheOwnTeamSeenFromOutsideIsNotJoinedAgain) {
    // Switched on before the setup, since the test reads the adapter's log both for the refusal
    // and for the number of join requests.
    game::GameLog::SetEnabled(true);
    // Bob leads; Ann is his member in the adapter, but the backend has dropped her meanwhile.
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_5");
    ASSERT_TRUE(bees);
    Helper().JoinTeam(bees->id.value_or(""), false);
    ASSERT_TRUE(SettleBackend());
    // Sent straight to the SDK, so the adapter still counts Ann as a member. The fetched team
    // lacks her, which brings up the join button, while the adapter's team id still equals the
    // team shown.
    auto kick = Quillmark::QuillmarkSdk::TeamKickMember(bob, Md5(ann));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return kick->IsDone(); }));
    ASSERT_TRUE(OpenInfo(bees->id.value_or("")));
    ASSERT_TRUE(Shows("not_my_team_func_rect/join_btn"));
    // Ann's join in the setup is logged too, so the test compares with the count before the tap
    // and not with zero.
    const int joins = logs.Count(engine::LogLevel::Info, "### Req_TeamJoin Serialize");
    Tap(UIId::TeamInfo, std::string(Info) + "not_my_team_func_rect/join_btn");
    ASSERT_TRUE(SettleBackend());
    EXPECT_TRUE(logs.Contains("不能加入相同社团"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "### Req_TeamJoin Serialize"), joins);
    EXPECT_TRUE(IsOpen(UIId::TeamInfo));
    EXPECT_FALSE(IsOpen(UIId::ChangeTeamConfirm));
    logs.Clear();
}

TEST_F(TeamInfoWindowTest, FailuresCloseTheWindowWithTheirNotice) {
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_5");
    ASSERT_TRUE(bees);
    const std::string id = bees->id.value_or("");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string teamId;
        std::string notice;
    };
    // The scripted failure serves one query only, and the lost network stays lost, so "no
    // internet" has to come last.
    const std::vector<Case> cases = {
        {"a failing query", [&] { local->ScriptNextReply("v3/queryTeamInfo", {.Code = 2010}); }, id, "QueryTeamInfoFailed"},
        {"no team id", [] {}, "", "QueryTeamInfoFailed"},
        {"no internet", [&] { NoInternet(); }, id, "NoInternetPop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        notices.clear();
        // Opened without OpenInfo, because the window is expected to close by itself here and its
        // view is of no interest.
        ASSERT_TRUE(Windows().Open(UIId::TeamInfo, {engine::Value(c.teamId)}));
        ASSERT_TRUE(SettleBackend());
        EXPECT_TRUE(StepUntilClosed(UIId::TeamInfo));
        // Compares the whole list, so a second notice for the same failure would fail the case as
        // well.
        EXPECT_EQ(NoticeKeys(), std::vector<std::string>{c.notice});
    }
    logs.Clear();  // the adapter logs the failing queries
}

TEST_F(TeamInfoWindowTest, ClosingDuringTheQueryStopsItAndTheNextOpeningStartsAfresh) {
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_5");
    ASSERT_TRUE(bees);
    // Two seconds of delay keep the query open long enough to look at the loading mark and tap
    // close before the answer is there.
    local->ScriptNextReply("v3/queryTeamInfo", {.Delay = std::chrono::milliseconds(2000)});
    ASSERT_TRUE(OpenWindow(UIId::TeamInfo, {engine::Value(bees->id.value_or(""))}));
    EXPECT_TRUE(View()->IsQueryRunning());
    EXPECT_TRUE(Shown(UIId::TeamInfo, "async_go")) << "the loading mark";
    Tap(UIId::TeamInfo, "top_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::TeamInfo));
    // The view can still be reached after closing, so its query and loading state must have been
    // reset by the close itself.
    EXPECT_FALSE(View()->IsQueryRunning());
    EXPECT_FALSE(View()->IsLoading());
    // Lets the delayed request run out while the window is closed, so the second opening is tested
    // with nothing left over from the first.
    ASSERT_TRUE(SettleBackend());

    ASSERT_TRUE(OpenInfo(bees->id.value_or("")));
    EXPECT_FALSE(Shown(UIId::TeamInfo, "async_go"));
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Bob"});
    EXPECT_TRUE(Shows("not_my_team_func_rect/join_btn"));
}

TEST_F(TeamInfoWindowTest, UnreadableMembersAreLeftOutAndOddRecordsReadTheirDefaults) {
    game::GameLog::SetEnabled(true);
    auto bees = MakeTeam(bob, "Bees", "UI_ICON_TEAM_BADGE_5");
    ASSERT_TRUE(bees);
    ASSERT_TRUE(OpenInfo(bees->id.value_or("")));
    // What no sound backend sends: a member record that is no JSON object, an unknown status, no
    // description, no members at all.
    const auto& team = Helper().GetTempTeamData();
    team->memberDictionary->Set("0000", std::string("{not json"));
    team->status = 7;
    team->description.reset();
    View()->ShowTeamInfo();
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Bob"});
    // The count is that of the readable members: the dictionary has two entries, the window says
    // 1.
    EXPECT_EQ(Label(UIId::TeamInfo, std::string(Info) + "members/memebers_tmpu"), "1/30");
    // The error text is taken from the same parser, so the check does not depend on its wording,
    // only on the log carrying it together with the raw record.
    EXPECT_TRUE(logs.Contains("解析社团成员信息失败，" + engine::JsonParse("{not json").Error + "\n{not json"));
    EXPECT_EQ(Displayed(UIId::TeamInfo, std::string(Info) + "info/team_status_tmpu"), "Closed");
    EXPECT_EQ(Displayed(UIId::TeamInfo, std::string(Info) + "team_desc_tmpu"), "");

    // A missing dictionary must act like an empty one: no rows, 0/30 and a content height of only
    // 20.
    team->memberDictionary.reset();
    View()->ShowTeamInfo();
    EXPECT_TRUE(View()->Rows().empty());
    EXPECT_EQ(Label(UIId::TeamInfo, std::string(Info) + "members/memebers_tmpu"), "0/30");
    EXPECT_FLOAT_EQ(View()->GetTeamMembersContentRect()->SizeDelta().y, 20);
    logs.Clear();
}

}  // namespace
}  // namespace homeviews
