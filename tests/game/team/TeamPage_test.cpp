// The team tab in the opened main window with the real page, against the local backend.
#include "tests/game/team/TeamPageFixture.h"
#include "tests/testkit/OpenTeamParams.h"

namespace teampage {
namespace {

using game::LocalStore;
using game::MainView;
using game::PrefKey;
using game::UIId;


TEST_F(TeamPageTest, ThePanelFollowsTheTeamTheUnlockAndTheNetwork) {
    ASSERT_NE(OpenTeamTab(), nullptr);
    struct Case {
        bool inTeam;
        bool unlocked;
        const char* panel;
    };
    const std::vector<Case> cases = {
        {true, false, "team"}, {true, true, "team"}, {false, true, "no team"}, {false, false, "not open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        if (c.inTeam && Helper().TeamId().empty()) MakeTeamWithBob();
        if (!c.inTeam && !Helper().TeamId().empty()) {
            Helper().LeaveTeam(false);
            ASSERT_TRUE(SettleBackend());
        }
        LocalStore::SetBool(PrefKey::UnlockTeam, c.unlocked);
        Windows().CloseImmediately(UIId::Main);
        OpenTeamTab();
        EXPECT_EQ(Panel(), c.panel);
    }
    EXPECT_EQ(Page()->GetTeamNotOpenDescTmpu()->GetText(), "Teams open at level 40");

    // The network gate: the no-network panel within a second, and the panel before it after.
    reachable = false;
    app.StepSeconds(1.02);
    EXPECT_EQ(Panel(), "no internet");
    EXPECT_FALSE(Active(Page()->GetHasInternetGo()));
    reachable = true;
    app.StepSeconds(1.02);
    EXPECT_EQ(Panel(), "not open");
}

TEST_F(TeamPageTest, TheOwnTeamHeaderShowsTheTeamAndItsButtonOpensTheInfoWindow) {
    MakeTeamWithBob("<b>Ants</b>");
    game::TeamPage* page = OpenTeamTab();
    ASSERT_EQ(Panel(), "team");
    EXPECT_EQ(engine::RunsToDisplayedText(engine::ParseRichText(page->GetMyTeamNameTmpu()->GetText(), {})), "<b>Ants</b>");
    ASSERT_NE(page->GetMyTeamBadge(), nullptr);
    EXPECT_EQ(page->GetMyTeamBadge()->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_3");

    // A drag that starts on the button and moves more than 10 units is no tap.
    const engine::Vector2 at = CentreOf(engine::RectTransform::Of(page->GetMyTeamInfoBtn()->transform()));
    Input().Drag(at, at + engine::Vector2{0, 20}, 4);
    app.Step(2);
    EXPECT_FALSE(Windows().IsUIOpen(UIId::TeamInfo));
    Tap(page->GetMyTeamInfoBtn());
    EXPECT_TRUE(Windows().IsUIOpen(UIId::TeamInfo));
    auto* info = Windows().GetView<game::TeamInfoView>(UIId::TeamInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TeamId, Helper().TeamId());
}

TEST_F(TeamPageTest, ALifeRequestPostsItsLimitAndStartsAFourHourCooldownOnTheLocalClock) {
    struct Case {
        const char* name;
        int mails;
        bool gold;
        int limit;  // 0: refused
    };
    const std::vector<Case> cases = {{"nine mails", 9, false, 5}, {"gold portrait", 9, true, 8}, {"ten mails", 10, false, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Helper().TeamId().empty()) {
            Helper().LeaveTeam(false);
            ASSERT_TRUE(SettleBackend());
        }
        MakeTeamWithBob("Team" + std::to_string(n++));  // a new team holds no request of Ann's yet
        LocalStore::SetDateTime(PrefKey::LastRequestLifeTime, engine::DateTime());
        GoldServices::Gold = c.gold;
        Windows().CloseImmediately(UIId::Main);
        game::TeamPage* page = OpenTeamTab();
        FillGiftMails(c.mails);
        notices.clear();
        const int requests = HelpRequests();
        ASSERT_TRUE(Active(page->GetTeamHelpRequestBtn()));
        Tap(page->GetTeamHelpRequestBtn());
        ASSERT_TRUE(SettleBackend());
        if (c.limit == 0) {
            EXPECT_EQ(notices, std::vector<std::string>{"LifeBoxFull 10"});
            EXPECT_EQ(HelpRequests(), requests);
            EXPECT_EQ(LocalStore::GetDateTime(PrefKey::LastRequestLifeTime), engine::DateTime());
            EXPECT_TRUE(Active(page->GetTeamHelpRequestBtn()));
            continue;
        }
        EXPECT_EQ(HelpRequests(), requests + 1);
        const auto& feed = Helper().GetTeamMsgList();
        ASSERT_FALSE(feed.empty());
        EXPECT_EQ(feed.front().HelpMax, c.limit);
        EXPECT_FALSE(Active(page->GetTeamHelpRequestBtn()));
        EXPECT_TRUE(Active(page->GetTeamHelpRequestDisableBtn()));
        // The test clock moves with every frame, and a loaded machine needs more frames for the
        // backend: the countdown is what is left of 14400 s since the stored request time.
        const double since = (app.Clock().Now() - LocalStore::GetDateTime(PrefKey::LastRequestLifeTime)).TotalSeconds();
        EXPECT_NEAR(SecondsLeft(), 14400 - since, 1.5) << TimeLeft();
        Tap(page->GetTeamHelpRequestDisableBtn());
        EXPECT_EQ(notices, std::vector<std::string>{"LifeRequestCd"});
    }

    // Moving the device clock moves the countdown; the button is free exactly 14400 s on.
    const engine::DateTime asked = LocalStore::GetDateTime(PrefKey::LastRequestLifeTime);
    app.Clock().SetLocalNow(asked.Add(engine::TimeSpan::FromSeconds(3600)));
    app.StepSeconds(1.02);
    EXPECT_EQ(TimeLeft().substr(0, 7), "02:59:5");
    app.Clock().SetLocalNow(asked.Add(engine::TimeSpan::FromSeconds(14400 - 1.1)));
    app.StepSeconds(1.02);
    EXPECT_TRUE(Active(Page()->GetTeamHelpRequestDisableBtn())) << TimeLeft();
    // The page looks once a second at a phase of its own: two seconds hold a look past 14400 s.
    app.StepSeconds(2.04);
    EXPECT_TRUE(Active(Page()->GetTeamHelpRequestBtn()));
    EXPECT_FALSE(Active(Page()->GetTeamHelpRequestDisableBtn()));
}

TEST_F(TeamPageTest, EveryOpeningQueriesTheFeedTheTabOnlyWhenItIsTenSecondsOld) {
    MakeTeamWithBob();
    OpenTeamTab();
    EXPECT_EQ(MessageQueries(), 1) << "the opening's query; selecting the tab within 10 s asks nothing";
    Windows().CloseImmediately(UIId::Main);
    OpenMain();
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(MessageQueries(), 2) << "a second opening within 10 s still asks";

    Main()->SwitchTab(MainView::SettingTab, true);
    Main()->SwitchTab(MainView::TeamTab, false);
    ASSERT_TRUE(SettleSwitch());
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(MessageQueries(), 2);
    Wait(10.5);
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::SettingTab)));
    ASSERT_TRUE(SettleSwitch());
    Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::TeamTab)));
    ASSERT_TRUE(SettleSwitch());
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(MessageQueries(), 3);
}

TEST_F(TeamPageTest, ARecommendedListWithoutTeamsSaysSo) {
    LocalStore::SetBool(PrefKey::UnlockTeam, true);
    game::TeamPage* page = OpenTeamTab();
    ASSERT_EQ(Panel(), "no team");
    EXPECT_TRUE(page->TeamEntries().empty());
    // The empty list's words show once the loading task has resumed with the answer.
    EXPECT_TRUE(testkit::StepUntil(app, [&] { return Active(page->GetRecommendTeamEmptyTmpu()); }))
        << "no team at the backend";

    auto bobs = Quillmark::QuillmarkSdk::TeamCreate(bob, testkit::OpenTeamParams("Bees", "UI_ICON_TEAM_BADGE_1"));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return bobs->IsDone(); }));
    Tap(page->GetNoTeamCreateTabBtn());
    ASSERT_TRUE(Active(page->GetTeamCreateGo())) << "the create tab is shown";
    Tap(page->GetNoTeamJoinTabBtn());  // back to the list, which loads again
    ASSERT_TRUE(SettleBackend());
    // The list fills once the loading task has resumed on a later frame; a player waits for it.
    EXPECT_TRUE(testkit::StepUntil(app, [&] { return page->TeamEntries().size() == 1u; }))
        << page->TeamEntries().size() << " teams listed";
    EXPECT_FALSE(Active(page->GetRecommendTeamEmptyTmpu()));
}

TEST_F(TeamPageTest, ADragOverTheFeedScrollsWhenItFirstMovesVerticallyAndSwipesWhenSideways) {
    MakeTeamWithBob();
    game::TeamPage* page = OpenTeamTab();
    ASSERT_EQ(Panel(), "team");
    // Rows stand in for a long feed.
    engine::RectTransform* content = page->GetTeamChatContentRect();
    content->SetSizeDelta({content->SizeDelta().x, 5000});
    app.Step();
    const float share = 0.05f * ScreenWidth;
    const engine::Vector2 from = CentreOf(engine::RectTransform::Of(page->GetTeamChatSr()->transform()));
    struct Case {
        const char* name;
        engine::Vector2 move;
        int frames;
        int mode;
        bool scrolls;
        int tab;
    };
    const std::vector<Case> cases = {
        {"vertical, 5 % of the width", {0, share}, 6, 1, true, MainView::TeamTab},
        {"both in the first frame", {share, share}, 1, 1, true, MainView::TeamTab},
        {"short of 5 %", {0, share - 2}, 6, 0, false, MainView::TeamTab},
        {"sideways", {-0.45f * ScreenWidth, 0}, 12, 2, false, MainView::SettingTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->SetAnchoredPosition({0, 0});
        page->GetTeamChatSr()->StopMovement();
        Input().Drag(from, from + c.move, c.frames);
        EXPECT_EQ(page->DragMode(), c.mode);
        EXPECT_EQ(content->AnchoredPosition().y > 1, c.scrolls) << content->AnchoredPosition().y;
        ASSERT_TRUE(SettleSwitch());
        app.Step(40);
        EXPECT_EQ(Main()->CurrentTab(), c.tab);
    }
}

}  // namespace
}  // namespace teampage
