// When the rank tab asks the backend for the week's boards: at most once a minute per kind of
// list, never while logged out, after the first name was asked for; the waiting mark over a list
// being refreshed; the login prompt and its window.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/ui/stubs/ChangeNameView.h"
#include "game/views/home/FbWindowView.h"
#include "tests/game/events/windows/MainRankFixture.h"

namespace ranktest {
namespace {

using game::UIId;

class MainRankQueriesTest : public MainRankTest {
protected:
    void Wait(double seconds) { app.StepLongFrames(seconds); }
    void TapScope(int i) { Tap(Page()->ScopeNodes()[static_cast<std::size_t>(i)]); }
    bool Waiting() { return Active(Page()->GetAsyncGo()); }
};

TEST_F(MainRankQueriesTest, EachKindIsAskedForAtMostOnceAMinute) {
    const std::vector<std::string> players = AddPlayers(3, 100);
    MakeTeam(players[0], "Ants", "UI_ICON_TEAM_BADGE_2");
    SaveScore(players[0], 10);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Queries(), 1) << "the page's first showing asks for the players";
    EXPECT_EQ(page->PlayerRows().size(), 4u);

    struct Step {
        const char* name;
        std::function<void()> act;
        int queries;
    };
    const std::vector<Step> steps = {
        {"region within the minute", [&] { TapScope(1); }, 1},
        {"teams: their own clock", [&] { Tap(page->GetTeamRankTabBtn()); }, 2},
        {"hall of fame within the minute", [&] { TapScope(2); }, 2},
        {"the world a minute on", [&] { Wait(60); TapScope(0); }, 3},
        {"players again", [&] { Tap(page->GetPlayerRankTabBtn()); }, 4},
        {"the same tab again asks nothing", [&] { Tap(page->GetPlayerRankTabBtn()); TapScope(0); }, 4},
    };
    for (const Step& step : steps) {
        step.act();
        ASSERT_TRUE(SettleBackend()) << step.name;
        EXPECT_EQ(Queries(), step.queries) << step.name;
    }
    EXPECT_EQ(page->GetScope(), game::RankScope::Global);
    Tap(page->GetTeamRankTabBtn());
    ASSERT_EQ(page->TeamRows().size(), 1u) << "the team board came with the teams' query";
    EXPECT_EQ(Shown(page->TeamRows()[0]->node.Get()->GetNameTmpu()), "Ants");
}

TEST_F(MainRankQueriesTest, LoggedOutNothingIsAskedNothingRebuildsAndTheMinuteStillRuns) {
    AddPlayers(3, 100);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->PlayerRows().size(), 4u);
    Wait(61);

    Helper().SetUserId("");
    TapScope(1);
    EXPECT_FALSE(Waiting());
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Queries(), 1);
    // An announcement now rebuilds nothing: the rows shown are those held at the tap.
    Helper().GetCyclePlayerRank(false).clear();
    game::ZEventSystem::Dispatch(game::ZEventType::OnCycleRankDataResponse, {});
    app.Step();
    EXPECT_EQ(page->PlayerRows().size(), 4u);

    // Logged in again within the minute of the refused ask: still nothing.
    Helper().SetUserId(me);
    TapScope(0);
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Queries(), 1);
    Wait(61);
    TapScope(1);
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Queries(), 2);
    EXPECT_EQ(page->PlayerRows().size(), 4u) << "the region's rows came back";
}

TEST_F(MainRankQueriesTest, TheWaitingMarkCoversOnlyAListThatHasNothingToShowYet) {
    AddPlayers(3, 100);
    local->ScriptNextReply("v1/queryCycleTopInfo", {.Delay = std::chrono::milliseconds(2000)});
    OpenMain();
    app.Step();
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::RankTab)));
    ASSERT_TRUE(SettleSwitch());
    EXPECT_EQ(Queries(), 1);
    EXPECT_TRUE(Waiting()) << "nothing held yet: the empty list waits";
    game::MainRankPage* page = Page();
    EXPECT_FALSE(Active(page->GetRankingEmptyTmpu()->gameObject())) << "a list being asked for is not called empty";
    ASSERT_TRUE(SettleBackend());
    EXPECT_FALSE(Waiting()) << "the answer takes it away";
    ASSERT_EQ(page->PlayerRows().size(), 4u);
    EXPECT_FALSE(Active(page->GetRankingEmptyTmpu()->gameObject()));

    // Rows held: the next ask leaves them readable until the answer rebuilds them.
    Wait(61);
    local->ScriptNextReply("v1/queryCycleTopInfo", {.Delay = std::chrono::milliseconds(2000)});
    TapScope(1);
    EXPECT_EQ(Queries(), 2);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(page->PlayerRows().size(), 4u);
    ASSERT_TRUE(SettleBackend());

    // The teams' board holds nothing: it waits, and closing the window takes the mark away.
    local->ScriptNextReply("v1/queryCycleTopInfo", {.Delay = std::chrono::milliseconds(2000)});
    Tap(page->GetTeamRankTabBtn());
    EXPECT_EQ(Queries(), 3);
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    EXPECT_FALSE(Active(page->GetAsyncGo())) << "hidden by the close";
    ASSERT_TRUE(SettleBackend());
}

TEST_F(MainRankQueriesTest, TheFirstVisitAsksForTheNameAndQueriesOnceTheWindowCloses) {
    struct Case {
        const char* name;
        int renames;
        bool asks;
    };
    // Each case comes home again, whose popup queue would show the sign-in from its second run.
    game::LocalStore::SetBool(game::PrefKey::HasSigned, true);
    for (const Case& c : {Case{"never renamed", 0, true}, Case{"renamed before", 1, false}}) {
        SCOPED_TRACE(c.name);
        game::LocalStore::SetBool(game::PrefKey::HasInputName, false);
        game::LocalStore::SetInt(game::PrefKey::ChangeNameCount, c.renames);
        const int before = Queries();
        ASSERT_NE(OpenRankTab(), nullptr);
        EXPECT_TRUE(game::LocalStore::GetBool(game::PrefKey::HasInputName));
        EXPECT_EQ(Windows().IsUIOpen(UIId::ChangeName), c.asks);
        EXPECT_EQ(Queries(), before) << "nothing is asked before the name";
        if (c.asks) {
            auto* view = Windows().GetView<game::ChangeNameView>(UIId::ChangeName);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->FirstInput);
            ASSERT_TRUE(Windows().CloseImmediately(UIId::ChangeName));
            app.Step(2);
            ASSERT_TRUE(SettleBackend());
            EXPECT_EQ(Queries(), before + 1) << "the name window's close asks";
        }
        // The next visit asks for no name.
        Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::HomeTab)));
        ASSERT_TRUE(SettleSwitch());
        Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::RankTab)));
        ASSERT_TRUE(SettleSwitch());
        EXPECT_FALSE(Windows().IsUIOpen(UIId::ChangeName));
        ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
        app.Step();
    }
}

class LoginSdk : public homeviews::FakeSdk {
public:
    bool Fb = false;
    bool Apple = false;
    bool IsFbLogined() override { return Fb; }
    bool IsAppleLogined() override { return Apple; }
};

class RecordingFbView : public game::FbWindowView {
public:
    static inline std::vector<std::pair<bool, bool>> States;
    void SetLoginState(bool fb, bool apple) override {
        States.emplace_back(fb, apple);
        FbWindowView::SetLoginState(fb, apple);
    }
};

TEST_F(MainRankQueriesTest, TheLoginPromptShowsWhileNoAccountIsBoundAndOpensTheAccountWindow) {
    auto owned = std::make_unique<LoginSdk>();
    LoginSdk* login = owned.get();
    game::SDKInterface::Install(std::move(owned));
    engine::ComponentRegistry::Instance().Register<RecordingFbView>("FbView");
    RecordingFbView::States.clear();
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Active(page->GetLoginGo()));
    EXPECT_EQ(Shown(page->GetFbLoginTmpu()), "Log in");

    struct Case {
        bool fb, apple, shown;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        login->Fb = c.fb;
        login->Apple = c.apple;
        game::ZEventSystem::Dispatch(game::ZEventType::OnFbStateChange, {});
        EXPECT_EQ(Active(page->GetLoginGo()), c.shown) << c.fb << c.apple;
    }
    Tap(page->GetLoginBtn());
    EXPECT_TRUE(Windows().IsUIOpen(UIId::Fb));
    ASSERT_FALSE(RecordingFbView::States.empty());
    EXPECT_EQ(RecordingFbView::States.back(), std::make_pair(true, true));
}

}  // namespace
}  // namespace ranktest
