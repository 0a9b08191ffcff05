// The rank tab in the opened main window (MainWindowTest) with the real page classes, a text table,
// a 720 x 1440 screen (one pixel a unit) and the adapter talking to an in-process local backend
// on which the tests seed players, teams and their weekly scores. The player is "Me" from
// Germany, logged in; the name was input already unless a test says otherwise. The test reaches
// the tab by a tap on the tab bar and then acts by presses and drags at screen positions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RichTextMarkup.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/MainRankPage.h"
#include "game/events/windows/MainRankViews.h"
#include "game/core/ResRef.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/TeamBadges.h"
#include "server/LocalServer.h"
#include "tests/game/homeviews/MainWindowFixture.h"
#include "tests/testkit/OpenTeamParams.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/StepUntil.h"

namespace ranktest {

using game::MainView;

class MainRankTest : public homeviews::MainWindowTest {
protected:
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1440;

    MainRankTest() {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        assets->RegisterBytes("Language",
                              "key\ttexts\n"
                              "MainRankTittle\tLeaderboard\n"
                              "MainRankPlayerTab\tPlayers\n"
                              "MainRankTeamTab\tTeams\n"
                              "RankGlobalDesc\tWorld\n"
                              "RankLocalDesc\tRegion\n"
                              "RankMasterDesc\tHall of Fame\n"
                              "RankFbLoginDesc\tLog in!\n"
                              "RankFbLoginBtn\tLog in\n"
                              "RankTopDesc\tTop\n"
                              "RankBottomDesc\tBottom\n"
                              "RankListEmpty\tNo players here yet.\n"
                              "MainCycleRankNodeScore\tScore\n"
                              "MainTeamRankNodeScore\tTeam score\n"
                              "TeamCapacityDesc\tMembers\n"
                              "ActivityFinishDesc\tFinished\n"
                              "CommonTimeDayHourDesc\t{0}d {1}h\n"
                              "ViewTeamBtn\tView team\n"
                              "March\tMarch\n"
                              "Week\tWeek {0}\n");
        game::RegisterMainRankViews();
        // The badges of the shipped set, as the boot registers them.
        if (game::ResRef::GetInstance() == nullptr) engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        game::AddTeamBadges(*game::ResRef::GetInstance());
        Root()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        me = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Me"}, {"CurLevel", 9}}});
        Helper().SetUserId(me);
        game::LocalStore::SetBool(game::PrefKey::HasInputName, true);
        game::LocalStore::SetString(game::PrefKey::Name, "Me");
        app.Step();
    }
    ~MainRankTest() override {
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
    }

    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    game::MainRankPage* Page() { return dynamic_cast<game::MainRankPage*>(Main()->GetPage(MainView::RankTab)); }

    // Steps until the adapter's work has ended (the backend answers on its own thread).
    bool SettleBackend() {
        if (!testkit::StepUntil(app, [] { return Helper().RunningTaskCount() == 0; })) return false;
        app.Step();
        return true;
    }
    template <class Task>
    bool Await(const Task& task) {
        return testkit::StepUntil(app, [&] { return task->IsDone(); });
    }
    // Players with this week's scores topScore, topScore - 2, ... (a save of CRScore adds its value).
    std::vector<std::string> AddPlayers(int count, int topScore, const std::string& prefix = "P") {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(local->Backend().AddUser(
                {.Uid = "", .Country = "DE", .Record = {{"Name", prefix + std::to_string(i)}, {"CurLevel", 5}}}));
            SaveScore(ids.back(), topScore - 2 * i);
        }
        return ids;
    }
    void SaveScore(const std::string& id, int score) {
        engine::Json envelope = {{"userData", {{"CRScore", score}}}};
        auto task = Quillmark::QuillmarkSdk::UserSaveData(id, engine::JsonDump(envelope));
        ASSERT_TRUE(Await(task));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200);
    }
    // A team of the player's own; its id.
    std::string MakeTeam(const std::string& user, const std::string& name, const std::string& logo) {
        auto task = Quillmark::QuillmarkSdk::TeamCreate(user, testkit::OpenTeamParams(name, logo));
        EXPECT_TRUE(Await(task));
        EXPECT_TRUE(task->Record() && task->Record()->team) << name;
        if (!task->Record() || !task->Record()->team) return {};
        return task->Record()->team->id.value_or("");
    }
    int Queries() { return logs.Count(engine::LogLevel::Info, "### Req_QueryCycleTopInfo Serialize"); }

    // Opens the main window and taps the rank tab on the tab bar; the page's first query answers.
    game::MainRankPage* OpenRankTab() {
        OpenMain();
        app.Step();
        Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::RankTab)));
        EXPECT_TRUE(SettleSwitch());
        EXPECT_TRUE(SettleBackend());
        return Page();
    }
    void Tap(engine::GameObject* node) {
        ASSERT_NE(node, nullptr);
        Input().ClickAt(CentreOf(engine::RectTransform::Of(node->transform())));
        app.Step(2);
    }
    void Tap(engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        Tap(widget->gameObject());
    }
    // A finger's drag over the list from its middle, `dy` upwards (positive scrolls the list on).
    void DragList(float dx, float dy, int frames = 12) {
        const engine::Vector2 from = CentreOf(engine::RectTransform::Of(Page()->GetRankingSr()->transform()));
        Input().Drag(from, from + engine::Vector2{dx, dy}, frames);
        app.Step();
    }
    float ScrollY() { return Page()->GetRankingContentRect()->AnchoredPosition().y; }
    // What a label shows, its markup read.
    static std::string Shown(const engine::Text* label) {
        if (!label) return "<no label>";
        if (!label->SupportRichText()) return label->GetText();
        return engine::RunsToDisplayedText(engine::ParseRichText(label->GetText(), {}));
    }
    static bool Active(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static bool Active(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

    testkit::TempDir assetDir;
    std::unique_ptr<server::LocalServer> local;
    std::string me;
};

}  // namespace ranktest
