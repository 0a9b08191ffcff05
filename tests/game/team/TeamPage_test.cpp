// The team tab in the opened main window with the real page, against the local backend: Ann is
// the adapter's player, Bob her team mate. The tests reach the tab by a tap on the tab bar and
// then act by taps and drags at screen positions.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RichTextMarkup.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/team/TeamBadges.h"
#include "game/team/TeamPage.h"
#include "game/team/TeamPageViews.h"
#include "game/team/TeamViews.h"
#include "game/team/TeamWindowViews.h"
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/widgets/WidgetServices.h"
#include "server/LocalServer.h"
#include "tests/game/homeviews/MainWindowFixture.h"
#include "tests/testkit/StepUntil.h"
#include "tests/testkit/TempDir.h"

namespace teampage {
namespace {

using game::LocalStore;
using game::MainView;
using game::PrefKey;
using game::UIId;

class GoldServices : public game::WidgetServices {
public:
    static inline bool Gold = false;
    bool IsGoldPortraitActive() override { return Gold; }
};

class TeamPageTest : public homeviews::MainWindowTest {
protected:
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1440;

    TeamPageTest() {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        assets->RegisterBytes("Language",
                              "key\ttexts\n"
                              "MainTeamTab\tTeam\n"
                              "TeamOpenLevelDesc\tTeams open at level {0}\n"
                              "TeamRequestLifeBtn\tAsk\n"
                              "TeamRequestLifeDisableBtn\tAgain in\n"
                              "TeamInfoBtn\tInfo\n");
        game::RegisterTeamViews();
        game::RegisterTeamPageViews();
        if (game::ResRef::GetInstance() == nullptr) engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        game::AddTeamBadges(*game::ResRef::GetInstance());
        GoldServices::Gold = false;
        game::WidgetServices::Install(std::make_unique<GoldServices>());
        Root()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        device = app.App().AddSystem<engine::Device>(app.DataDir());
        device->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                                [this](const engine::Args&) { return engine::Value(reachable ? 1 : 0); });
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        ann = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Ann"}, {"CurLevel", 9}}});
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 9}}});
        Helper().SetUserId(ann);
        // The teams open at level 40 (Ann plays level 9); no sign-in window at the second opening.
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::misc_config, R"({"team_open_lv":40})", true);
        LocalStore::SetInt(PrefKey::CurLevel, 9);
        LocalStore::SetBool(PrefKey::HasSigned, true);
        game::ZEventSystem::Regist(game::ZEventType::OnMainPop, this, game::ZeventHandler(this, [this](const engine::Args& a) {
            const game::PopParam pop = game::ReadRecord<game::PopParam>(a, 0);
            notices.push_back(pop.Content + (pop.ContentArgs.empty() ? "" : " " + pop.ContentArgs[0]));
        }));
        app.Step();
    }
    ~TeamPageTest() override {
        game::ZEventSystem::UnRegist(game::ZEventType::OnMainPop, this);
        game::WidgetServices::Install(nullptr);
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
    }

    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    game::TeamPage* Page() { return dynamic_cast<game::TeamPage*>(Main()->GetPage(MainView::TeamTab)); }

    bool SettleBackend() {
        if (!testkit::StepUntil(app, [] { return Helper().RunningTaskCount() == 0; })) return false;
        app.Step();
        return true;
    }
    // Ann makes a team of her own through the adapter; Bob joins it at the backend.
    void MakeTeamWithBob(const std::string& name = "Ants") {
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", name, "", 1, 0, "", false);
        ASSERT_TRUE(SettleBackend());
        auto join = Quillmark::QuillmarkSdk::TeamJoin(bob, Helper().TeamId());
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return join->IsDone(); }));
    }
    game::TeamPage* OpenTeamTab() {
        OpenMain();
        app.Step();
        Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::TeamTab)));
        EXPECT_TRUE(SettleSwitch());
        EXPECT_TRUE(SettleBackend());
        return Page();
    }
    void Tap(engine::Component* node) {
        ASSERT_NE(node, nullptr);
        Input().ClickAt(CentreOf(engine::RectTransform::Of(node->transform())));
        app.Step(2);
    }
    void Wait(double seconds) { app.StepLongFrames(seconds); }
    static bool Active(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static bool Active(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
    // The panel shown: "no internet", "not open", "no team", "team" or what else is on.
    std::string Panel() {
        game::TeamPage* p = Page();
        std::vector<std::string> on;
        if (Active(p->GetNoInternetGo())) on.emplace_back("no internet");
        if (Active(p->GetTeamNotOpenGo())) on.emplace_back("not open");
        if (Active(p->GetNoTeamGo())) on.emplace_back("no team");
        if (Active(p->GetTeamGo())) on.emplace_back("team");
        std::string shown;
        for (const auto& s : on) shown += (shown.empty() ? "" : "+") + s;
        return shown;
    }
    int MessageQueries() { return logs.Count(engine::LogLevel::Info, "### Req_TeamQueryMsg Serialize"); }
    int HelpRequests() { return logs.Count(engine::LogLevel::Info, "### Req_TeamApplyHelps Serialize"); }
    std::vector<game::QuillmarkDefine::EmailData>& GiftMails() {
        return Helper().GetEmailListByType(game::EmailType::TeamGiveLife);
    }
    void FillGiftMails(int count) {
        GiftMails().clear();
        for (int i = 0; i < count; ++i) {
            game::QuillmarkDefine::EmailData mail;
            mail.Id = "gift" + std::to_string(i);
            GiftMails().push_back(mail);
        }
    }
    std::string TimeLeft() { return Page()->GetTeamHelpRequestDisableBtnTimeLeftTmpu()->GetText(); }
    int SecondsLeft() {
        int h = -1, m = -1, sec = -1;
        if (std::sscanf(TimeLeft().c_str(), "%d:%d:%d", &h, &m, &sec) != 3) return -1;
        return h * 3600 + m * 60 + sec;
    }

    testkit::TempDir assetDir;
    std::unique_ptr<server::LocalServer> local;
    engine::Device* device = nullptr;
    bool reachable = true;
    std::string ann, bob;
    std::vector<std::string> notices;
};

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
    app.StepSeconds(1.02);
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
