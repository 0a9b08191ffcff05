// The team tab's test fixture: the opened main window with the real page against the local
// backend. Ann is the adapter's player, Bob her team mate; the tests reach the tab by a tap on the
// tab bar and then act by taps and drags at screen positions.
#pragma once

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
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/widgets/WidgetServices.h"
#include "game/ui/windows/TeamWindowViews.h"
#include "server/LocalServer.h"
#include "tests/game/homeviews/MainWindowFixture.h"
#include "tests/testkit/StepUntil.h"
#include "tests/testkit/TempDir.h"

namespace teampage {

using game::LocalStore;
using game::MainView;
using game::PrefKey;
using game::UIId;

// Sets up everything the team page needs before a window opens: texts, views, badges, widget
// services, a local server with two users, and the stored level. Tests steer it through a few
// switches, such as reachable and Gold, and read results from the page's nodes, from log lines and
// from the notices caught off the pop event. Requests finish over several frames, so helpers that
// start one step the app until it is done. Much of this is installed process-wide, and the
// destructor takes it down again, clients before the server.
class GoldServices : public game::WidgetServices {
public:
    // Static because the installed object is handed over to WidgetServices; a test can still
    // switch it here. The fixture's constructor sets it back to false, so no value carries over
    // from an earlier test.
    static inline bool Gold = false;
    bool IsGoldPortraitActive() override { return Gold; }
};

class TeamPageTest : public homeviews::MainWindowTest {
protected:
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1440;

    // The extra texts are appended to the table below, so each needs the same form: key, tab,
    // text, newline.
    explicit TeamPageTest(const std::string& moreTexts = "") {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        assets->RegisterBytes("Language",
                              "key\ttexts\n"
                              "MainTeamTab\tTeam\n"
                              "TeamOpenLevelDesc\tTeams open at level {0}\n"
                              "TeamRequestLifeBtn\tAsk\n"
                              "TeamRequestLifeDisableBtn\tAgain in\n"
                              "TeamInfoBtn\tInfo\n" +
                                  moreTexts);
        game::RegisterTeamViews();
        game::RegisterTeamPageViews();
        // AddTeamBadges needs an instance to add to; one that exists already is used again.
        if (game::ResRef::GetInstance() == nullptr) engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        game::AddTeamBadges(*game::ResRef::GetInstance());
        GoldServices::Gold = false;
        game::WidgetServices::Install(std::make_unique<GoldServices>());
        Root()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        device = app.App().AddSystem<engine::Device>(app.DataDir());
        // The flag is read at each call, so a test that flips reachable changes the next answer
        // without defining the call again.
        device->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                                [this](const engine::Args&) { return engine::Value(reachable ? 1 : 0); });
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        // Start returns the port the server listens on, so the address can only be put together
        // once it runs.
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        ann = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Ann"}, {"CurLevel", 9}}});
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 9}}});
        // From here the adapter acts as Ann. Bob has no adapter, so his actions go straight
        // through the SDK with his id.
        Helper().SetUserId(ann);
        // The teams open at level 40 (Ann plays level 9); no sign-in window at the second opening.
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::misc_config, R"({"team_open_lv":40})", true);
        LocalStore::SetInt(PrefKey::CurLevel, 9);
        LocalStore::SetBool(PrefKey::HasSigned, true);
        // Keeps the content and its first argument only: LifeBoxFull with the argument 10 is
        // stored as "LifeBoxFull 10", and a notice without arguments as its bare key.
        game::ZEventSystem::Regist(game::ZEventType::OnMainPop, this, game::ZeventHandler(this, [this](const engine::Args& a) {
            const game::PopParam pop = game::ReadRecord<game::PopParam>(a, 0);
            notices.push_back(pop.Content + (pop.ContentArgs.empty() ? "" : " " + pop.ContentArgs[0]));
        }));
        app.Step();
    }
    // The handler goes first because it captures this. The helper and the open connections go
    // before the server stops, so no client outlives the server it talks to.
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

    // The extra frame lets code that waited for the last task go on. Some views fill later still,
    // and a test then has to wait for the view itself.
    bool SettleBackend() {
        if (!testkit::StepUntil(app, [] { return Helper().RunningTaskCount() == 0; })) return false;
        app.Step();
        return true;
    }
    // Ann makes a team of her own through the adapter; Bob joins it at the backend.
    void MakeTeamWithBob(const std::string& name = "Ants") {
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", name, "", 1, 0, "", false);
        // TeamId is known only once the creation has been answered, and Bob's join needs it. The
        // join bypasses the helper, whose task count need not include it, so it is awaited through
        // its own handle.
        ASSERT_TRUE(SettleBackend());
        auto join = Quillmark::QuillmarkSdk::TeamJoin(bob, Helper().TeamId());
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return join->IsDone(); }));
    }
    // Returns a pointer, so it checks with EXPECT: the ASSERT macros can be used only in functions
    // that return void.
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
    // Null counts as not active, and so does a node that is switched on under a hidden parent.
    static bool Active(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static bool Active(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
    // The panel shown: "no internet", "not open", "no team", "team" or what else is on.
    std::string Panel() {
        // The page must exist, so the main window has to be opened first. Two panels on at once
        // give "no internet+team", which matches no single name, and none gives an empty text; a
        // comparison with one name thus also proves the others are off.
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
    // A reference to the helper's own list, so FillGiftMails changes what later readers of that
    // list see without asking the backend.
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
    // Turns "02:59:58" into 2 * 3600 + 59 * 60 + 58 = 10798. Text that does not hold three numbers
    // gives -1, which no running countdown can equal.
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
}  // namespace teampage
